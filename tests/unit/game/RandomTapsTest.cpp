// Taps anywhere, in any order, at any speed, never crash the scene or corrupt the bag.
#include <gtest/gtest.h>

#include <random>
#include <set>

#include "core/BlackOutController.h"
#include "tests/unit/game/GameSceneFixture.h"

namespace game::test {
namespace {

TEST_F(GameScene, RandomTapsKeepTheBagConsistent) {
    Start(false);
    std::mt19937 rng(20261222);
    std::set<std::string> scenes;
    std::uniform_real_distribution<float> x(-540, 540), y(-960, 960);
    std::uniform_int_distribution<int> pause(0, 12), item(1, 30), action(0, 40);
    for (int i = 0; i < 6000; ++i) {
        const rt::Vec2 p{x(rng), y(rng)};
        h.engine().pushPointer({rt::PointerInput::Down, p, 0});
        h.engine().pushPointer({rt::PointerInput::Up, p, 0});
        h.Step(1 + pause(rng));
        // A tap may have left for the hint scene and come back: find the controller anew.
        gm = GameManager::Find(&h.engine());
        // Now and then an item arrives, as the rooms would hand them out.
        if (gm && action(rng) == 0) gm->GetItem(item(rng), action(rng) < 20);
        ASSERT_EQ(UserData::GetInt("ItemCount"), Occupied()) << "after tap " << i;
        for (int s = 1; s <= 6; ++s) {
            const int n = UserData::GetItemNumber(s);
            ASSERT_TRUE(n >= 0 && n <= 30) << "slot " << s << " holds " << n;
        }
        ASSERT_GE(UserData::nowRoomNumber, 0);
        ASSERT_LE(UserData::nowRoomNumber, 11);
        scenes.insert(h.engine().sceneName());
    }
    EXPECT_TRUE(scenes.count("GameScene"));
}

}  // namespace
}  // namespace game::test
