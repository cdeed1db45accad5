#pragma once

#include <array>

#include "content/ViewController.h"

namespace game {

/// The three-wheel number padlock of the medicine box. The digits are saved at every turn.
class DetailMedicineBoxKeyQuestController : public ViewController {
  public:
    static ObjectTablePtr roomGO;
    static void resetStatics() { roomGO = std::make_shared<ObjectTable>(); }

    std::array<int, 4> answer{};
    static constexpr std::array<int, 4> correctAnswer{0, 9, 7, 3};
    bool isEpual = true;

    void SetImage();
    void OnClickPanel(int panelNumber);
    void AnswerCheck();
    void AnswerJudge();
    void Reset();

  protected:
    bool IsRoom() const override { return false; }
    ObjectTablePtr& Table() override { return roomGO; }
    void RegisterTaps() override;
    void OnActivation() override { SetImage(); }
    bool RefreshOnActivation() const override { return false; }

  private:
    void ShowDigit(int panel);
};

}  // namespace game
