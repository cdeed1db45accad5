/*
 * Wires the reception's tap targets to detail views, texts and the ghost's fade, and redraws its
 * objects from the flags.
 */
#include "content/Room1Controller.h"

#include "core/Registration.h"
namespace game {

void Room1Controller::RegisterTaps() {
    OnClick("HandLight", [this] { Open("HandLight"); });
    OnClick("Tel", [this] { Open("Tel"); });
    OnClick("Ghost", [this] { OnClickGhost(); });
    OnClick("WindowCollider", [this] { Text("OnClickWindow"); });
    OnClick("WhiteCat", [this] { Text("OnClickWhiteCatR1"); });
}

void Room1Controller::OnActivation() {
    // The lid of the flashlight is forgotten whenever the reception is rebuilt.
    SetFlag("BatteryLidOpen", false);
}

void Room1Controller::ChangeImagesByFlag() {
    if (Flag("GetItemHandLight")) SetShown("HandLight", false);
    if (Flag("GetItemButtonTel")) SetShown("Ghost", true);
    // Has to follow the line above: with both flags set the later call wins, so a tapped ghost
    // stays hidden.
    if (Flag("OnClickGhost")) SetShown("Ghost", false);
    if (Flag("GetItemButtonTel")) SetShown("WhiteCat", false);
}

void Room1Controller::OnClickGhost() {
    SetFlag("OnClickGhost");
    Fade("Ghost", 0, 1.0f);
    // The refresh waits 1.2 s because it switches the ghost off outright, which would cut the 1.0
    // s fade short.
    After(1.2, [this] { ChangeImagesByFlag(); });
}

}  // namespace game

MW_REGISTER_VIEW(game::Room1Controller);
