#pragma once

#include <string>

#include "runtime/Behaviour.h"

namespace game {

/// Shares the clear screen: a screenshot saved in the player's data folder, the game's title
/// with its hashtags and the store short link, handed to the share sheet.
class ShareController : public rt::Behaviour {
  public:
    std::string text;
    std::string url;
    /// The screenshot's file: the player's data folder and a fixed name.
    std::string imagePath() const;
    static constexpr const char* kImageName = "midnight-ward-clear.png";

    void awake() override;
    void OnClickShare();
    /// Title, line break, "#脱出ゲーム" and the maker's hashtag, line break.
    static std::string ShareText();

  private:
    rt::Routine Share();
    bool sharing_ = false;
};

}  // namespace game
