#include "core/UserData.h"

#include "runtime/Engine.h"

namespace game {

int UserData::nowRoomNumber = 0;
int UserData::selectedItem = 0;
bool UserData::isDetail = false;
bool UserData::isDetail2 = false;
bool UserData::showPopup = false;
bool UserData::isAnimation = false;

namespace {
rt::PrefsStore* store() {
    rt::Engine* e = rt::Engine::current();
    return e ? &e->prefs() : nullptr;
}
int read(const std::string& key, int fallback = 0) {
    auto* s = store();
    return s ? s->get(key, fallback) : fallback;
}
void write(const std::string& key, int value) {
    if (auto* s = store()) s->set(key, value);
}
}  // namespace

bool UserData::GetBool(const std::string& key, bool defalutValue) {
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
    return read("Item" + std::to_string(itemBagNumber));
}
void UserData::SetItemNumber(int itemBagNumber, int itemNumber) {
    write("Item" + std::to_string(itemBagNumber), itemNumber);
}

int UserData::GetPlayCount() {
    return read("PlayCount");
}
void UserData::SetPlayCount() {
    write("PlayCount", GetPlayCount() + 1);
}
bool UserData::IsGetNoReviewPopup() {
    return GetBool("GetNoReviewPopup", false);
}
void UserData::SetGetNoReviewPopup(bool flag) {
    SetBool("GetNoReviewPopup", flag);
}

#define MW_QUEST_ACCESSORS(Name, Prefix)                           \
    int UserData::Get##Name##QuestAnswer(int number) {             \
        return read(Prefix + std::to_string(number));              \
    }                                                              \
    void UserData::Set##Name##QuestAnswer(int number, int count) { \
        write(Prefix + std::to_string(number), count);             \
    }
MW_QUEST_ACCESSORS(MedicineBoxKey, "MedicineBoxKeyQuestNumber")
MW_QUEST_ACCESSORS(RightBox, "RightBoxQuestNumber")
MW_QUEST_ACCESSORS(Desk, "DeskQuestNumber")
MW_QUEST_ACCESSORS(Clock, "ClockQuestNumber")
MW_QUEST_ACCESSORS(Mirror, "MirrorQuestNumber")
MW_QUEST_ACCESSORS(Safe, "SafeQuestNumber")
#undef MW_QUEST_ACCESSORS

void UserData::DeleteAll() {
    if (auto* s = store()) s->eraseAll();
}

void UserData::resetStatics() {
    nowRoomNumber = 0;
    selectedItem = 0;
    isDetail = false;
    isDetail2 = false;
    showPopup = false;
    isAnimation = false;
}

}  // namespace game
