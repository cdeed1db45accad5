#include "content/DetailBulletinBoardController.h"

namespace game {

ObjectTablePtr DetailBulletinBoardController::roomGO = std::make_shared<ObjectTable>();

void DetailBulletinBoardController::RegisterOwnTaps() {
    OnClick("Calendar", [this] { Open("Calendar"); });
}

}  // namespace game
