/*
 * Plays the ghost when an activation finds Room7ShowGhost unset, and otherwise serves the mirror's
 * taps. ShowGhost raises the isAnimation lock and leaves the ending to the engine's tweens, which
 * call GhostEnd 1.5 s later. GhostEnd saves the flag and releases the lock before it looks for the
 * view. ChangeImagesByFlag derives the pictures from the flags.
 */
#include "content/DetailMirrorController.h"

#include "core/Registration.h"
#include "game/Items.h"

#include "core/UserData.h"
#include "game/GameManager.h"
#include "runtime/Engine.h"

namespace game {

void DetailMirrorController::RegisterOwnTaps() {
    OnClick("MirrorQuest1", [this] {
        if (!UserData::isAnimation) Open("MirrorQuest");
    });
    OnClick("HandleBlue", [this] { GetItemHandleBlue(); });
    OnClick("MirrorClose", [this] {
        if (!UserData::isAnimation) Text("Room7ShowGhostAfter");
    });
}

void DetailMirrorController::OnActivation() {
    if (!Flag("Room7ShowGhost")) ShowGhost();
}

void DetailMirrorController::ShowGhost() {
    UserData::isAnimation = true;
    Fade("MirrorGhost", 0, 1, 1);
    // Not tied to this view: closing the mirror early still ends the sequence on time, so
    // the flag is set, the line is shown over the room and the lock is released.
    std::weak_ptr<rt::Object> view = object().weak_from_this();
    rt::Engine* e = engine();
    e->tweens().delayedCall(1.5f, [e, view] { GhostEnd(e, view); });
}

// Static, because the controller may be gone when the delayed call runs; the view is reached only
// through the weak pointer.
void DetailMirrorController::GhostEnd(rt::Engine* engine, const std::weak_ptr<rt::Object>& view) {
    UserData::SetFlag("Room7ShowGhost", true);
    if (GameManager* gm = GameManager::Find(engine)) gm->ShowTapText("Room7ShowGhost");
    UserData::isAnimation = false;
    const auto alive = view.lock();
    // An object marked for destruction can still be locked, so both tests are needed.
    if (!alive || alive->destroyPending()) return;
    if (auto* self = alive->getComponent<DetailMirrorController>()) self->ChangeImagesByFlag();
}

void DetailMirrorController::GetItemHandleBlue() {
    // A failed Give leaves the flag unset, and the handle can be tapped again.
    if (!Give(Item::kBlueHandle)) return;
    SetFlag("GetItemHandleBlue");
    Text("GetItemHandle");
    ChangeImagesByFlag();
}

void DetailMirrorController::ChangeImagesByFlag() {
    if (Flag("Room7ShowGhost")) SetShown("MirrorGhost", false);
    if (Flag("MirrorQuestClear")) {
        SetShown("MirrorOpen", true);
        SetShown("MirrorQuest2", true);
        SetShown("MirrorClose", false);
        SetShown("MirrorQuest1", false);
    }
    if (Flag("GetItemHandleBlue")) SetShown("HandleBlue", false);
}

}  // namespace game

MW_REGISTER_VIEW(game::DetailMirrorController);
