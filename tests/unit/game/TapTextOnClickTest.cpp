// The things of the first stage that answer a tap with a line and nothing else.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "game/TapTextOnClick.h"
#include "game/TapTextSetting.h"
#include "runtime/Label.h"
#include "tests/unit/game/GameSceneFixture.h"

namespace game::test {
namespace {

void CollectTapTexts(rt::Object& o, std::vector<rt::Object*>& out) {
    if (!o.activeInHierarchy()) return;
    if (o.getComponent<TapTextOnClick>()) out.push_back(&o);
    for (auto& c : o.children()) CollectTapTexts(*c, out);
}

bool Shown(GameManager* gm, const std::string& name) {
    rt::Object* o = gm->GO[name];
    return o && o->activeInHierarchy();
}

// The details of room `n`, by their template files ("Prefabs/Room3/Detail_Memo" → "Memo").
std::vector<std::string> DetailsOf(int n) {
    std::vector<std::string> out;
    const auto dir = std::filesystem::path(MW_TEST_ASSETS) / ("Prefabs/Room" + std::to_string(n));
    for (auto& e : std::filesystem::directory_iterator(dir)) {
        const std::string stem = e.path().stem().string();
        if (stem.rfind("Detail_", 0) == 0) out.push_back(stem.substr(7));
    }
    return out;
}

// Taps each object through the real pointer path and expects the line of its own id in the
// language of the device.
void TapEach(GameHarness& h, GameManager* gm, const std::vector<rt::Object*>& targets,
             bool japanese, const std::string& where) {
    for (rt::Object* t : targets) {
        const std::string& id = t->getComponent<TapTextOnClick>()->id;
        const auto& table = japanese ? gm->tapTextSetting->tapTextSetting
                                     : gm->tapTextSetting->tapTextSetting_Overseas;
        ASSERT_TRUE(table.count(id)) << where << ": no line " << id;
        const std::string line = table.at(id).text;
        EXPECT_FALSE(line.empty()) << id;
        if (japanese) {
            EXPECT_EQ(line.substr(line.size() - 6), "にゃ") << id << ": the cat's voice";
        }
        gm->HideTapText();
        h.Step(70);  // past the guards of the previous tap
        h.Tap(*t);
        h.Step();
        ASSERT_TRUE(Shown(gm, "TextArea")) << where << ": " << t->name();
        EXPECT_EQ(gm->normalTapTM->text, line) << t->name() << " is covered by another target";
    }
}

struct Stage {
    int room;
    std::vector<const char*> flags;  // set before entering, to show the room as the player sees it
};

// Every such object of the first stage's rooms and details, in the rooms as the player finds them.
void TapEveryLineOf(const std::string& language) {
    GameHarness h({}, language);
    UserData::SetFlag("TutorialFinish", true);
    h.Boot("GameScene");
    h.Step(40);
    GameManager* gm = GameManager::Find(&h.engine());
    ASSERT_NE(gm, nullptr);
    const bool japanese = language == "Japanese";
    const std::vector<Stage> stages = {{0, {}}, {1, {}}, {2, {}}, {3, {}}, {4, {"SwitchChange"}}};
    for (const Stage& s : stages) {
        for (const char* f : s.flags) UserData::SetFlag(f, true);
        UserData::nowRoomNumber = s.room;
        gm->ChangeRoom(s.room);
        h.Step(60);
        std::vector<rt::Object*> targets;
        CollectTapTexts(*gm->room, targets);
        EXPECT_FALSE(targets.empty()) << "room " << s.room;
        TapEach(h, gm, targets, japanese, "room " + std::to_string(s.room));
        for (const std::string& d : DetailsOf(s.room)) {
            gm->ShowDetail(d);
            h.Step(60);
            targets.clear();
            CollectTapTexts(*gm->detail, targets);
            TapEach(h, gm, targets, japanese, "detail " + d);
            UserData::isDetail = true;
            gm->HideDetail();
            h.Step(60);
        }
    }
}

TEST(TapTextOnClick, EveryObjectShowsItsLineInJapanese) {
    TapEveryLineOf("Japanese");
}

TEST(TapTextOnClick, EveryObjectShowsItsLineInEnglish) {
    TapEveryLineOf("English");
}

class TapTextObjects : public GameScene {
  protected:
    void SetUp() override { Start(); }
    rt::Object* InRoom(const std::string& n) { return View(gm->room)->findDeep(n); }
};

TEST_F(TapTextObjects, ASecondTapWithinASecondIsRefusedAsOnEveryTarget) {
    rt::Object* clock = InRoom("ClockCollider");
    ASSERT_NE(clock, nullptr);
    h.Step(30);
    h.Tap(*clock);
    h.Step();
    ASSERT_TRUE(Shown("TextArea"));
    gm->HideTapText();
    h.Step(10);
    h.Tap(*clock);
    h.Step();
    EXPECT_FALSE(Shown("TextArea"));
}

TEST_F(TapTextObjects, TheDarkPassageKeepsItsThingsUnderTheDarkness) {
    UserData::nowRoomNumber = 4;
    gm->ChangeRoom(4);
    h.Step(60);
    rt::Object* bin = InRoom("BinCollider");
    ASSERT_NE(bin, nullptr);
    h.Tap(*bin);
    h.Step();
    EXPECT_EQ(gm->normalTapTM->text, "真っ暗で何も見えないにゃ");
}

}  // namespace
}  // namespace game::test
