// The short line over the game: screenshots saved, saving failing and working again.
#include "app/ScreenNotice.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "core/Initializer.h"
#include "runtime/Label.h"
#include "tests/support/GameHarness.h"

namespace game::test {
namespace {

// An empty string stands for both a missing text object and one hidden by an inactive parent, so a
// check for "" passes in either case.
std::string Shown(rt::Engine& engine) {
    rt::Object* text = engine.world().find("ScreenNotice/Strip/Text");
    if (!text || !text->activeInHierarchy()) return "";
    return text->getComponent<rt::Label>()->text;
}

TEST(ScreenNotice, TellsInThePlayersLanguageAndGoesAway) {
    struct Case {
        const char* language;
        const char* saved;
        const char* failing;
        const char* works;
    };
    const Case cases[] = {
        {"Japanese", "スクリーンショットを保存しました", "データを保存できません",
         "データを保存できるようになりました"},
        {"English", "Screenshot saved", "Progress cannot be saved right now",
         "Progress is being saved again"},
    };
    for (const Case& c : cases) {
        GameHarness h;
        // Set before the notice is created, so the notice never exists under another case's
        // language.
        Initializer::language = c.language;
        ScreenNotice* notice = ScreenNotice::Create(h.engine());
        h.Step();
        EXPECT_EQ(Shown(h.engine()), "");

        notice->Show("Notice.ScreenshotSaved");
        h.Step();
        EXPECT_EQ(Shown(h.engine()), c.saved);
        // One frame past the line's time, counted at 60 frames a second.
        h.Step(static_cast<int>(ScreenNotice::kSeconds * 60) + 1);
        EXPECT_EQ(Shown(h.engine()), "");

        // Saving fails: the notice stays up for as long as it does, a screenshot's line
        // included, and the recovery is said briefly.
        const std::string blocker = h.saveDir() + "/save.dat.tmp";
        // A directory standing at the temporary file's path keeps the store from opening it as a
        // file, so the save fails until the directory is removed.
        std::filesystem::create_directories(blocker);
        h.engine().prefs().set("GetItemSpanner", 1);
        h.Step(2);
        // rfind from position 0 is a prefix test: text may follow the failure line, but an empty
        // line gives npos and fails.
        EXPECT_EQ(Shown(h.engine()).rfind(c.failing, 0), 0u) << Shown(h.engine());
        notice->Show("Notice.ScreenshotSaved");
        h.Step(static_cast<int>(ScreenNotice::kSeconds * 60) + 1);
        EXPECT_EQ(Shown(h.engine()).rfind(c.failing, 0), 0u) << "still failing";
        std::filesystem::remove(blocker);
        // Recovery waits for the store's next retry, so the loop runs up to one frame past
        // kLastRetry seconds and stops as soon as saving works.
        for (int f = 0; f < rt::PrefsStore::kLastRetry * 60 + 1 && h.engine().prefs().saveFailing();
             ++f)
            h.Step();
        ASSERT_FALSE(h.engine().prefs().saveFailing());
        h.Step();
        EXPECT_EQ(Shown(h.engine()), c.works);
        h.Step(static_cast<int>(ScreenNotice::kSeconds * 60) + 1);
        EXPECT_EQ(Shown(h.engine()), "");
    }
}

TEST(ScreenNotice, IsDrawnAboveTheBlackOutAndSurvivesSceneChanges) {
    GameHarness h;
    h.AddOverlay();
    ScreenNotice::Create(h.engine());
    h.Boot("TitleScene");
    rt::Object* root = h.engine().world().find("ScreenNotice");
    rt::Object* overlay = h.engine().world().find("BlackOut");
    // The notice was created before the boot, so finding it here shows that loading the scene did
    // not destroy it.
    ASSERT_NE(root, nullptr);
    ASSERT_NE(overlay, nullptr);
    EXPECT_GT(root->sortOrder(), overlay->sortOrder());
}

}  // namespace
}  // namespace game::test
