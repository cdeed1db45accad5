/*
 * Runs the battery steps as a timed chain: a tap slides the lid, the next spends the battery, and
 * two delayed calls close the lid and give the light. Progress is kept in flags, which
 * ChangeImagesByFlag turns back into pictures. Closing the view and tapping Shine are both ignored
 * while UserData::isAnimation is set.
 */
#include "content/DetailHandLightController.h"

#include "core/Registration.h"
#include "game/Items.h"

#include "core/UserData.h"

namespace game {

void DetailHandLightController::RegisterTaps() {
    OnClick("ButtonBatsu", [this] {
        if (UserData::isAnimation) return;
        CloseWithSound();
    });
    OnClick("BatteryClose", [this] { BatteryLidOpen(); });
    OnClick("BatteryOpen", [this] { UseItemBattery(); });
    OnClick("Shine", [this] {
        if (UserData::isAnimation) return;
        GetItemHandLight();
    });
}

void DetailHandLightController::ChangeImagesByFlag() {
    if (Flag("BatteryLidOpen")) Place("BatteryClose", 0, 1);
    if (Flag("UseItemBattery")) {
        SetShown("Battery", true);
        SetShown("Shine", true);
        SetShown("BatteryOpen", false);
    }
    if (Flag("GetItemHandLight")) SetShown("HandLight", false);
}

void DetailHandLightController::BatteryLidOpen() {
    // With the battery in, the lid must not slide again or set the flag that BatteryLidClose
    // clears.
    if (Flag("UseItemBattery")) return;
    SetFlag("BatteryLidOpen");
    Move("BatteryClose", 0, 1, 0.5f);
}

void DetailHandLightController::UseItemBattery() {
    if (!Consume(Item::kBattery)) {
        Text("UseItemBatteryBefore");
        return;
    }
    SetFlag("UseItemBattery");
    Text("UseItemBattery");
    SetAnimation(true);
    ChangeImagesByFlag();
    After(0.5, [this] { BatteryLidClose(); });
}

void DetailHandLightController::BatteryLidClose() {
    // Cleared so that a refresh no longer places the lid in its open position. The light follows
    // 1.5 s after the battery: 0.5 before this step and 1.0 after it.
    SetFlag("BatteryLidOpen", false);
    Move("BatteryClose", 0, 0, 0.5f);
    After(1.0, [this] { GetItemHandLight(); });
}

// Reached from the timer and from a tap on Shine, which serves as the retry.
void DetailHandLightController::GetItemHandLight() {
    // With a full bag the flashlight stays in the detail; the sequence still ends.
    if (Give(Item::kFlashlight)) {
        SetFlag("GetItemHandLight");
        Text("GetItemHandLight");
    }
    SetAnimation(false);
    ChangeImagesByFlag();
}

}  // namespace game

MW_REGISTER_VIEW(game::DetailHandLightController);
