// Small print: every text a player reads is at least as large as the body of the tap texts.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "runtime/Engine.h"
#include "runtime/Label.h"
#include "tests/support/GameHarness.h"

namespace game::test {
namespace {

struct Shown {
    std::string where;
    float size;  // drawn size in design pixels: font size times the scales above the label
};

void CollectLabels(const rt::Object& o, float scale, const std::string& where,
                   std::vector<Shown>& out) {
    scale *= std::min(o.transform().scale.x, o.transform().scale.y);
    const std::string path = where + "/" + o.name();
    if (const auto* l = o.getComponent<rt::Label>()) out.push_back({path, l->fontSize * scale});
    for (const auto& c : o.children()) CollectLabels(*c, scale, path, out);
}

std::vector<std::string> Stems(const std::string& sub) {
    std::vector<std::string> out;
    const std::filesystem::path root(MW_TEST_ASSETS);
    for (auto& e : std::filesystem::recursive_directory_iterator(root / sub)) {
        if (e.path().extension() != ".json") continue;
        auto rel = std::filesystem::relative(e.path(), root);
        out.push_back(rel.replace_extension().string());
    }
    std::sort(out.begin(), out.end());
    return out;
}

TEST(TextSize, NoTextIsSmallerThanTheTapTextBody) {
    GameHarness h;
    auto& templates = h.engine().templates();
    float body = 0;
    std::vector<Shown> labels;
    for (const std::string& scene : Stems("Scenes")) {
        const std::string name = std::filesystem::path(scene).filename().string();
        // The item contact sheet is a page for the artists, never shown in the game.
        if (name == "ContactSheet") continue;
        for (const auto& root : templates.buildScene(name)) {
            CollectLabels(*root, 1, name, labels);
            if (name == "GameScene") {
                if (const rt::Object* t = root->findDeep("NText"))
                    body = t->getComponent<rt::Label>()->fontSize;
            }
        }
    }
    for (const std::string& t : Stems("Prefabs")) {
        if (auto root = templates.build(t))
            CollectLabels(*root, 1, std::filesystem::path(t).parent_path().string(), labels);
    }
    ASSERT_GT(body, 0) << "the tap-text label NText of the game scene";
    ASSERT_FALSE(labels.empty());
    for (const Shown& l : labels) {
        EXPECT_GE(l.size + 0.01f, body) << l.where << " is drawn at " << l.size << " px";
    }
}

}  // namespace
}  // namespace game::test
