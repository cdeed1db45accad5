/*
 * Fills the item pop-up from the number GameManager left in popItemNumber, and combines two items
 * when the picture is tapped. On activation it collects the pop-up's objects, looks up the item
 * record and sets picture and name. A tap then compares the bag's selected item with the partner
 * named in that record; on a match the pop-up closes, both items leave the bag and the result is
 * added through GameManager.
 */
#include "game/GetItemController.h"

#include "core/ClickEvent.h"
#include "core/ObjectController.h"
#include "core/Registration.h"
#include "core/UserData.h"
#include "game/GameManager.h"
#include "game/ItemSetting.h"
#include "runtime/Engine.h"
#include "runtime/Label.h"
#include "runtime/SpriteRenderer.h"

namespace game {

ObjectTablePtr GetItemController::popupGO = std::make_shared<ObjectTable>();

rt::Routine GetItemController::OnActiveLayout() {
    ObjectController::GetAllGameObject(object());
    // Taken straight after GetAllGameObject, because ObjectGO is a shared static that another
    // layout's scan can change.
    popupGO = ObjectController::ObjectGO;
    gameManager = GameManager::Find(engine());
    if (rt::Object* o = engine()->world().find("ItemSetting"))
        itemSetting = o->getComponent<ItemSetting>();
    if (rt::Object* o = popupGO->get("Item")) itemImage = o->getComponent<rt::SpriteRenderer>();
    if (rt::Object* o = popupGO->get("ItemName")) itemName = o->getComponent<rt::Label>();
    // Without a manager the number is 0, whose record is empty, so no tap handler is attached
    // either.
    const int n = gameManager ? gameManager->popItemNumber : 0;
    if (itemSetting) itemData = itemSetting->GetItemData(n);
    if (itemImage && GameManager::iconAtlasSprite) {
        // The sprite name is built from the number, so item 5 shows "ItemGet_5"; the record's
        // itemGetImage is not used here.
        itemImage->setSprite(
            GameManager::iconAtlasSprite->GetSprite("ItemGet_" + std::to_string(n)));
    }
    if (itemName) itemName->text = itemData.itemName;
    if (itemData.isSynthesis) {
        if (rt::Object* o = popupGO->get("Item"))
            ClickEvent::SetOnClickEvent(*o, [this] { OnClickEvent(); });
    }
    co_await rt::nextFrame();
}

// Switches the text box off directly, without moving on to a follow-up line.
void GetItemController::Hide() {
    if (gameManager) {
        if (rt::Object* area = gameManager->GO["TextArea"]) area->setActive(false);
    }
    UserData::showPopup = false;
    object().destroy();
}

// Does nothing unless the partner item is the selected one.
void GetItemController::OnClickEvent() {
    if (!gameManager || UserData::selectedItem != itemData.synthesisNumber) return;
    const int shown = gameManager->popItemNumber;
    Hide();
    // Both parts are removed before the result is added, so a full bag has room for it.
    gameManager->LostItem(shown);
    gameManager->LostItem(itemData.synthesisNumber);
    gameManager->GetItem(itemData.completionNumber, true);
    UserData::SetFlag("ItemSynthesis" + std::to_string(itemData.completionNumber) + "Get", true);
    gameManager->popItemNumber = itemData.completionNumber;
    // Must come after Hide, which switches TextArea off and would close this line at once.
    if (itemData.completionNumber == 25) gameManager->ShowTapText("SynthesisItemIronKey");
}

}  // namespace game

MW_REGISTER_TYPE(game::GetItemController, [](rt::TypeRegistry& t) {
    t.add<game::GetItemController>("GetItemController");
    t.addOperation<game::GetItemController>("GetItemController", "Hide",
                                            &game::GetItemController::Hide);
    t.addOperation<game::GetItemController>("GetItemController", "OnClickEvent",
                                            &game::GetItemController::OnClickEvent);
});
