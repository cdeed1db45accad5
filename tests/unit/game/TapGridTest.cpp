// Taps on every object of every room and detail, in several
// states, with every relevant item selected and with none: nothing crashes and no item is ever lost
// or duplicated.
#include <gtest/gtest.h>

#include "core/BlackOutController.h"
#include "runtime/PointerSystem.h"
#include "tests/unit/game/GameSceneFixture.h"

namespace game::test {
namespace {

// One view to sweep: a room on its own, or a detail opened from that room.
struct GridView {
    int room;
    const char* detail;          // nullptr: the room view
    const char* skip = nullptr;  // an object left untapped (one that leaves the game scene)
};

// With 15 views, 3 states and 15 items, the first stage makes 675 rounds, each from a freshly
// filled store.
const std::vector<GridView> kFirstStageViews = {
    {2, nullptr}, {2, "Safe"},          {2, "WaterTank"},   {2, "RightBoxQuest"},
    {3, nullptr}, {3, "BulletinBoard"}, {3, "Calendar"},    {3, "Cushion"},
    {3, "Memo"},  {3, "Locker"},        {3, "MedicineBox"}, {3, "MedicineBoxKeyQuest"},
    {4, nullptr}, {4, "Breaker"},       {4, "DoorKnob"},
};

// Three states of the first stage: nothing done, half-way, everything done.
const std::vector<std::vector<const char*>> kFirstStageStates = {
    {},
    {"GetItemSafeKey", "UseItemSafeKey", "UseItemPliers", "UseItemBar", "UseItemHandLight",
     "GetItemHandLight", "UseItemButtonRed", "CushionMove"},
    {"GetItemSafeKey",
     "UseItemSafeKey",
     "GetItemPliers",
     "UseItemPliers",
     "GetItemScissors",
     "UseItemScissors",
     "MedicineBoxKeyQuestClear",
     "GetItemBattery",
     "UseItemBar",
     "WaterTankOpen",
     "GetItemTweezers",
     "UseItemButtonRed",
     "UseItemButtonGreen",
     "RightBoxQuestClear",
     "GetItemSpanner",
     "UseItemHandLight",
     "SwitchChange",
     "UseItemDoctorOfficeKey",
     "Room2GhostAnimationEnd",
     "GetItemHandLight"},
};

// Numbers as the bag stores them; 0 means a round with nothing held.
const std::vector<int> kFirstStageItems = {0, 1, 2, 3, 4, 5, 9, 10, 11, 14, 16, 18, 20, 21, 30};

const std::vector<GridView> kSickroomViews = {
    {5, nullptr},     {5, "Cupboard"}, {5, "Medicine"},    {6, nullptr},
    {6, "Desk"},      {6, "Paper"},    {6, "Poster"},      {6, "Window"},
    {6, "DeskQuest"}, {7, nullptr},    {7, "LeftRack"},    {7, "Mirror"},
    {7, "RightRack"}, {7, "Sink"},     {7, "MirrorQuest"}, {7, "ClockQuest"},
};

// The sickroom as first entered (the boss cat still to come), half-way (a handle fitted, the
// tweezers used but the syringe not yet taken), and everything done.
const std::vector<std::vector<const char*>> kSickroomStates = {
    {"SwitchChange"},
    {"SwitchChange", "BossCatMoveEndR5", "DeskQuestClear", "GetItemButtonLight",
     "UseItemClockNeedleLong", "PosterTapFirst", "PosterTapSecond", "UseItemHandleRed",
     "Room7ShowGhost", "UseItemTweezers", "GetItemClockNeedleLong"},
    {"SwitchChange",
     "BossCatMoveEndR5",
     "DeskQuestClear",
     "DeskQuestClearFirst",
     "GetItemButtonLight",
     "UseItemButtonLight",
     "GetItemClockNeedleLong",
     "GetItemBar",
     "UseItemClockNeedleLong",
     "ClockQuestClear",
     "GetItemHandleRed",
     "UseItemHandleRed",
     "GetItemGloves",
     "UseItemTweezers",
     "GetItemSyringe",
     "UseItemSyringe",
     "Room7ShowGhost",
     "MirrorQuestClear",
     "GetItemHandleBlue",
     "UseItemHandleBlue",
     "GetItemDoctorOfficeKey",
     "PosterTapFirst",
     "PosterTapSecond",
     "UseItemDriver",
     "PosterOpen",
     "GetItemHammer"},
};

// Some numbers also appear in the first stage's list, because the bag can carry items from one
// part into the next.
const std::vector<int> kSickroomItems = {0, 1, 6, 7, 8, 9, 10, 11, 12, 13, 22, 23};

// The entrance, room 0, is swept here too, with its DoorOpen left untapped since it would end the
// game scene in the middle of a round.
const std::vector<GridView> kEndViews = {
    {8, nullptr},         {8, "ClothesRack"},   {8, "WhiteCoat"},
    {8, "DeskSlide"},     {8, "Roentgen"},      {9, nullptr},
    {9, "MedicineShelf"}, {9, "Sink2"},         {9, "SinkShelf"},
    {10, nullptr},        {10, "BookShelf"},    {10, "Note"},
    {10, "Plate"},        {11, nullptr},        {11, "Safe2"},
    {11, "Tray"},         {11, "Safe2Quest"},   {0, nullptr, "DoorOpen"},
    {0, "GodShelf"},      {0, "GodShelfQuest"},
};

// The office as first entered, half-way (the vinyl cut, one cross in, the photograph in place
// without power, the bracket unbolted, the ladder set up), and everything done but the exit.
const std::vector<std::vector<const char*>> kEndStates = {
    {"SwitchChange", "UseItemDoctorOfficeKey"},
    {"SwitchChange", "UseItemDoctorOfficeKey", "GetItemKnife", "UseItemKnife", "GetItemPhoto",
     "UseItemPhoto", "UseItemCross1_Left", "UseItemSpanner", "ButtonPush", "BookShelfMove",
     "VisitRoom11", "UseItemLadder", "GetItemLiquor"},
    {"SwitchChange",       "UseItemDoctorOfficeKey",
     "GetItemKnife",       "UseItemKnife",
     "GetItemButtonTel",   "GetItemPhoto",
     "GetItemScissors2",   "UseItemScissors2",
     "GetItemButtonGreen", "UseItemPhoto",
     "UseItemCode",        "UseItemBlood",
     "GetItemCross2",      "KeyOpen",
     "SinkDoorOpen",       "GetItemCode",
     "UseItemSpanner",     "PlateRemove",
     "ButtonPush",         "BookShelfMove",
     "GetItemLadder",      "VisitRoom11",
     "GetItemMemoStar",    "GetItemBlood",
     "GetItemDriver",      "SafeQuestClear",
     "GetItemLiquor",      "UseItemLadder",
     "UseItemLiquor",      "GodShelfQuestClear"},
};

const std::vector<int> kEndItems = {0, 1, 15, 16, 17, 19, 20, 21, 22, 25, 26, 27, 28, 29, 30};

class TapGrid : public GameScene {
  protected:
    // Only the store is emptied; the scene keeps running. The selected item lives outside the
    // store and must be cleared by hand, and the bag's pictures are redrawn last, once the slots
    // are empty.
    void ResetStore(const std::vector<const char*>& flags) {
        h.engine().prefs().eraseAll();
        UserData::SetFlag("TutorialFinish", true);
        for (const char* f : flags) UserData::SetFlag(f, true);
        UserData::selectedItem = 0;
        gm->SetItemBagImage();
    }
    // The saved count must match the slots in use, so an item dropped or added on one side only is
    // caught at the tap that did it. A failed ASSERT leaves just this function: Run goes on with
    // the next tap, and the test still counts as failed.
    void Check(const std::string& where) {
        ASSERT_EQ(UserData::GetInt("ItemCount"), Occupied()) << where;
        for (int s = 1; s <= 6; ++s) {
            const int n = UserData::GetItemNumber(s);
            ASSERT_TRUE(n >= 0 && n <= 30) << where << ": slot " << s << " holds " << n;
        }
    }
    void Run(const std::vector<GridView>& views,
             const std::vector<std::vector<const char*>>& states, const std::vector<int>& items);
    // Brings the scene to rest between taps. The animation lock is forced off because a running
    // animation would make the next tap be ignored and leave that object untested.
    void Quiet() {
        gm->HidePopup();
        gm->HideTapText();
        UserData::isAnimation = false;
        h.Step(45);
    }
};

void TapGrid::Run(const std::vector<GridView>& views,
                  const std::vector<std::vector<const char*>>& states,
                  const std::vector<int>& items) {
    Start();
    for (size_t s = 0; s < states.size(); ++s) {
        for (const GridView& v : views) {
            for (int item : items) {
                // Done for every item, not once per state, so that nothing a tap changed in one
                // round reaches the next.
                ResetStore(states[s]);
                // The bag is empty after the reset, so the item lands in slot 1 and the click
                // there selects it. For item 0 both steps are skipped.
                if (item) {
                    ASSERT_TRUE(gm->GetItem(item, false));
                    gm->OnClickItemBag(1);
                }
                UserData::nowRoomNumber = v.room;
                gm->ChangeRoom(v.room);
                h.Step(45);
                if (v.detail) {
                    gm->ShowDetail(v.detail);
                    h.Step(45);
                }
                // Taps are confined to the view under test: the detail if one was opened,
                // otherwise the room.
                rt::Object* container = v.detail ? gm->detail : gm->room;
                rt::Object* view = this->View(container);
                ASSERT_NE(view, nullptr) << v.room << " " << (v.detail ? v.detail : "room");
                std::vector<std::string> names;
                // Names are collected rather than pointers, because a tap can replace the view and
                // destroy its objects. Only what can be hit at the start is listed, parents before
                // their children.
                std::function<void(rt::Object&)> walk = [&](rt::Object& o) {
                    if (rt::PointerSystem::hittable(o)) names.push_back(o.name());
                    for (auto& c : o.children()) walk(*c);
                };
                walk(*view);
                // The state is its index in the table, counted from 0, so "state 2" means
                // everything done.
                const std::string where = "room " + std::to_string(v.room) + " " +
                                          (v.detail ? v.detail : "view") + ", state " +
                                          std::to_string(s) + ", item " + std::to_string(item);
                for (const std::string& name : names) {
                    if (v.skip && name == v.skip) continue;
                    // Looked up again before each tap: an earlier tap may have rebuilt the view,
                    // removed the object or hidden it, and such names are passed over. The view's
                    // root is compared by name first, since the walk lists it as well.
                    rt::Object* now = this->View(container);
                    rt::Object* target =
                        now ? (now->name() == name ? now : now->findDeep(name)) : nullptr;
                    if (!target || !rt::PointerSystem::hittable(*target)) continue;
                    h.Tap(*target);
                    h.Step(25);
                    // Checked twice: here while popups and animations may still be running, and
                    // again below once they have settled, so a late change to the bag is caught
                    // too.
                    Check(where + ", after " + name);
                    // A tap that changes rooms fades the screen, and the fade needs longer than
                    // the 25 frames already stepped.
                    if (BlackOutController::isBlackOuting) h.Step(40);
                    Quiet();
                    Check(where + ", settled after " + name);
                }
                // Closes whatever detail is still open, including one that a tap in the room view
                // opened, so the next round starts from the room.
                if (UserData::isDetail) {
                    gm->HideDetail();
                    h.Step(45);
                }
            }
        }
    }
}

TEST_F(TapGrid, EveryObjectEveryStateEveryItem) {
    Run(kFirstStageViews, kFirstStageStates, kFirstStageItems);
}

// 16 views, 3 states and 12 items make 576 rounds.
TEST_F(TapGrid, SickroomEveryObjectEveryStateEveryItem) {
    Run(kSickroomViews, kSickroomStates, kSickroomItems);
}

// The largest sweep: 20 views, 3 states and 15 items make 900 rounds.
TEST_F(TapGrid, OfficeHiddenRoomAndEntranceEveryObjectEveryStateEveryItem) {
    Run(kEndViews, kEndStates, kEndItems);
}

}  // namespace
}  // namespace game::test
