// The room table and what the game scene does with it: names in the player's language, arrows,
// the room graph, and what a room change leaves behind.
#include "game/RoomSetting.h"

#include <gtest/gtest.h>

#include <string>

#include "core/Initializer.h"
#include "data/TsvTable.h"
#include "runtime/Label.h"
#include "tests/unit/game/GameSceneFixture.h"

namespace game::test {
namespace {

// Looks at bytes, not decoded characters. For "玄関" the first byte is 0xE7, inside the ideograph
// range, so the answer is true at once; plain ASCII never reaches 0xE3. The bound is written i + 2
// < size because size is unsigned: size - 2 would wrap round on an empty string.
bool HasJapanese(const std::string& s) {
    // Hiragana, katakana, CJK ideographs and full-width forms all start with these UTF-8 leads.
    for (std::size_t i = 0; i + 2 < s.size(); ++i) {
        const auto b0 = static_cast<unsigned char>(s[i]);
        const auto b1 = static_cast<unsigned char>(s[i + 1]);
        if (b0 == 0xE3 && b1 >= 0x81 && b1 <= 0x83) return true;    // kana
        if (b0 >= 0xE4 && b0 <= 0xE9) return true;                  // ideographs
        if (b0 == 0xEF && (b1 == 0xBC || b1 == 0xBD)) return true;  // full-width forms
    }
    return false;
}

// An inactive object ends the descent, since nothing below it can be shown either. The pointers
// belong to the live scene, so the list has to be collected anew after each room change.
void CollectShownLabels(rt::Object& o, std::vector<const rt::Label*>& out) {
    if (!o.activeInHierarchy()) return;
    if (auto* l = o.getComponent<rt::Label>()) out.push_back(l);
    for (auto& c : o.children()) CollectShownLabels(*c, out);
}

// A parse problem is reported first and leaves the room table empty; Load runs only on text that
// parsed. Rows that Load accepted are returned even when it reports a problem, which the
// malformed-row cases rely on.
RoomSetting LoadText(const std::string& text, std::optional<std::string>& problem) {
    TsvTable t;
    problem = TsvTable::Parse(text, t);
    RoomSetting rooms;
    if (!problem) problem = rooms.Load(t);
    return rooms;
}

TEST(RoomSetting, ShippedTableAgreesWithItsArrowCodes) {
    GameHarness h;
    TsvTable t;
    // The result is a problem, not a success flag, so false is the good outcome.
    ASSERT_FALSE(TsvTable::Load("data/rooms.tsv", t));
    RoomSetting rooms;
    ASSERT_EQ(rooms.Load(t), std::nullopt);
    ASSERT_EQ(rooms.Count(), 12);
    for (int n = 0; n < 12; ++n) {
        const RoomSettingBase* r = rooms.Get(n);
        ASSERT_NE(r, nullptr) << "room " << n;
        const std::string& a = r->arrow;
        // The codes combine L, R and B for left, right and down, and A stands for all three. With
        // "BL", left and down must be room numbers of 0 or more, while right must be negative, the
        // mark for no neighbour.
        const bool left = a == "L" || a == "LR" || a == "BL" || a == "A";
        const bool right = a == "R" || a == "LR" || a == "BR" || a == "A";
        const bool down = a == "B" || a == "BL" || a == "BR" || a == "A";
        // An arrow the room shows must lead somewhere, and a way out must have its arrow.
        EXPECT_EQ(left, r->left >= 0) << "room " << n << " left";
        EXPECT_EQ(right, r->right >= 0) << "room " << n << " right";
        EXPECT_EQ(down, r->down >= 0) << "room " << n << " down";
        // Negative neighbours are skipped here; the arrow checks above have already settled
        // whether they may be negative.
        for (int to : {r->left, r->right, r->down}) {
            if (to >= 0) {
                EXPECT_NE(rooms.Get(to), nullptr) << "room " << n << " leads to " << to;
            }
        }
        for (int to : r->doors) {
            EXPECT_NE(rooms.Get(to), nullptr) << "door of room " << n;
        }
        EXPECT_FALSE(r->roomName.empty());
        EXPECT_FALSE(r->roomName_en.empty());
        EXPECT_FALSE(HasJapanese(r->roomName_en)) << r->roomName_en;
    }
}

TEST(RoomSetting, MalformedRowsAreNamedAndLeftOut) {
    const std::string head = "roomNumber\troomName\troomName_en\tarrow\tleft\tright\tdown\tdoors\n";
    struct Case {
        const char* row;
        const char* why;
    };
    // Each row has exactly one fault and otherwise reads like a good one. The last repeats room 0,
    // which the good row has already defined.
    const Case cases[] = {
        {"x\t名\tName\tR\t-1\t1\t-1\t", "room number not a number"},
        {"-3\t名\tName\tR\t-1\t1\t-1\t", "negative room number"},
        {"1\t名\tName\tR\t-1\tone\t-1\t", "neighbour not a number"},
        {"1\t名\tName\tR\t-1\t1\t-1\t4 x", "door not a number"},
        {"0\t名\tName\tR\t-1\t1\t-1\t", "room given twice"},
    };
    for (const Case& c : cases) {
        std::optional<std::string> problem;
        RoomSetting rooms =
            LoadText(head + "0\t玄関\tEntrance\tR\t-1\t1\t-1\t\n" + c.row + "\n", problem);
        ASSERT_TRUE(problem.has_value()) << c.why;
        EXPECT_NE(problem->find("data/rooms.tsv:3"), std::string::npos) << *problem;
        EXPECT_EQ(rooms.Count(), 1) << c.why << ": the good row stays";
        // For the repeated room this also shows that the first row wins: the second one would have
        // given "Name".
        EXPECT_EQ(rooms.RoomName(0, false), "Entrance");
    }
}

TEST(RoomNames, EveryShownLabelOfEveryRoomIsEnglishUnderEnglish) {
    GameHarness h({}, "English");
    UserData::SetFlag("TutorialFinish", true);
    h.Boot("GameScene");
    h.Step(40);
    GameManager* gm = GameManager::Find(&h.engine());
    ASSERT_NE(gm, nullptr);
    // Makes sure the language really took hold before any label is judged by it.
    ASSERT_FALSE(Initializer::IsJapanese());
    for (int n = 0; n < 12; ++n) {
        // The path repeats the number, as in Prefabs/Room3/Room3.json.
        if (!h.engine().resources().exists("Prefabs/Room" + std::to_string(n) + "/Room" +
                                           std::to_string(n) + ".json"))
            continue;  // a room still to be built
        UserData::nowRoomNumber = n;
        gm->ChangeRoom(n);
        h.Step(60);
        std::vector<const rt::Label*> labels;
        // Collects from the whole world, so the interface around the room is checked along with
        // the room's own labels.
        CollectShownLabels(h.engine().world(), labels);
        ASSERT_FALSE(labels.empty());
        for (const rt::Label* l : labels) {
            EXPECT_FALSE(HasJapanese(l->text))
                << "room " << n << ", label " << l->object().name() << ": " << l->text;
        }
        // The false asks for the English name. Comparing with the table catches a name left over
        // from the previous room, which would be English as well and pass the check above.
        EXPECT_EQ(gm->roomNameTM->text, gm->roomSetting.RoomName(n, false));
    }
}

TEST_F(GameScene, LeavingARoomClosesItsText) {
    Start();
    rt::Object* window = View(gm->room)->find("WindowCollider");
    ASSERT_NE(window, nullptr);
    h.Tap(*window);
    h.Step();
    ASSERT_TRUE(Shown("TextArea"));
    // Leaves through the real arrow rather than by calling ChangeRoom, with the text still open.
    TapUi("RightButton");
    h.Step(45);
    ASSERT_EQ(UserData::nowRoomNumber, 2);
    EXPECT_FALSE(Shown("TextArea")) << "the reception's line stayed over the corridor";
}

TEST_F(GameScene, AFreshProcessBackFromTheHintSceneStartsWhereAFreshGameWould) {
    // What a quit in the hint scene leaves: the flag set, and a process that never showed a room.
    UserData::SetFlag("IsHint", true);
    // Room 0 stands for a process that has shown no room yet. It is set before Start, so that the
    // scene boots with the hint flag up and no real room to return to.
    UserData::nowRoomNumber = 0;
    Start();
    EXPECT_EQ(UserData::nowRoomNumber, 1);
    EXPECT_EQ(View(gm->room)->name(), "Room1(Clone)");
    // The flag must be used up by this start, or the next one would again be taken for a return
    // from the hint scene.
    EXPECT_FALSE(UserData::GetFlag("IsHint"));
}

}  // namespace
}  // namespace game::test
