// The tap-text box of the game scene: one line at a time, with follow-ups.
#include "core/Sound.h"
#include "game/GameManager.h"
#include "game/TapTextSetting.h"
#include "runtime/Engine.h"
#include "runtime/Label.h"
#include "runtime/SpriteRenderer.h"

namespace game {

// Uses one of two layouts, chosen by whether the record names an icon, and switches the other off
// so that they never overlap. The hidden layout keeps its old text.
void GameManager::ShowRecord(const TapTextSettingBase& record) {
    rt::Object* normal = GO["NormalText"];
    rt::Object* icon = GO["IconText"];
    if (record.iconImage.empty()) {
        if (normalTapTM) normalTapTM->text = record.text;
        if (normal) normal->setActive(true);
        if (icon) icon->setActive(false);
    } else {
        if (iconTapTM) iconTapTM->text = record.text;
        if (rt::Object* pic = GO["Icon"]) {
            if (auto* img = pic->getComponent<rt::SpriteRenderer>()) {
                img->setSprite(iconAtlasSprite ? iconAtlasSprite->GetSprite(record.iconImage)
                                               : nullptr);
            }
        }
        if (icon) icon->setActive(true);
        if (normal) normal->setActive(false);
    }
}

// Starts a new chain: the id becomes the base for the follow-up ids and the count returns to 0. An
// unknown id changes nothing, so a line already on screen stays.
void GameManager::ShowTapText(const std::string& _textId) {
    if (!tapTextSetting) return;
    auto record = tapTextSetting->GetTapTextData(_textId);
    if (!record) return;  // nothing to show; the lookup wrote why
    tapTextData = *record;
    baseId = _textId;
    tapTextCount = 0;
    // The text is filled in before the box is switched on, so it doesn't open with the previous
    // line.
    ShowRecord(tapTextData);
    if (rt::Object* area = GO["TextArea"]) area->setActive(true);
    if (!tapTextData.se.empty()) Sound::PlaySE(tapTextData.se, 1.0f);
}

// Moves to the follow-up if the current record has one, otherwise closes the box. From "Door", the
// first call looks up "DoorContinuation1" and the next "DoorContinuation2", because baseId stays
// "Door" throughout.
void GameManager::HideTapText() {
    rt::Object* area = GO["TextArea"];
    // Without this check a call with the box closed would still advance the count.
    if (!area || !area->activeSelf()) return;
    HidePopup();
    if (tapTextData.continuation) {
        tapTextCount += 1;
        ChangeTapText(baseId);
    } else {
        tapTextCount = 0;
        area->setActive(false);
    }
}

void GameManager::CloseTapText() {
    tapTextCount = 0;
    // Clearing the record also clears its continuation flag, so no follow-up is left pending.
    tapTextData = {};
    if (rt::Object* area = GO["TextArea"]) area->setActive(false);
}

void GameManager::ChangeTapText(const std::string& _baseId) {
    const std::string id = _baseId + "Continuation" + std::to_string(tapTextCount);
    // A table that isn't there is treated like a missing record and ends the chain.
    auto record = tapTextSetting ? tapTextSetting->GetTapTextData(id) : std::nullopt;
    if (!record) {
        // A chain whose next record is missing ends here instead of showing an empty box.
        CloseTapText();
        return;
    }
    tapTextData = *record;
    ShowRecord(tapTextData);
    if (!tapTextData.se.empty()) Sound::PlaySE(tapTextData.se, 1.0f);
}

}  // namespace game
