/*
 * Gathers an object's descendants by name into a shared table that callers can take over.
 */
#include "core/ObjectController.h"

#include "core/Registration.h"
namespace game {

ObjectTablePtr ObjectController::ObjectGO = std::make_shared<ObjectTable>();

void ObjectController::GetAllGameObject(rt::Object& target) {
    if (target.children().empty()) return;
    auto kids = target.children();
    for (auto& child : kids) {
        ObjectGO->set(child->name(), *child);
        GetAllGameObject(*child);
    }
}

void ObjectController::HideDictionary() {
    // A new table instead of clearing the old one: whoever holds the old pointer keeps its
    // entries.
    ObjectGO = std::make_shared<ObjectTable>();
}

void ObjectController::resetStatics() {
    HideDictionary();
}

}  // namespace game

MW_REGISTER_STATICS(game::ObjectController);
