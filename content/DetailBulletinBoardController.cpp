/*
 * Leads from the board to the Calendar view; no flag or item is involved.
 */
#include "content/DetailBulletinBoardController.h"

#include "core/Registration.h"
namespace game {

void DetailBulletinBoardController::RegisterOwnTaps() {
    OnClick("Calendar", [this] { Open("Calendar"); });
}

}  // namespace game

MW_REGISTER_VIEW(game::DetailBulletinBoardController);
