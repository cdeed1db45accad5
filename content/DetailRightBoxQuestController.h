#pragma once

#include <array>

#include "content/CodeEntry.h"
#include "content/CodeJudge.h"
#include "content/ViewTable.h"

namespace game {

/// The locked box of the corridor: four buttons, each pushing its coloured bar one step up
/// (wrapping to the bottom). Bar heights are saved; the right four heights open the box.
class DetailRightBoxQuestController : public ViewTable<DetailRightBoxQuestController>,
                                      public CodeEntry {
  public:
    std::array<int, 5> answer{0, 1, 1, 1, 1};
    static constexpr std::array<int, 5> correctAnswer{0, 4, 1, 3, 2};
    static constexpr std::array<float, 5> barPosition{0, -165, -65, 35, 135};
    bool isEpual = true;
    static inline const CodeJudge judge{"RightBoxQuestClear", "QuestClear", ""};

    void ChangeImagesByFlag() override;
    void SetImage();
    void OnClickButton(int buttonNumber);
    void AnswerCheck();
    void AnswerJudge();

    // For tools that enter a setting through the puzzle's own buttons.
    std::vector<std::vector<int>> AcceptedSettings() const override {
        return {Values(correctAnswer)};
    }
    std::vector<int> HeldEntry() const override { return Values(answer); }
    std::string JudgeButton() const override { return ""; }
    std::string ClearFlag() const override { return judge.clearFlag; }

  protected:
    bool IsRoom() const override { return false; }
    void RegisterTaps() override;
    void OnActivation() override { SetImage(); }

  private:
    void PlaceBar(int n);
    void FitButton(int item, const char* flag);
};

}  // namespace game
