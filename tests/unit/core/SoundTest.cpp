/*
 * Checks the music and effect players: what starts, what replaces what, and what remains when a
 * sound ends, is stopped or has no file yet. Each sound gets a player object named BGM_ or SE_
 * plus the clip under one persistent root, and static maps lead from clip names to players. The
 * tests compare three views that need not change together: the maps, the objects under the root
 * and what the audio device started or is playing. The sound switch changes the listener's volume
 * and is stored in the preferences.
 */
#include "core/Sound.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "core/SoundPlayer.h"
#include "core/UserData.h"
#include "runtime/Object.h"
#include "tests/support/GameHarness.h"

namespace game {
namespace {

class SoundMaps : public ::testing::Test {
  protected:
    void SetUp() override { Sound::Initialize(); }
    // Counts the players with this name. Those already marked for destruction may still be among
    // the children, so they are left out.
    int Children(const std::string& name) {
        int n = 0;
        for (auto& c : Sound::parent->children())
            n += (c->name() == name && !c->destroyPending()) ? 1 : 0;
        return n;
    }
    // Counts every start of the clip so far, including those that have ended or been stopped.
    int Starts(const std::string& clip) {
        return static_cast<int>(std::count_if(h.audio.starts().begin(), h.audio.starts().end(),
                                              [&](auto& s) { return s.clip == clip; }));
    }
    bool Playing(const std::string& clip) {
        auto p = h.audio.playing();
        return std::find(p.begin(), p.end(), clip) != p.end();
    }
    test::GameHarness h;
};

TEST_F(SoundMaps, InitializeMakesOnePersistentRoot) {
    ASSERT_NE(Sound::parent, nullptr);
    EXPECT_EQ(Sound::parent->name(), "Sound");
    EXPECT_TRUE(Sound::parent->persistent());
    rt::Object* root = Sound::parent;
    // A second call has to keep the root, because players and the static pointer depend on it.
    Sound::Initialize();
    EXPECT_EQ(Sound::parent, root);
}

TEST_F(SoundMaps, PlayingMusicIsNotRestarted) {
    Sound::PlayBGM("game", 1);
    h.Step();
    Sound::PlayBGM("game", 1);
    h.Step();
    EXPECT_EQ(Starts("game"), 1);
    EXPECT_EQ(Children("BGM_game"), 1);
    EXPECT_TRUE(Playing("game"));
}

TEST_F(SoundMaps, OtherMusicReplacesThePlayingOne) {
    Sound::PlayBGM("game", 1);
    h.Step();
    Sound::PlayBGM("Title", 1);
    // The map changes at once while the old music may still be fading out, which is why its player
    // is checked only after more frames.
    EXPECT_EQ(Sound::BGM.count("game"), 0u);
    EXPECT_EQ(Sound::BGM.count("Title"), 1u);
    h.Step(30);  // past the short fade of the old music
    EXPECT_FALSE(Playing("game"));
    EXPECT_TRUE(Playing("Title"));
    EXPECT_EQ(Children("BGM_game"), 0);
}

TEST_F(SoundMaps, AnEffectNeverOverlapsItselfButOthersDo) {
    Sound::PlaySE("door_open", 1);
    Sound::PlaySE("pyoko", 1);
    Sound::PlaySE("pyoko", 1);
    h.Step();
    EXPECT_EQ(Children("SE_pyoko"), 1);
    // The second request starts the clip again, but only one player is left for it.
    EXPECT_EQ(Starts("pyoko"), 2);
    EXPECT_TRUE(Playing("pyoko"));
    EXPECT_TRUE(Playing("door_open"));
}

TEST_F(SoundMaps, FinishedEffectRemovesItsPlayer) {
    Sound::PlaySE("pyoko", 1);
    // Five seconds, long enough for the clip to end and its player to remove itself.
    h.Step(5 * 60);
    EXPECT_EQ(Children("SE_pyoko"), 0);
    EXPECT_EQ(Sound::Player(Sound::SE, "pyoko"), nullptr)
        << "the map entry may stay but has no player";
}

TEST_F(SoundMaps, MissingClipIsSilentAndItsPlayerGoesAtTheFirstCheck) {
    Sound::PlaySE("no_such_clip", 1);
    h.Step();
    EXPECT_EQ(Children("SE_no_such_clip"), 0);
    EXPECT_EQ(Starts("no_such_clip"), 0);
}

TEST_F(SoundMaps, MusicOnItsWayStartsWhenItArrivesAndAnEffectOnItsWayIsLeftOut) {
    rt::Resources& res = h.engine().resources();
    // The first list names the files still on their way. The empty second list names no scene that
    // can be shown without them.
    res.expectLater({"Sounds/BGM/game.ogg", "Sounds/BGM/manga.ogg", "Sounds/SE/kowai.ogg"}, {});
    Sound::PlayBGM("game", 1);
    Sound::PlaySE("kowai", 1);
    h.Step(60);
    EXPECT_EQ(Starts("game"), 0);
    EXPECT_EQ(Starts("kowai"), 0);
    EXPECT_EQ(Children("BGM_game"), 1) << "the music's player waits";
    EXPECT_EQ(Children("SE_kowai"), 0) << "the effect's player is gone";
    Sound::PlayBGM("game", 1);
    // The request finds the waiting player through its name and does not stack another, which
    // would start the music twice on arrival.
    EXPECT_EQ(Children("BGM_game"), 1) << "asked again while it waits: still one player";
    // Music stopped while it waits never starts.
    Sound::PlayBGM("manga", 1);
    h.Step(30);

    res.arrived();
    h.Step();
    // All three files arrive together, but only the latest music still has a player waiting: game
    // was replaced and the effect's player is long gone.
    EXPECT_EQ(Starts("manga"), 1);
    EXPECT_TRUE(Playing("manga"));
    EXPECT_EQ(Starts("game"), 0);
    h.Step(60);
    EXPECT_EQ(Starts("kowai"), 0) << "an effect that came too late is not played afterwards";
    EXPECT_FALSE(h.Logged("kowai")) << "nothing on its way is reported missing";
    EXPECT_FALSE(h.Logged("manga"));
}

TEST_F(SoundMaps, StopAllSEEmptiesTheMapAndLaterStopsDoNothing) {
    Sound::PlaySE("pyoko", 1);
    Sound::PlaySE("switch", 1);
    Sound::StopAllSE();
    EXPECT_TRUE(Sound::SE.empty());
    // The map is already empty here, so stopping an effect that is no longer in it has to do
    // nothing.
    Sound::StopSE("pyoko");
    h.Step();
    EXPECT_FALSE(Playing("pyoko"));
    EXPECT_FALSE(Playing("switch"));
}

TEST_F(SoundMaps, StopAllSoundStopsMusicAndEffects) {
    Sound::PlayBGM("game", 1);
    Sound::PlaySE("kowai", 1);
    Sound::StopAllSound();
    // Allows for the music's fade; unlike the map entry, its sound may last some frames beyond the
    // stop.
    h.Step(40);
    EXPECT_TRUE(h.audio.playing().empty());
    EXPECT_TRUE(Sound::BGM.empty());
}

TEST(SoundSwitch, StoredOffStartsSilentAndTheSwitchAppliesToPlayingMusic) {
    test::TempDir dir;
    {
        // A run of its own that stores the setting. It ends with this block, so the next harness
        // opens the same directory and finds the value as after a restart.
        test::GameHarness h(dir.path());
        UserData::SetInt("Sound_enable", 0);
        h.Step();
    }
    test::GameHarness h(dir.path());
    Sound::Initialize();
    EXPECT_FALSE(Sound::isEnable());
    EXPECT_FLOAT_EQ(h.audio.listenerVolume(), 0.f);
    Sound::PlayBGM("game", 1);
    // Off means a listener volume of 0, not refused requests. The music runs on unheard, so
    // switching sound on makes it audible without starting it again.
    h.Step();
    EXPECT_EQ(h.audio.playing().size(), 1u) << "sounds still start while sound is off";
    Sound::SetSoundEnable();
    EXPECT_TRUE(Sound::isEnable());
    EXPECT_FLOAT_EQ(h.audio.listenerVolume(), 1.f);
    // The switch writes the preference as well as the volume, so the choice holds for the next
    // run.
    EXPECT_EQ(h.engine().prefs().get("Sound_enable"), 1);
    EXPECT_TRUE(h.Logged("音出る"));
    Sound::SetSoundDisable();
    EXPECT_FLOAT_EQ(h.audio.listenerVolume(), 0.f);
    EXPECT_EQ(h.engine().prefs().get("Sound_enable"), 0);
    EXPECT_TRUE(h.Logged("音出ない"));
}

TEST(SoundSwitch, AbsentKeyMeansOn) {
    test::GameHarness h;
    Sound::Initialize();
    // This run has no stored value. A missing key must not be read as 0, or a first start would be
    // silent.
    EXPECT_TRUE(Sound::isEnable());
    EXPECT_FLOAT_EQ(h.audio.listenerVolume(), 1.f);
}

}  // namespace
}  // namespace game
