// The props of the director's office and the hidden room that answer a tap with a line of the
// cat's and nothing else: each says its own line in both languages, none of them lies over a
// real tap target, and the ones that share the room with an animation wait for it.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "game/TapTextOnClick.h"
#include "game/TapTextSetting.h"
#include "runtime/Label.h"
#include "runtime/PointerSystem.h"
#include "tests/unit/game/GameSceneFixture.h"

namespace game::test {
namespace {

// Props whose tap the room's controller registers itself (so that it can wait for the room's
// animation) rather than through a `TapTextOnClick` component.
struct ControllerProp {
    int room;
    const char* name;
    const char* id;
};
const std::vector<ControllerProp> kControllerProps = {
    {8, "StatueCollider", "OnClickStatue"},   {10, "DiplomaCollider", "OnClickDiplomaR10"},
    {10, "LampCollider", "OnClickLampR10"},   {10, "PictureCollider", "OnClickPictureR10"},
    {10, "PlantCollider", "OnClickPlantR10"},
};

struct PropView {
    int room;
    const char* detail;  // nullptr: the room view
    std::vector<const char*> flags;
    size_t props;  // the props that answer in this view and state
};

const std::vector<const char*> kOffice = {"SwitchChange", "UseItemDoctorOfficeKey"};

std::vector<const char*> With(std::vector<const char*> more) {
    std::vector<const char*> all = kOffice;
    all.insert(all.end(), more.begin(), more.end());
    return all;
}

// The rooms as first entered and, where the props change with the state, afterwards.
const std::vector<PropView> kViews = {
    {8, nullptr, With({}), 3},
    {8, nullptr, With({"UseItemPhoto", "UseItemCode"}), 3},
    {8, "WhiteCoat", With({}), 1},
    {8, "WhiteCoat", With({"UseItemScissors2", "GetItemButtonGreen"}), 1},
    {9, nullptr, With({}), 2},
    {9, nullptr, With({"UseItemKnife", "KeyOpen", "SinkDoorOpen"}), 2},
    {9, "MedicineShelf", With({"UseItemKnife"}), 6},
    {9, "MedicineShelf",
     With({"UseItemKnife", "GetItemButtonTel", "GetItemPhoto", "GetItemScissors2"}), 6},
    {10, nullptr, With({}), 4},
    {10, nullptr, With({"ButtonPush", "BookShelfMove"}), 2},
    {10, "BookShelf", With({}), 1},
    {11, nullptr, With({"ButtonPush", "BookShelfMove"}), 6},
    {11, "Tray", With({"ButtonPush", "BookShelfMove"}), 6},
    {11, "Tray", With({"ButtonPush", "BookShelfMove", "GetItemDriver"}), 6},
};

std::string Where(const PropView& v) {
    return "room " + std::to_string(v.room) + (v.detail ? std::string(" ") + v.detail : "");
}

class LateRoomProps {
  public:
    explicit LateRoomProps(const std::string& language) : h({}, language) {
        UserData::SetFlag("TutorialFinish", true);
        h.Boot("GameScene");
        h.Step(40);
        gm = GameManager::Find(&h.engine());
        japanese = language == "Japanese";
    }

    // Shows the view with a fresh store holding `flags`; the shown view, or nullptr.
    rt::Object* Show(const PropView& v) {
        gm->HideTapText();
        if (UserData::isDetail) {
            gm->HideDetail();
            h.Step(45);
        }
        h.engine().prefs().eraseAll();
        UserData::SetFlag("TutorialFinish", true);
        // The bust has turned once already: its turn is looked at on its own below.
        UserData::SetFlag("StatueHeadMove", true);
        for (const char* f : v.flags) UserData::SetFlag(f, true);
        UserData::nowRoomNumber = v.room;
        gm->ChangeRoom(v.room);
        h.Step(45);
        if (v.room == 8) h.Step(120);  // past the bust's turn
        if (v.detail) {
            gm->ShowDetail(v.detail);
            h.Step(45);
        }
        return ViewIn(v.detail ? gm->detail : gm->room);
    }

