/*
 * The coat collider leads on to the coat's own view, while the rack itself only answers with a
 * text.
 */
#include "content/DetailClothesRackController.h"

#include "core/Registration.h"

namespace game {

void DetailClothesRackController::RegisterOwnTaps() {
    OnClick("WhiteCoatCollider", [this] { Open("WhiteCoat"); });
    OnClick("Rack", [this] { Text("OnClickClothesRack"); });
}

void DetailClothesRackController::ChangeImagesByFlag() {
    // One-way: nothing here shows the yarn again.
    if (Flag("UseItemScissors2")) SetShown("Yarn", false);
}

}  // namespace game

MW_REGISTER_VIEW(game::DetailClothesRackController);
