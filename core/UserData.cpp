/*
 * Gives named access to integers in the bound store, beside plain static fields that live in
 * memory. Getters and setters go through read and write, which also handle the case that no store
 * is bound. Booleans are kept as 1 and 0, and numbered entries get their key by joining a fixed
 * name and a position.
 */
#include "core/UserData.h"

#include "core/Registration.h"
#include "runtime/Numbers.h"
#include "runtime/PrefsStore.h"

namespace game {

int UserData::nowRoomNumber = 0;
int UserData::selectedItem = 0;
bool UserData::isDetail = false;
bool UserData::isDetail2 = false;
bool UserData::showPopup = false;
bool UserData::isAnimation = false;

namespace {
rt::PrefsStore* boundStore = nullptr;
rt::PrefsStore* store() {
    return boundStore;
}
// With no store bound the caller gets the same fallback as for a missing key.
int read(const std::string& key, int fallback = 0) {
    auto* s = store();
    return s ? s->get(key, fallback) : fallback;
}
void write(const std::string& key, int value) {
    if (auto* s = store()) s->set(key, value);
}
}  // namespace

bool UserData::GetBool(const std::string& key, bool defalutValue) {
    // The default counts when the key is missing; a stored 2 reads as false even if the default is
    // true.
    return read(key, defalutValue ? 1 : 0) == 1;
}
void UserData::SetBool(const std::string& key, bool value) {
    write(key, value ? 1 : 0);
}

bool UserData::GetFlag(const std::string& progress) {
    return GetBool(progress, false);
}
void UserData::SetFlag(const std::string& progress, bool flag) {
    SetBool(progress, flag);
}
int UserData::GetInt(const std::string& name) {
    return read(name);
}
void UserData::SetInt(const std::string& name, int number) {
    write(name, number);
}

int UserData::GetItemNumber(int itemBagNumber) {
    // Slot 3 is the key "Item3". SaveRanges lists slots 1 to 6 under the same spelling, so a
    // change here must be made there too.
    return read("Item" + std::to_string(itemBagNumber));
}
void UserData::SetItemNumber(int itemBagNumber, int itemNumber) {
    write("Item" + std::to_string(itemBagNumber), itemNumber);
}

int UserData::GetPlayCount() {
    return read("PlayCount");
}
void UserData::SetPlayCount() {
    // The sum stays at the largest int instead of overflowing; a negative count would be outside
    // the range in SaveRanges and read back as 0.
    write("PlayCount", rt::saturatingAdd(GetPlayCount(), 1));
}
bool UserData::IsGetNoReviewPopup() {
    return GetBool("GetNoReviewPopup", false);
}
void UserData::SetGetNoReviewPopup(bool flag) {
    SetBool("GetNoReviewPopup", flag);
}

int UserData::GetMedicineBoxKeyQuestAnswer(int number) {
    // Position 2 reads "MedicineBoxKeyQuestNumber2"; a position not yet written gives 0.
    return read("MedicineBoxKeyQuestNumber" + std::to_string(number));
}
void UserData::SetMedicineBoxKeyQuestAnswer(int number, int count) {
    write("MedicineBoxKeyQuestNumber" + std::to_string(number), count);
}
int UserData::GetRightBoxQuestAnswer(int number) {
    // Each puzzle puts its own name before the number, so position 1 of one puzzle doesn't share a
    // value with position 1 of another.
    return read("RightBoxQuestNumber" + std::to_string(number));
}
void UserData::SetRightBoxQuestAnswer(int number, int count) {
    write("RightBoxQuestNumber" + std::to_string(number), count);
}
int UserData::GetDeskQuestAnswer(int number) {
    return read("DeskQuestNumber" + std::to_string(number));
}
void UserData::SetDeskQuestAnswer(int number, int count) {
    write("DeskQuestNumber" + std::to_string(number), count);
}
int UserData::GetClockQuestAnswer(int number) {
    return read("ClockQuestNumber" + std::to_string(number));
}
void UserData::SetClockQuestAnswer(int number, int count) {
    write("ClockQuestNumber" + std::to_string(number), count);
}
int UserData::GetMirrorQuestAnswer(int number) {
    return read("MirrorQuestNumber" + std::to_string(number));
}
void UserData::SetMirrorQuestAnswer(int number, int count) {
    write("MirrorQuestNumber" + std::to_string(number), count);
}
int UserData::GetSafeQuestAnswer(int number) {
    return read("SafeQuestNumber" + std::to_string(number));
}
void UserData::SetSafeQuestAnswer(int number, int count) {
    write("SafeQuestNumber" + std::to_string(number), count);
}

void UserData::DeleteAll() {
    // Settings written through this class, such as "Sound_enable", go as well; the run-time fields
    // keep their values.
    if (auto* s = store()) s->eraseAll();
}

void UserData::Bind(rt::PrefsStore* store) {
    // The pointer is borrowed, so the store must live until another Bind or resetStatics replaces
    // it.
    boundStore = store;
}

// Unbinds the store without erasing it: saved values remain and can be reached again after the
// next Bind.
void UserData::resetStatics() {
    boundStore = nullptr;
    nowRoomNumber = 0;
    selectedItem = 0;
    isDetail = false;
    isDetail2 = false;
    showPopup = false;
    isAnimation = false;
}

}  // namespace game

MW_REGISTER_STATICS(game::UserData);
