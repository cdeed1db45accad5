#pragma once

#include <array>
#include <string>
#include <vector>

#include "content/CodeJudge.h"
#include "content/TapOrderEntry.h"
#include "content/ViewTable.h"

namespace game {

/// The god shelf's star: five buttons on the points of a five-pointed star, tapped in one
/// order of six. The taps live only as long as the view: a wrong one spoils the attempt
/// until the view is opened again.
class DetailGodShelfQuestController : public ViewTable<DetailGodShelfQuestController>,
                                      public TapOrderEntry {
  public:
    static constexpr int kTaps = 6;
    std::array<int, kTaps + 1> answer{};
    static constexpr std::array<int, kTaps + 1> correctAnswer{0, 1, 2, 4, 5, 3, 5};
    int tapCount = 0;
    bool isEpual = true;
    // A wrong order says nothing: the player only notices that the star stays dark.
    static inline const CodeJudge judge{"GodShelfQuestClear", "GodShelfQuestClear", ""};

    void OnClickPanel(int panelNumber);
    void AnswerCheck();
    void AnswerJudge();
    void Reset();

    // For tools that enter a setting through the puzzle's own buttons: position n of the entry
    // is the n-th tap, so its value names the button.
    std::vector<std::vector<int>> AcceptedSettings() const override {
        return {Values(correctAnswer)};
    }
    std::vector<int> HeldEntry() const override { return Values(answer); }
    std::string ClearFlag() const override { return judge.clearFlag; }

  protected:
    bool IsRoom() const override { return false; }
    void RegisterTaps() override;
    void OnActivation() override { Reset(); }
    bool RefreshOnActivation() const override { return false; }

  private:
    void OnClickAfter();
};

}  // namespace game
