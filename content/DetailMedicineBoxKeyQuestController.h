#pragma once

#include <array>

#include "content/CodeEntry.h"
#include "content/CodeJudge.h"
#include "content/ViewTable.h"

namespace game {

/// The three-wheel number padlock of the medicine box. The digits are saved at every turn.
class DetailMedicineBoxKeyQuestController : public ViewTable<DetailMedicineBoxKeyQuestController>,
                                            public CodeEntry {
  public:
    std::array<int, 4> answer{};
    static constexpr std::array<int, 4> correctAnswer{0, 9, 7, 3};
    bool isEpual = true;
    static inline const CodeJudge judge{"MedicineBoxKeyQuestClear", "QuestClear", "QuestFailure"};

    void SetImage();
    void OnClickPanel(int panelNumber);
    void AnswerCheck();
    void AnswerJudge();
    void Reset();
    void ChangeImagesByFlag() override;

    // For tools that enter a setting through the puzzle's own buttons.
    std::vector<std::vector<int>> AcceptedSettings() const override {
        return {Values(correctAnswer)};
    }
    std::vector<int> HeldEntry() const override { return Values(answer); }
    std::string EntryButton(int position, int /*value*/) const override {
        return "Panel" + std::to_string(position);
    }
    std::string ClearFlag() const override { return judge.clearFlag; }

  protected:
    bool IsRoom() const override { return false; }
    void RegisterTaps() override;
    void OnActivation() override { SetImage(); }

  private:
    void ShowDigit(int panel);
};

}  // namespace game
