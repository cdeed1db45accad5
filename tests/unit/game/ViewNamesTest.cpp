// Every room and detail template of the game scene carries every object name its controller
// looks up: each view is opened in each state its flags can give, and no lookup may miss.
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/unit/game/GameSceneFixture.h"

namespace game::test {
namespace {

// One view to open: the room number and the name that decides between ChangeRoom and ShowDetail.
struct ViewCase {
    int room;
    std::string name;  // "Room" for the room view, else the detail name
};

// Builds the list from the template files on disk, so a new template is covered without an edit
// here. In folder Room3, the stem "Room3" gives {3, "Room"} and "Detail_Memo" gives {3, "Memo"}.
// Stems of another form are left out. The order within a folder is whatever the file system
// returns.
std::vector<ViewCase> views() {
    std::vector<ViewCase> out;
    const std::filesystem::path root = std::filesystem::path(MW_TEST_ASSETS) / "Prefabs";
    for (int n = 0; n <= 11; ++n) {
        const auto dir = root / ("Room" + std::to_string(n));
        // directory_iterator throws on a missing folder, so a number without one has to be skipped
        // first.
        if (!std::filesystem::exists(dir)) continue;
        for (auto& e : std::filesystem::directory_iterator(dir)) {
            const std::string stem = e.path().stem().string();
            if (stem == "Room" + std::to_string(n))
                out.push_back({n, "Room"});
            else if (stem.rfind("Detail_", 0) == 0)
                out.push_back({n, stem.substr(7)});
        }
    }
    return out;
}

// Flags of the content that change what the views look up.
const char* const kFlags[] = {"GetItemHandLight",
                              "GetItemButtonTel",
                              "OnClickGhost",
                              "BatteryLidOpen",
                              "UseItemBattery",
                              "UseItemButtonTel",
                              "TelQuestClear",
                              "GetItemButtonRed",
                              "Room2GhostAnimationEnd",
                              "WaterTankOpen",
                              "RightBoxQuestClear",
                              "GetItemSpanner",
                              "GetItemPliers",
                              "UseItemSafeKey",
                              "UseItemBar",
                              "CushionMove",
                              "GetItemSafeKey",
                              "UseItemPliers",
                              "UseItemScissors",
                              "GetItemLiquor",
                              "GetItemScissors",
                              "MedicineBoxKeyQuestClear",
                              "GetItemBattery",
                              "UseItemButtonRed",
                              "UseItemButtonGreen",
                              "UseItemHandLight",
                              "SwitchChange",
                              "UseItemDoctorOfficeKey",
                              "UseItemLadder",
                              "GodShelfQuestClear",
                              "UseItemLiquor",
                              "BossCatMoveEndR5",
                              "DeskQuestClear",
                              "GetItemButtonLight",
                              "UseItemButtonLight",
                              "PosterTapFirst",
                              "PosterTapSecond",
                              "UseItemDriver",
                              "PosterOpen",
                              "GetItemHammer",
                              "GetItemClockNeedleLong",
                              "GetItemBar",
                              "UseItemHandleRed",
                              "GetItemGloves",
                              "UseItemHandleBlue",
                              "GetItemDoctorOfficeKey",
                              "UseItemClockNeedleLong",
                              "ClockQuestClear",
                              "GetItemHandleRed",
                              "UseItemSyringe",
                              "GetItemSyringe",
                              "Room7ShowGhost",
                              "MirrorQuestClear",
                              "GetItemHandleBlue"};

// Opens the whole list twice, first with the listed flags off and then with them on, and reads the
// log after each view. A failed lookup shows up as a log entry containing ": no object ". The
// checks are EXPECTs, so one run reports the misses of all views instead of stopping at the first.
TEST_F(GameScene, EveryViewFindsTheObjectsItsControllerNames) {
    Start();
    const auto all = views();
    // Without this, an asset path with no templates would leave the loops empty and the test would
    // pass having checked nothing.
    ASSERT_FALSE(all.empty());
    for (bool flagsSet : {false, true}) {
        // Set before any view opens, so that each view is built with the flags of this pass
        // already in place. A flag missing from the list keeps the value it had.
        for (const char* f : kFlags) UserData::SetFlag(f, flagsSet);
        for (auto& v : all) {
            // Emptied for each view, so that an entry found below belongs to the view named in the
            // failure message.
            h.engine().log().clear();
            // ShowDetail gets only a name, and a detail may come before its room's own view in the
            // list, so the room number must be set here for both kinds.
            UserData::nowRoomNumber = v.room;
            // Keeps an animation begun by the previous view from carrying its busy state into this
            // one.
            UserData::isAnimation = false;
            if (v.name == "Room") {
                gm->ChangeRoom(v.room);
            } else {
                gm->ShowDetail(v.name);
            }
            // Lookups can also happen in the frames after opening, so some frames pass before the
            // log is read.
            h.Step(40);
            for (auto& entry : h.engine().log().entries()) {
                EXPECT_EQ(entry.text.find(": no object "), std::string::npos)
                    << "room " << v.room << " " << v.name << (flagsSet ? " (flags set)" : "")
                    << ": " << entry.text;
                EXPECT_NE(entry.level, rt::Log::Error)
                    << "room " << v.room << " " << v.name << ": " << entry.text;
            }
            if (v.name != "Room") {
                // Set by hand before HideDetail, as in the other tests that close a detail. The
                // frames after it let the closing finish before the next view opens.
                UserData::isDetail = true;
                gm->HideDetail();
                h.Step(40);
            }
        }
    }
}

}  // namespace
}  // namespace game::test
