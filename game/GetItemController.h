#pragma once

#include "core/LayoutController.h"
#include "core/ObjectTable.h"
#include "game/ItemSettingBase.h"

namespace rt {
class Label;
class SpriteRenderer;
}  // namespace rt

namespace game {

class GameManager;
class ItemSetting;

/// The get-item pop-up: the large picture and the name of the item taken or inspected.
class GetItemController : public LayoutController {
  public:
    static ObjectTablePtr popupGO;
    GameManager* gameManager = nullptr;
    ItemSetting* itemSetting = nullptr;
    ItemSettingBase itemData;
    rt::SpriteRenderer* itemImage = nullptr;
    rt::Label* itemName = nullptr;

    rt::Routine OnActiveLayout() override;
    /// Closes the pop-up (and the text box shown with it).
    void Hide();
    void OnClickEvent();
    void View(int /*_itemNumber*/) {}
    static void resetStatics() { popupGO = std::make_shared<ObjectTable>(); }
};

}  // namespace game
