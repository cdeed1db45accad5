#pragma once

#include <array>

#include "content/CodeJudge.h"
#include "content/ViewTable.h"

namespace game {

/// The three-wheel number padlock of the medicine box. The digits are saved at every turn.
class DetailMedicineBoxKeyQuestController : public ViewTable<DetailMedicineBoxKeyQuestController> {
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

  protected:
    bool IsRoom() const override { return false; }
    void RegisterTaps() override;
    void OnActivation() override { SetImage(); }

  private:
    void ShowDigit(int panel);
};

}  // namespace game
