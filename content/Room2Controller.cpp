/*
 * Runs the corridor: taps open details, change the room, or set a flag and redraw.
 * ChangeImagesByFlag holds the whole visible state, and handlers that alter a flag call it
 * afterwards. Its tests run from earlier to later progress, so where two of them touch the same
 * object the later one decides.
 */
#include "content/Room2Controller.h"

#include "core/Registration.h"
#include "game/Items.h"

#include "runtime/Engine.h"

namespace game {

void Room2Controller::BeforeActivation() {
    // Every showing of the corridor is counted in the usage statistics.
    if (auto* stats = engine()->services().analytics) stats->logEvent("Room2");
}

void Room2Controller::RegisterTaps() {
    OnClick("DoorClose", [this] {
        GoToRoom(4);
        Se("door_open");
    });
    OnClick("RightBoxQuest1", [this] { Open("RightBoxQuest"); });
    OnClick("Safe", [this] {
        // Once the pliers are taken the safe no longer answers a tap.
        if (!Flag("GetItemPliers")) Open("Safe");
    });
    OnClick("WaterTankCollider", [this] { Open("WaterTank"); });
    OnClick("DoorOpen", [this] { OnClickDoorOpen(); });
    OnClick("RightBoxQuest2", [this] { GetItemSpanner(); });
}

void Room2Controller::ChangeImagesByFlag() {
    if (Flag("GetItemHandLight")) {
        SetShown("DoorOpen", true);
        SetShown("Ghost", true);
        SetShown("DoorClose", false);
    }
    // Undoes the block above and so has to come after it. With both flags set, DoorOpen is first
    // shown and then hidden, leaving the closed door, which leads to room 4.
    if (Flag("Room2GhostAnimationEnd")) {
        SetShown("DoorClose", true);
        SetShown("DoorOpen", false);
        SetShown("Ghost", false);
    }
    if (Flag("WaterTankOpen")) {
        SetShown("WaterTank2", true);
        SetShown("WaterTank1", false);
    }
    if (Flag("RightBoxQuestClear")) {
        SetShown("RightBoxQuest2", true);
        SetShown("RightBoxQuest1", false);
    }
    if (Flag("GetItemSpanner")) {
        SetShown("RightBoxQuest3", true);
        SetShown("RightBoxQuest2", false);
    }
    // The safe stands open once unlocked, and empty once the pliers are taken.
    if (Flag("UseItemSafeKey")) {
        SetShown("SafeOpen", true);
        SetShown("SafeClose", false);
    }
    if (Flag("GetItemPliers")) {
        SetShown("SafeEmpty", true);
        SetShown("SafeOpen", false);
    }
}

void Room2Controller::OnClickDoorOpen() {
    // The same flag that the corridor ghost's animation controller names as its end flag, so
    // tapping the open door also counts as the ghost being over.
    SetFlag("Room2GhostAnimationEnd");
    Se("doorclose");
    ChangeImagesByFlag();
}

void Room2Controller::GetItemSpanner() {
    // Leaving before the flag is set keeps RightBoxQuest2 shown and tappable, so the spanner can
    // be taken later.
    if (!Give(Item::kSpanner)) return;
    SetFlag("GetItemSpanner");
    Text("GetItemSpanner");
    ChangeImagesByFlag();
}

}  // namespace game

MW_REGISTER_VIEW(game::Room2Controller);
