// An English player reads no Japanese in the views of the first stage: the words drawn on
// signs, plates, notices and the calendar come from the UI text table in the device language.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/Initializer.h"
#include "runtime/Label.h"
#include "tests/support/JapaneseText.h"
#include "tests/unit/game/GameSceneFixture.h"

namespace game::test {
namespace {

void CollectShownLabels(rt::Object& o, std::vector<const rt::Label*>& out) {
    if (!o.activeInHierarchy()) return;
    if (auto* l = o.getComponent<rt::Label>()) out.push_back(l);
    for (auto& c : o.children()) CollectShownLabels(*c, out);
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

TEST(EnglishViews, NoShownLabelOfTheFirstStageIsJapanese) {
    GameHarness h({}, "English");
    UserData::SetFlag("TutorialFinish", true);
    // Lit and opened, so that every label of the stage is on screen somewhere.
    for (const char* f : {"SwitchChange", "UseItemScissors", "UseItemPliers"})
        UserData::SetFlag(f, true);
    h.Boot("GameScene");
    h.Step(40);
    GameManager* gm = GameManager::Find(&h.engine());
    ASSERT_NE(gm, nullptr);
    ASSERT_FALSE(Initializer::IsJapanese());
    auto check = [&](const std::string& where) {
        std::vector<const rt::Label*> labels;
        CollectShownLabels(h.engine().world(), labels);
        for (const rt::Label* l : labels) {
            EXPECT_FALSE(HasJapanese(l->text))
                << where << ", label " << l->object().path() << ": " << l->text;
        }
    };
    for (int n = 0; n <= 4; ++n) {
        UserData::nowRoomNumber = n;
        gm->ChangeRoom(n);
        h.Step(60);
        check("room " + std::to_string(n));
        for (const std::string& d : DetailsOf(n)) {
            gm->ShowDetail(d);
            h.Step(60);
            check("room " + std::to_string(n) + ", detail " + d);
            UserData::isDetail = true;
            gm->HideDetail();
            h.Step(60);
        }
    }
}

}  // namespace
}  // namespace game::test
