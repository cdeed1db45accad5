#pragma once

#include <array>

#include "content/CodeEntry.h"
#include "content/CodeJudge.h"
#include "content/ViewTable.h"

namespace game {

/// The desk drawer's lock: two rows of four colour buttons, judged by OK. Saved at every tap.
class DetailDeskQuestController : public ViewTable<DetailDeskQuestController>, public CodeEntry {
  public:
    std::array<int, 9> answer{0, 1, 1, 1, 1, 1, 1, 1, 1};
    static constexpr std::array<int, 9> correctAnswer{0, 1, 2, 3, 4, 5, 1, 1, 1};
    bool isEpual = true;
    static inline const CodeJudge judge{"DeskQuestClear", "DeskQuestClear", "QuestFailure"};

    void SetImage();
    void OnClickButton(int buttonNumber);
    void AnswerCheck();
    void AnswerJudge();
    void Reset();

    // For tools that enter a setting through the puzzle's own buttons.
    std::vector<std::vector<int>> AcceptedSettings() const override {
        return {Values(correctAnswer)};
    }
    std::vector<int> HeldEntry() const override { return Values(answer); }
    std::string ClearFlag() const override { return judge.clearFlag; }

  protected:
    bool IsRoom() const override { return false; }
    void RegisterTaps() override;
    void OnActivation() override { SetImage(); }
    bool RefreshOnActivation() const override { return false; }

  private:
    void ShowButton(int n);
};

}  // namespace game
