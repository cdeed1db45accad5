#pragma once

#include <array>

#include "content/CodeJudge.h"
#include "content/TapOrderEntry.h"
#include "content/ViewTable.h"

namespace game {

/// The telephone's keypad: fit the missing key 4, then dial seven keys.
class DetailDialController : public ViewTable<DetailDialController>, public TapOrderEntry {
  public:
    std::array<int, 8> answer{};
    static constexpr std::array<int, 8> correctAnswer{0, 7, 4, 1, 5, 3, 6, 9};
    int pushCount = 0;
    bool isEpual = true;
    static inline const CodeJudge judge{"TelQuestClear", "TelQuestClear", "QuestFailure"};

    void ChangeImagesByFlag() override;
    void Reset();
    void OnClickButton(int buttonNumber);
    void AnswerCheck();
    void AnswerJudge();

    // For tools that enter a setting through the puzzle's own buttons.
    std::vector<std::vector<int>> AcceptedSettings() const override {
        return {Values(correctAnswer)};
    }
    std::vector<int> HeldEntry() const override { return Values(answer); }
    std::string ClearFlag() const override { return judge.clearFlag; }

  protected:
    bool IsRoom() const override { return false; }
    void RegisterTaps() override;
    void OnActivation() override { Reset(); }

  private:
    void UseItemButtonTel();
};

}  // namespace game
