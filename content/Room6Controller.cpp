#include "content/Room6Controller.h"

#include "core/Registration.h"
#include "game/Items.h"

namespace game {

void Room6Controller::RegisterTaps() {
    OnClick("StandLightCollider", [this] { Open("Desk"); });
    OnClick("DeskQuest1", [this] { Open("DeskQuest"); });
    OnClick("PosterCollider", [this] { Open("Poster"); });
    OnClick("Window", [this] { Open("Window"); });
    OnClick("DropButton", [this] { GetItemButtonLight(); });
    OnClick("Poster1", [this] { PosterTap("PosterTapFirst"); });
    OnClick("Poster2", [this] { PosterTap("PosterTapSecond"); });
}

void Room6Controller::OnActivation() {
    // The button rolls out of the drawer once: heard at the first showing after the solution.
    if (Flag("DeskQuestClear") && !Flag("DeskQuestClearFirst")) {
        SetFlag("DeskQuestClearFirst");
        Se("stone-rolls");
    }
}

void Room6Controller::GetItemButtonLight() {
    if (!Give(Item::kButton)) return;
    SetFlag("GetItemButtonLight");
    Text("GetItemButtonLight");
    ChangeImagesByFlag();
}

void Room6Controller::PosterTap(const char* flag) {
    SetFlag(flag);
    Se("paper");
    ChangeImagesByFlag();
}

void Room6Controller::ChangeImagesByFlag() {
    // The boss cat walks in until its stroll has once been seen to the end.
    if (!Flag("BossCatMoveEndR5")) SetShown("BossCat", true);
    if (Flag("DeskQuestClear")) {
        SetShown("DeskQuest2", true);
        SetShown("DropButton", true);
        SetShown("DeskQuest1", false);
    }
    if (Flag("GetItemButtonLight")) SetShown("DropButton", false);
    if (Flag("UseItemButtonLight")) {
        SetShown("StandLight3", true);
        SetShown("Paper2", true);
        SetShown("StandLight1", false);
        SetShown("Paper1", false);
    }
    // One spot on the wall, six states: each test hides the one before it.
    static const char* const kSteps[][3] = {
        {"PosterTapFirst", "Poster2", "Poster1"}, {"PosterTapSecond", "Poster3", "Poster2"},
        {"UseItemDriver", "Poster4", "Poster3"},  {"PosterOpen", "Poster5", "Poster4"},
        {"GetItemHammer", "Poster6", "Poster5"},
    };
    for (const auto& s : kSteps) {
        if (!Flag(s[0])) continue;
        SetShown(s[1], true);
        SetShown(s[2], false);
    }
    if (Flag("PosterTapSecond")) SetShown("PosterCollider", true);
}

}  // namespace game

MW_REGISTER_VIEW(game::Room6Controller);
