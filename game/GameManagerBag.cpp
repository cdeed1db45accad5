// The item bag of the game scene: six slots in the store, selection, pop-ups.
#include "core/UserData.h"
#include "game/GameManager.h"
#include "game/ItemSetting.h"
#include "runtime/Button.h"
#include "runtime/Engine.h"
#include "runtime/Numbers.h"
#include "runtime/Object.h"
#include "runtime/SpriteRenderer.h"

namespace game {

namespace {
// Slots are numbered from 1 up to this count, and a slot that holds 0 is free.
constexpr int kSlots = 6;
// Refuses 0 because that value marks a free slot: storing it would raise ItemCount without filling
// anything.
bool knownItem(int n) {
    return n >= 1 && n <= 30;
}

// Words on an item's large picture (the weekdays of the star paper) are text labels in the
// player's language, not letters in the picture: an item may have an overlay template of
// labels, laid over its picture when the pop-up shows it.
void LayItemOverlay(rt::Engine& engine, rt::Object* shown, int itemNumber) {
    rt::Object* picture = shown ? shown->findDeep("Item") : nullptr;
    if (!picture) return;
    const std::string path = "Prefabs/Item/ItemGet_" + std::to_string(itemNumber);
    // An item without a template is shown with its picture alone.
    if (!engine.resources().exists(path + ".json")) return;
    engine.templates().instantiate(path, *picture);
}
}  // namespace

// Stores the item in the lowest free slot, so gaps are filled first: with items 4, 7 and 9 in
// slots 1 to 3, losing 7 empties slot 2 and the next item goes there. Returns false for an unknown
// number and for a full bag.
bool GameManager::GetItem(int _itemNumber, bool _showPopup) {
    if (!knownItem(_itemNumber)) {
        engine()->log().debug("item not found: " + std::to_string(_itemNumber));
        return false;
    }
    // Set before OpenPopup, which picks the overlay by this number; GetItemController reads it too
    // when it fills the pop-up.
    popItemNumber = _itemNumber;
    bool stored = false;
    for (int slot = 1; slot <= kSlots; ++slot) {
        if (UserData::GetItemNumber(slot) != 0) continue;
        UserData::SetItemNumber(slot, _itemNumber);
        UserData::SetInt("ItemCount", rt::saturatingAdd(UserData::GetInt("ItemCount"), 1));
        if (_showPopup) OpenPopup();
        SetItemBagImage();
        stored = true;
        break;
    }
    // The suppression lasts for one known item, and is used up even if the bag was full or no
    // pop-up was asked for.
    notShowPopup = false;
    if (UserData::GetInt("ItemCount") == maxItemCount) UserData::SetFlag("ItemMax", true);
    // A full bag keeps the item where it was; the pop-up tells the player why.
    if (!stored) IsItemMax();
    return stored;
}

// Empties only the first slot that holds the item, so a second copy stays. The selection is
// dropped whichever item was selected.
void GameManager::LostItem(int itemNumber) {
    for (int slot = 1; slot <= kSlots; ++slot) {
        if (UserData::GetItemNumber(slot) != itemNumber) continue;
        UserData::SetItemNumber(slot, 0);
        UserData::SetInt("ItemCount", rt::saturatingAdd(UserData::GetInt("ItemCount"), -1));
        break;
    }
    UserData::SetFlag("ItemMax", false);
    UserData::selectedItem = 0;
    SetItemBagImage();
}

// The parameter works opposite to its name: false removes the selected item from the bag through
// LostItem, true keeps it there and only clears the selection.
void GameManager::UseItem(bool lostItem) {
    if (UserData::selectedItem == 0) return;
    if (!lostItem) {
        LostItem(UserData::selectedItem);
    } else {
        UserData::selectedItem = 0;
        SetItemBagImage();
    }
}

// Callers set popItemNumber first. The flag raised at the end is lowered again by
// GetItemController::Hide.
void GameManager::OpenPopup() {
    if (notShowPopup) return;
    HidePopup();
    LayItemOverlay(*engine(), Instantiate("Prefabs/Popup/Popup_GetItem", popup), popItemNumber);
    UserData::showPopup = true;
}

void GameManager::IsItemMax() {
    Instantiate("Prefabs/Popup/Popup_ItemMax", popup);
}

// Redraws every slot from UserData, so it must run after each change to the slots or the
// selection. The frame is matched by item number, not by slot. The itemData member is overwritten
// on the way and ends up with the record of the last filled slot.
void GameManager::SetItemBagImage() {
    for (int slot = 1; slot <= kSlots; ++slot) {
        rt::Object* picture = GO["Item_" + std::to_string(slot)];
        rt::Object* frame = GO["ItemSelect_" + std::to_string(slot)];
        const int m = UserData::GetItemNumber(slot);
        if (m != 0 && itemSetting) {
            itemData = itemSetting->GetItemData(m);
            if (picture) {
                if (auto* img = picture->getComponent<rt::SpriteRenderer>()) {
                    img->setSprite(iconAtlasSprite ? iconAtlasSprite->GetSprite(itemData.itemImage)
                                                   : nullptr);
                }
                picture->setActive(true);
            }
            if (frame) frame->setActive(m == UserData::selectedItem);
        } else {
            if (picture) picture->setActive(false);
            if (frame) frame->setActive(false);
        }
    }
}

void GameManager::AddButtonEvent(rt::Button& _button, int _buttonNumber) {
    // The listener keeps a plain pointer to this manager, so the button must not fire after the
    // manager is gone.
    _button.addListener([this, _buttonNumber] { OnClickItemBag(_buttonNumber); });
}

// The first tap on an item selects it, a second tap inspects it, and a tap on a free slot clears
// the selection. With item 5 in the slot, tap one sets selectedItem to 5 and tap two sets
// popItemNumber to 5 and opens the pop-up.
void GameManager::OnClickItemBag(int _buttonNumber) {
    if (UserData::isAnimation) return;
    const int m = UserData::GetItemNumber(_buttonNumber);
    if (m != 0) {
        if (m == UserData::selectedItem) {
            popItemNumber = m;
            OpenPopup();
        } else {
            UserData::selectedItem = m;
        }
    } else {
        UserData::selectedItem = 0;
    }
    SetItemBagImage();
}

}  // namespace game
