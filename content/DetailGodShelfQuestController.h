#pragma once

#include <array>

#include "content/CodeJudge.h"
#include "content/ViewTable.h"

namespace game {

/// The god shelf's star: five buttons on the points of a five-pointed star, tapped in one
/// order of six. The taps live only as long as the view: a wrong one spoils the attempt
/// until the view is opened again.
class DetailGodShelfQuestController : public ViewTable<DetailGodShelfQuestController> {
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

  protected:
    bool IsRoom() const override { return false; }
    void RegisterTaps() override;
    void OnActivation() override { Reset(); }
    bool RefreshOnActivation() const override { return false; }

  private:
    void OnClickAfter();
};

}  // namespace game
