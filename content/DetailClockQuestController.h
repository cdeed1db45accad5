#pragma once

#include <array>

#include "content/CodeEntry.h"
#include "content/CodeJudge.h"
#include "content/ViewTable.h"

namespace game {

/// The clock's four digit panels (hours, then minutes), judged by OK. The paper's time is
/// taken both as a morning and as an evening time. Saved at every tap.
class DetailClockQuestController : public ViewTable<DetailClockQuestController>, public CodeEntry {
  public:
    std::array<int, 5> answer{};
    static constexpr std::array<int, 5> correctAnswer1{0, 0, 9, 3, 0};
    static constexpr std::array<int, 5> correctAnswer2{0, 2, 1, 3, 0};
    bool isEpual = true;
    static inline const CodeJudge judge{"ClockQuestClear", "QuestClear", "QuestFailure"};

    void SetImage();
    void OnClickPanel(int panelNumber);
    void AnswerCheck();
    void AnswerCheck2();
    void AnswerJudge();
    void Reset();

    // For tools that enter a setting through the puzzle's own buttons.
    std::vector<std::vector<int>> AcceptedSettings() const override {
        return {Values(correctAnswer1), Values(correctAnswer2)};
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
    bool RefreshOnActivation() const override { return false; }

  private:
    void ShowDigit(int n);
};

}  // namespace game
