#include "app/GameTypes.h"

#include "content/DetailBreakerController.h"
#include "content/DetailBulletinBoardController.h"
#include "content/DetailCalendarController.h"
#include "content/DetailCushionController.h"
#include "content/DetailDialController.h"
#include "content/DetailDoorKnobController.h"
#include "content/DetailHandLightController.h"
#include "content/DetailLockerController.h"
#include "content/DetailMedicineBoxController.h"
#include "content/DetailMedicineBoxKeyQuestController.h"
#include "content/DetailMemoController.h"
#include "content/DetailRightBoxQuestController.h"
#include "content/DetailSafeController.h"
#include "content/DetailTelController.h"
#include "content/DetailWaterTankController.h"
#include "content/Room0Controller.h"
#include "content/Room1Controller.h"
#include "content/Room1GhostAnimationController.h"
#include "content/Room2Controller.h"
#include "content/Room2GhostAnimationController.h"
#include "content/Room3Controller.h"
#include "content/Room4Controller.h"
#include "core/AtlasSprite.h"
#include "core/BlackOutController.h"
#include "core/Initializer.h"
#include "core/LocalizedText.h"
#include "core/ObjectController.h"
#include "core/Sound.h"
#include "core/UserData.h"
#include "data/Settings.h"
#include "data/UiTexts.h"
#include "game/ButtonAction.h"
#include "game/GameManager.h"
#include "game/GetItemController.h"
#include "game/ItemMaxController.h"
#include "game/ItemSetting.h"
#include "game/TapTextSetting.h"
#include "hints/HintManager.h"
#include "runtime/TypeRegistry.h"
#include "scenes/BootManager.h"
#include "scenes/TitleManager.h"
#include "scenes/Tutorial1Controller.h"

