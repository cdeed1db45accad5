/*
 * Teaches the script driver to wait for the game, to check its state and to hand out items. A
 * command receives its words as strings, turns them into whole numbers and either compares them
 * with the static fields of `UserData` or calls `GameManager`. It returns nothing on success and a
 * message on failure.
 */
#include "app/GameScriptCommands.h"

#include <string>

#include "core/BlackOutController.h"
#include "core/UserData.h"
#include "game/GameManager.h"
#include "runtime/Numbers.h"
#include "runtime/ScriptDriver.h"

namespace game {

namespace {

// A missing word and one that is no number both give an empty result, so callers need a single
// check before they dereference.
std::optional<int> number(const std::vector<std::string>& a, size_t i) {
    if (i >= a.size()) return std::nullopt;
    return rt::parseInt32(a[i]);
}

std::string noNumber(const char* what) {
    return std::string(what) + ": expected a whole number";
}

}  // namespace

void AddGameScriptCommands(rt::ScriptDriver& driver, rt::Engine& engine) {
    // These read the static flags at each call, not at registration, so the driver sees the
    // current state.
    driver.addBusyCheck("a black-out", [] { return BlackOutController::isBlackOuting; });
    driver.addBusyCheck("an animation", [] { return UserData::isAnimation; });

    driver.addCommand(
        "expect room",
        [](const std::vector<std::string>& a, const std::string&) -> std::optional<std::string> {
            auto n = number(a, 0);
            if (!n) return noNumber("expect room");
            if (UserData::nowRoomNumber != *n) {
                return "expected room " + std::to_string(*n) + ", found room " +
                       std::to_string(UserData::nowRoomNumber);
            }
            return std::nullopt;
        });
    driver.addCommand(
        "expect slot",
        [](const std::vector<std::string>& a, const std::string&) -> std::optional<std::string> {
            auto slot = number(a, 0);
            auto item = number(a, 1);
            if (!slot || !item) return noNumber("expect slot");
            // Checked before the bag is read, so `GetItemNumber` gets only 1 to 6. "expect slot 2
            // 5" passes when slot 2 holds item 5.
            if (*slot < 1 || *slot > 6) return std::string("expect slot: slots are 1 to 6");
            const int found = UserData::GetItemNumber(*slot);
            if (found != *item) {
                return "expected item " + std::to_string(*item) + " in slot " +
                       std::to_string(*slot) + ", found " + std::to_string(found);
            }
            return std::nullopt;
        });
    driver.addCommand(
        "expect selected",
        [](const std::vector<std::string>& a, const std::string&) -> std::optional<std::string> {
            auto item = number(a, 0);
            if (!item) return noNumber("expect selected");
            if (UserData::selectedItem != *item) {
                return "expected item " + std::to_string(*item) + " selected, found " +
                       std::to_string(UserData::selectedItem);
            }
            return std::nullopt;
        });
    // Holds the engine by reference, so the engine must outlive the driver. The manager is looked
    // up on each use, since it exists only while the game scene runs.
    driver.addCommand("give",
                      [&engine](const std::vector<std::string>& a,
                                const std::string&) -> std::optional<std::string> {
                          auto item = number(a, 0);
                          if (!item) return noNumber("give");
                          GameManager* gm = GameManager::Find(&engine);
                          if (!gm) return std::string("give: the game scene is not running");
                          if (!gm->GetItem(*item, false))
                              return "give: item " + std::to_string(*item) +
                                     " was not stored (unknown item or full bag)";
                          return std::nullopt;
                      });
}

}  // namespace game
