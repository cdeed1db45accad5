#pragma once

#include <array>
#include <string>
#include <vector>

#include "content/CodeEntry.h"
#include "content/CodeJudge.h"
#include "content/ViewTable.h"

namespace game {

/// The safe's four arrow dials. Each tap turns a dial one eighth clockwise and the setting is
/// judged at once: there is no OK button, and a wrong setting says nothing and stays as set.
/// The dials are saved at every tap.
class DetailSafe2QuestController : public ViewTable<DetailSafe2QuestController>, public CodeEntry {
  public:
    std::array<int, 5> answer{0, 1, 1, 1, 1};
    static constexpr std::array<int, 5> correctAnswer{0, 2, 5, 3, 7};
    /// Dial angle (degrees, counter-clockwise positive) of each value; element 0 is unused.
    static constexpr std::array<float, 9> dialRotate{0, 0, -45, -90, -135, -180, -225, -270, -315};
    bool isEpual = true;
    static inline const CodeJudge judge{"SafeQuestClear", "QuestClear", ""};

    void ChangeImagesByFlag() override;
    void SetImage();
    void OnClickDial(int dialNumber);
    void AnswerCheck();
    void AnswerJudge();

    // For tools that enter a setting through the puzzle's own dials.
    std::vector<std::vector<int>> AcceptedSettings() const override {
        return {Values(correctAnswer)};
    }
    std::vector<int> HeldEntry() const override { return Values(answer); }
    std::string EntryButton(int position, int /*value*/) const override {
        return "Dial" + std::to_string(position);
    }
    std::string JudgeButton() const override { return ""; }
    std::string ClearFlag() const override { return judge.clearFlag; }

  protected:
    bool IsRoom() const override { return false; }
    void RegisterTaps() override;
    void OnActivation() override { SetImage(); }

  private:
    void CloseQuest();
};

}  // namespace game