namespace game {

namespace {

template <class T>
void addAnimation(rt::TypeRegistry& types, const std::string& name) {
    types.add<T>(name);
    types.addOperation<T>(name, "StartAnimation", &T::StartAnimation);
    types.addOperation<T>(name, "EndAnimation", &T::EndAnimation);
    types.addOperation<T>(name, "ShowText", &T::ShowText);
    types.addOperation<T>(name, "HideText", &T::HideText);
}

}  // namespace

void RegisterGameTypes(rt::TypeRegistry& types) {
    // Framework and outer scenes.
    types.add<BlackOutController>("BlackOutController");
    types.add<Initializer>("Initializer");
    types.add<BootManager>("BootManager");
    types.add<LocalizedText>("LocalizedText", [](LocalizedText& c, const rt::Json& j) {
        c.id = j.value("id", std::string());
    });
    types.add<TitleManager>("TitleManager");
    types.addOperation<TitleManager>("TitleManager", "OnClickStart", &TitleManager::OnClickStart);
    types.add<HintManager>("HintManager");
    types.addOperation<HintManager>("HintManager", "OnClickBack", &HintManager::OnClickBack);
    types.add<Tutorial1Controller>("Tutorial1Controller");
    types.addOperation<Tutorial1Controller>("Tutorial1Controller", "OnClickTutorial",
                                            &Tutorial1Controller::OnClickTutorial);
    types.addOperation<Tutorial1Controller>("Tutorial1Controller", "Next",
                                            &Tutorial1Controller::Next);
    types.addOperation<Tutorial1Controller>("Tutorial1Controller", "Hide",
                                            &Tutorial1Controller::Hide);

    // The game scene.
    types.add<GameManager>("GameManager",
                           [](GameManager& g, const rt::Json& j) { g.Configure(j); });
    types.addOperation<GameManager>("GameManager", "OnClickHintButton",
                                    &GameManager::OnClickHintButton);
    types.addOperation<GameManager>("GameManager", "OnClickLeftButton",
                                    &GameManager::OnClickLeftButton);
    types.addOperation<GameManager>("GameManager", "OnClickRightButton",
                                    &GameManager::OnClickRightButton);
    types.addOperation<GameManager>("GameManager", "OnClickDownButton",
                                    &GameManager::OnClickDownButton);
    types.addOperation<GameManager>("GameManager", "HideTapText", &GameManager::HideTapText);
    types.add<ItemSetting>("ItemSetting");
    types.add<TapTextSetting>("TapTextSetting");
    types.add<GetItemController>("GetItemController");
    types.addOperation<GetItemController>("GetItemController", "Hide", &GetItemController::Hide);
    types.addOperation<GetItemController>("GetItemController", "OnClickEvent",
                                          &GetItemController::OnClickEvent);
    types.add<ItemMaxController>("ItemMaxController");
    types.addOperation<ItemMaxController>("ItemMaxController", "Hide", &ItemMaxController::Hide);
    types.add<ButtonAction>("ButtonAction", [](ButtonAction& b, const rt::Json& j) {
        b.actionType = j.value("actionType", 0);
        b.scale = j.value("scale", 100.0f);
        b.button = j.value("button", 0);
    });

    // Rooms and details.
    types.add<Room0Controller>("Room0Controller");
    types.add<Room1Controller>("Room1Controller");
    types.add<Room2Controller>("Room2Controller");
    types.add<Room3Controller>("Room3Controller");
    types.add<DetailHandLightController>("DetailHandLightController");
    types.add<DetailTelController>("DetailTelController");
    types.add<DetailDialController>("DetailDialController");
    types.add<DetailSafeController>("DetailSafeController");
    types.add<DetailWaterTankController>("DetailWaterTankController");
    types.add<DetailRightBoxQuestController>("DetailRightBoxQuestController");
    types.add<DetailBulletinBoardController>("DetailBulletinBoardController");
    types.add<DetailCalendarController>("DetailCalendarController");
    types.add<DetailMemoController>("DetailMemoController");
    types.add<DetailCushionController>("DetailCushionController");
    types.add<DetailLockerController>("DetailLockerController");
    types.add<DetailMedicineBoxController>("DetailMedicineBoxController");
    types.add<DetailMedicineBoxKeyQuestController>("DetailMedicineBoxKeyQuestController");
    types.add<Room4Controller>("Room4Controller");
    types.add<DetailBreakerController>("DetailBreakerController");
    types.add<DetailDoorKnobController>("DetailDoorKnobController");
    addAnimation<Room1GhostAnimationController>(types, "Room1GhostAnimationController");
    addAnimation<Room2GhostAnimationController>(types, "Room2GhostAnimationController");
    types.addOperation<Room2GhostAnimationController>(
        "Room2GhostAnimationController", "PlaySEDoorOpen",
        &Room2GhostAnimationController::PlaySEDoorOpen);
    types.addOperation<Room2GhostAnimationController>(
        "Room2GhostAnimationController", "PlaySEDoorClose",
        &Room2GhostAnimationController::PlaySEDoorClose);
}

void ResetGameStatics() {
    UserData::resetStatics();
    ObjectController::resetStatics();
    BlackOutController::resetStatics();
    Sound::resetStatics();
    Initializer::resetStatics();
    BootManager::resetStatics();
    Settings::resetStatics();
    UiTexts::resetStatics();
    GameManager::resetStatics();
    GetItemController::resetStatics();
    ItemMaxController::resetStatics();
    Tutorial1Controller::resetStatics();
    Room0Controller::resetStatics();
    Room1Controller::resetStatics();
    Room2Controller::resetStatics();
    Room3Controller::resetStatics();
    DetailHandLightController::resetStatics();
    DetailTelController::resetStatics();
    DetailDialController::resetStatics();
    DetailSafeController::resetStatics();
    DetailWaterTankController::resetStatics();
    DetailRightBoxQuestController::resetStatics();
    DetailBulletinBoardController::resetStatics();
    DetailCalendarController::resetStatics();
    DetailMemoController::resetStatics();
    DetailCushionController::resetStatics();
    DetailLockerController::resetStatics();
    DetailMedicineBoxController::resetStatics();
    DetailMedicineBoxKeyQuestController::resetStatics();
    Room4Controller::resetStatics();
    DetailBreakerController::resetStatics();
    DetailDoorKnobController::resetStatics();
}

}  // namespace game
