#include "content/DetailBulletinBoardController.h"

namespace game {

void DetailBulletinBoardController::RegisterOwnTaps() {
    OnClick("Calendar", [this] { Open("Calendar"); });
}

}  // namespace game