    static rt::Object* ViewIn(rt::Object* container) {
        for (auto& c : container->children()) {
            if (!c->destroyPending()) return c.get();
        }
        return nullptr;
    }

    // The line a prop is meant to say; "" when the object is no prop.
    static std::string PropId(int room, const rt::Object& o) {
        if (auto* t = o.getComponent<TapTextOnClick>()) return t->id;
        for (const ControllerProp& p : kControllerProps) {
            if (p.room == room && o.name() == p.name) return p.id;
        }
        return "";
    }

    static void Walk(rt::Object& o, const std::function<void(rt::Object&)>& fn) {
        if (!o.activeInHierarchy()) return;
        fn(o);
        for (auto& c : o.children()) Walk(*c, fn);
    }

    const TapTextSettingBase* Line(const std::string& id) const {
        const auto& table = japanese ? gm->tapTextSetting->tapTextSetting
                                     : gm->tapTextSetting->tapTextSetting_Overseas;
        auto it = table.find(id);
        return it == table.end() ? nullptr : &it->second;
    }

    bool BoxShown() {
        rt::Object* o = gm->GO["TextArea"];
        return o && o->activeInHierarchy();
    }

    GameHarness h;
    GameManager* gm = nullptr;
    bool japanese = true;
};

// Taps every prop of every view through the real pointer path: its own line shows, in the
// device's language, and not another target's effect.
void EveryPropSaysItsLine(const std::string& language) {
    LateRoomProps t(language);
    ASSERT_NE(t.gm, nullptr);
    for (const PropView& v : kViews) {
        rt::Object* view = t.Show(v);
        ASSERT_NE(view, nullptr) << Where(v);
        std::vector<rt::Object*> props;
        LateRoomProps::Walk(*view, [&](rt::Object& o) {
            if (!LateRoomProps::PropId(v.room, o).empty() && rt::PointerSystem::hittable(o))
                props.push_back(&o);
        });
        EXPECT_EQ(props.size(), v.props) << Where(v);
        for (rt::Object* p : props) {
            const std::string id = LateRoomProps::PropId(v.room, *p);
            const TapTextSettingBase* line = t.Line(id);
            ASSERT_NE(line, nullptr) << Where(v) << ": " << p->name() << " names " << id;
            ASSERT_FALSE(line->text.empty()) << id;
            EXPECT_EQ(line->se, "") << id << ": a remark plays no sound";
            t.gm->HideTapText();
            t.h.Step(70);  // past the guards of the previous tap
            t.h.Tap(*p);
            t.h.Step();
            ASSERT_TRUE(t.BoxShown()) << Where(v) << ": " << p->name() << " says nothing";
            EXPECT_EQ(t.gm->normalTapTM->text, line->text)
                << Where(v) << ": " << p->name() << " is covered by another target";
            EXPECT_FALSE(UserData::isDetail && !v.detail) << p->name() << " opened a detail";
        }
    }
}

TEST(LateRoomProps, EveryPropSaysItsLineInJapanese) {
    EveryPropSaysItsLine("Japanese");
}

TEST(LateRoomProps, EveryPropSaysItsLineInEnglish) {
    EveryPropSaysItsLine("English");
}

// Every prop's id has a line in both tables, whichever view it sits in.
TEST(LateRoomProps, EveryIdHasALineInBothLanguages) {
    LateRoomProps t("Japanese");
    ASSERT_NE(t.gm, nullptr);
    const auto& ja = t.gm->tapTextSetting->tapTextSetting;
    const auto& en = t.gm->tapTextSetting->tapTextSetting_Overseas;
    std::set<std::string> ids;
    for (const ControllerProp& p : kControllerProps) ids.insert(p.id);
    for (const PropView& v : kViews) {
        rt::Object* view = t.Show(v);
        ASSERT_NE(view, nullptr) << Where(v);
        LateRoomProps::Walk(*view, [&](rt::Object& o) {
            if (auto* c = o.getComponent<TapTextOnClick>()) ids.insert(c->id);
        });
    }
    for (const std::string& id : ids) {
        ASSERT_TRUE(ja.count(id)) << id;
        ASSERT_TRUE(en.count(id)) << id;
        EXPECT_FALSE(ja.at(id).text.empty()) << id;
        EXPECT_FALSE(en.at(id).text.empty()) << id;
        EXPECT_NE(ja.at(id).text, en.at(id).text) << id << ": the English line is a translation";
    }
}

// Where the driver and a finger tap a real target (the centre of its hit area) no prop answers
// instead.
TEST(LateRoomProps, NoPropLiesOverARealTarget) {
    LateRoomProps t("Japanese");
    ASSERT_NE(t.gm, nullptr);
    for (const PropView& v : kViews) {
        rt::Object* view = t.Show(v);
        ASSERT_NE(view, nullptr) << Where(v);
        LateRoomProps::Walk(*view, [&](rt::Object& o) {
            if (!rt::PointerSystem::hittable(o) || !LateRoomProps::PropId(v.room, o).empty())
                return;
            auto r = rt::PointerSystem::worldHitRect(o);
            if (!r) return;
            rt::Object* hit = rt::PointerSystem::hitTest(r->center(), t.h.engine().world());
            ASSERT_NE(hit, nullptr) << o.name();
            EXPECT_EQ(LateRoomProps::PropId(v.room, *hit), "")
                << Where(v) << ": " << hit->name() << " covers " << o.name();
        });
    }
}

class LateRoomPropsTiming : public GameScene {
  protected:
    void SetUp() override {
        Start();
        for (const char* f : kOffice) UserData::SetFlag(f, true);
    }
    rt::Object* InRoom(const std::string& n) { return View(gm->room)->findDeep(n); }
};

TEST_F(LateRoomPropsTiming, TheBustAnswersOnlyOnceItHasTurned) {
    UserData::nowRoomNumber = 8;
    gm->ChangeRoom(8);
    h.Step(40);
    ASSERT_TRUE(UserData::isAnimation) << "the head turns";
    rt::Object* bust = InRoom("StatueCollider");
    ASSERT_NE(bust, nullptr);
    h.Tap(*bust);
    h.Step();
    EXPECT_FALSE(Shown("TextArea")) << "a tap during the turn is not taken";
    h.Step(120);
    ASSERT_FALSE(UserData::isAnimation);
    h.Tap(*bust);
    h.Step();
    ASSERT_TRUE(Shown("TextArea"));
    EXPECT_EQ(gm->normalTapTM->text, gm->tapTextSetting->tapTextSetting.at("OnClickStatue").text);
}

TEST_F(LateRoomPropsTiming, TheSlidingShelfSilencesTheRoomAndCoversThePictureAndPlant) {
    UserData::SetFlag("ButtonPush", true);
    UserData::nowRoomNumber = 10;
    gm->ChangeRoom(10);
    h.Step(40);
    ASSERT_TRUE(UserData::isAnimation) << "the shelf slides";
    gm->HideTapText();
    h.Step();
    rt::Object* lamp = InRoom("LampCollider");
    ASSERT_NE(lamp, nullptr);
    h.Tap(*lamp);
    h.Step();
    EXPECT_FALSE(Shown("TextArea")) << "a prop waits for the slide";
    h.Step(200);
    ASSERT_TRUE(UserData::GetFlag("BookShelfMove"));
    EXPECT_FALSE(InRoom("PictureCollider")->activeInHierarchy()) << "behind the moved shelf";
    EXPECT_FALSE(InRoom("PlantCollider")->activeInHierarchy()) << "behind the moved shelf";
    h.Tap(*lamp);
    h.Step();
    ASSERT_TRUE(Shown("TextArea"));
    EXPECT_EQ(gm->normalTapTM->text, gm->tapTextSetting->tapTextSetting.at("OnClickLampR10").text);
}

}  // namespace
}  // namespace game::test
