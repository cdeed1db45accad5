#pragma once

#include <array>
#include <memory>
#include <string>

#include "core/AtlasSprite.h"
#include "core/LayoutController.h"
#include "core/ObjectTable.h"
#include "game/ItemSettingBase.h"
#include "game/RoomSetting.h"
#include "game/TapTextSettingBase.h"
#include "runtime/Json.h"

namespace rt {
class Button;
class Engine;
class Label;
class Object;
}  // namespace rt

namespace game {

class ItemSetting;
class TapTextSetting;

/// Controller of "GameScene": the room, detail, second-level detail and pop-up containers,
/// navigation behind black-outs, the bag and its pop-ups, and the tap-text box.
class GameManager : public LayoutController {
  public:
    // Set in the scene (the component's fields name the objects).
    rt::Object* room = nullptr;
    rt::Object* detail = nullptr;
    rt::Object* detail2 = nullptr;
    rt::Object* popup = nullptr;
    std::array<rt::Button*, 7> itemButton{};  ///< slots 1–6; index 0 unused
    ItemSetting* itemSetting = nullptr;
    TapTextSetting* tapTextSetting = nullptr;

    ObjectTable GO;
    rt::Label* roomNameTM = nullptr;
    rt::Label* normalTapTM = nullptr;
    rt::Label* iconTapTM = nullptr;
    /// The rooms: names in both languages, arrow codes, where arrows and doors lead.
    RoomSetting roomSetting;
    float pastTime = 0.7f;

    // Bag.
    ItemSettingBase itemData;
    int maxItemCount = 6;
    int popItemNumber = 0;
    bool notShowPopup = false;

    // Text box.
    TapTextSettingBase tapTextData;
    std::string baseId;
    int tapTextCount = 0;

    static bool isPushReload;
    /// Set once this process has shown a room: until then `nowRoomNumber` means nothing, even
    /// if the save says the player left for the hint scene.
    static bool roomShown;
    static std::unique_ptr<AtlasSprite> atlasSprite0, atlasSprite1, atlasSprite2, atlasSprite3,
        atlasSprite4, iconAtlasSprite;
    static constexpr float kButtonLock = 0.7f;

    /// Reads the scene's object names from the template's component fields.
    void Configure(const rt::Json& fields);
    rt::Routine OnActiveLayout() override;
    void update() override;

    // Navigation.
    void SetArrow(const std::string& _arrow);
    /// The arrow code of room `roomNumber` from the room table ("" for an unknown room).
    std::string RoomArrow(int roomNumber) const;
    void ChangeRoom(int _roomNumber);
    void ShowDetail(const std::string& _detailName);
    void ShowDetailPop(const std::string& _detailName);
    void HideDetail();
    void HideDetail2();
    void OpenPopupTutorial();
    void HidePopup();
    void SetGameOver();
    void OnClickHintButton();
    void OnClickLeftButton();
    void OnClickRightButton();
    void OnClickDownButton();

    // Bag.
    /// Puts the item into the first free slot. Returns false, storing nothing, when the bag is
    /// full (the caller leaves the item where it is and the bag-full pop-up tells the player).
    bool GetItem(int _itemNumber, bool _showPopup);
    void UseItem(bool lostItem);
    void LostItem(int itemNumber);
    void OpenPopup();
    void IsItemMax();
    void SetItemBagImage();
    void AddButtonEvent(rt::Button& _button, int _buttonNumber);
    void OnClickItemBag(int _buttonNumber);

    // Text box.
    void ShowTapText(const std::string& _textId);
    void HideTapText();
    void ChangeTapText(const std::string& _baseId);
    /// Closes the box at once, follow-up lines and all (the player left the room).
    void CloseTapText();

    /// The controller on the scene object "GameManager" of `engine`'s world.
    static GameManager* Find(rt::Engine* engine);
    static void resetStatics();

  private:
    void SetRoom();
    void DestroyChildren(rt::Object* container);
    bool ButtonGuard();
    void ShowRecord(const TapTextSettingBase& record);
    rt::Object* Instantiate(const std::string& path, rt::Object* container);
    rt::Json fields_;
};

}  // namespace game
