// Sound through SDL_mixer on the dummy audio driver (which plays in real time, unheard).
#include "runtime/backend/sdl/SdlAudio.h"

#include <SDL_mixer.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>
#include <functional>

#include "runtime/backend/sdl/SdlContext.h"
#include "tests/unit/sdl/SdlTestSupport.h"

namespace rt::sdl::test {
namespace {

class Audio : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(audio.hasDevice()) << "the dummy audio driver should always open";
        writeWav(dir.file("long.wav"), 1.0);
        writeWav(dir.file("short.wav"), 0.1);
        longClip = audio.load(dir.file("long.wav"), "long");
        shortClip = audio.load(dir.file("short.wav"), "short");
        ASSERT_TRUE(longClip && shortClip);
    }
    /// Advances the backend as the engine would until `done` holds; false after `limit` s.
    bool waitFor(const std::function<bool()>& done, double limit = 5) {
        const Uint64 start = SDL_GetTicks64();
        while (!done()) {
            if (static_cast<double>(SDL_GetTicks64() - start) > limit * 1000) return false;
            SDL_Delay(5);
            audio.advance(0.005);
        }
        return true;
    }
    void runFor(double seconds) {
        const Uint64 start = SDL_GetTicks64();
        while (static_cast<double>(SDL_GetTicks64() - start) < seconds * 1000) {
            SDL_Delay(5);
            audio.advance(0.005);
        }
    }

    SdlContext ctx{false, true};
    TempDir dir;
    SdlAudio audio;
    std::shared_ptr<AudioClip> longClip, shortClip;
};

TEST_F(Audio, ClipsKnowTheirLengthAndLoadOnce) {
    EXPECT_NEAR(longClip->duration, 1.0, 0.01);
    EXPECT_NEAR(shortClip->duration, 0.1, 0.01);
    EXPECT_EQ(longClip->name, "long");
    EXPECT_EQ(audio.load(dir.file("long.wav"), "long"), longClip);
    EXPECT_NE(longClip->id, shortClip->id);
    EXPECT_EQ(audio.load(dir.file("missing.wav"), "missing"), nullptr);
    dir.write("noise.wav", "not a sound at all");
    EXPECT_EQ(audio.load(dir.file("noise.wav"), "noise"), nullptr);
}

TEST_F(Audio, ShippedOggClipsDecodeToTheLengthHeadlessRunsUse) {
    // The game ships Ogg Vorbis; the mixer decodes it whole (the music on a worker thread),
    // and the length it finds is the one the headless audio reads from the stream, so timed
    // sounds behave alike in both.
    for (const char* path : {"/Sounds/SE/pyoko.ogg", "/Sounds/BGM/Title.ogg"}) {
        SCOPED_TRACE(path);
        const std::string file = std::string(MW_TEST_ASSETS) + path;
        auto clip = audio.load(file, "clip");
        ASSERT_NE(clip, nullptr);
        EXPECT_NEAR(clip->duration, HeadlessAudio::clipDuration(file), 1.0 / 44100);
        EXPECT_NEAR(audio.decodedSeconds(*clip), clip->duration, 1.0 / 44100);
        EXPECT_GT(clip->duration, 0.1);
    }
}

TEST_F(Audio, PlayThenStop) {
    const int v = audio.play(*longClip, 1, false);
    ASSERT_GT(v, 0);
    EXPECT_TRUE(audio.isPlaying(v));
    audio.stop(v);
    EXPECT_FALSE(audio.isPlaying(v));
    audio.stop(v);  // twice is harmless
    EXPECT_FALSE(audio.isPlaying(-1));
    EXPECT_FALSE(audio.isPlaying(12345));
}

TEST_F(Audio, OneShotEndsByItself) {
    const int v = audio.play(*shortClip, 1, false);
    ASSERT_GT(v, 0);
    EXPECT_TRUE(waitFor([&] { return !audio.isPlaying(v); }));
}

TEST_F(Audio, StaleVoiceIdsLeaveTheNextSoundOnTheirChannelAlone) {
    const int first = audio.play(*longClip, 0.5f, false);
    const int channel = audio.channelOf(first);
    ASSERT_GE(channel, 0);
    audio.stop(first);
    const int second = audio.play(*longClip, 0.25f, true);
    ASSERT_EQ(audio.channelOf(second), channel) << "the freed channel is taken again";
    EXPECT_NE(second, first);
    EXPECT_FALSE(audio.isPlaying(first));
    EXPECT_EQ(audio.channelOf(first), -1);

    audio.setVolume(first, 1);
    audio.setLooping(first, false);
    audio.stop(first);
    EXPECT_TRUE(audio.isPlaying(second));
    EXPECT_EQ(Mix_Volume(channel, -1), 32);  // still the second voice's 0.25
}

TEST_F(Audio, VoicesPlayOnSeparateChannels) {
    const int a = audio.play(*longClip, 1, false);
    const int b = audio.play(*longClip, 1, false);
    ASSERT_GT(a, 0);
    ASSERT_GT(b, 0);
    EXPECT_NE(audio.channelOf(a), audio.channelOf(b));
    audio.stop(a);
    EXPECT_TRUE(audio.isPlaying(b));
}

TEST_F(Audio, EveryChannelBusyDropsTheSound) {
    std::vector<int> voices;
    for (int i = 0; i < SdlAudio::kChannels; ++i) voices.push_back(audio.play(*longClip, 1, true));
    for (int v : voices) EXPECT_GT(v, 0);
    EXPECT_EQ(audio.play(*longClip, 1, false), -1);
    audio.stop(voices[7]);
    EXPECT_GT(audio.play(*longClip, 1, false), 0);
}

TEST_F(Audio, ListenerVolumeScalesEveryVoice) {
    const int v = audio.play(*longClip, 0.5f, true);
    const int ch = audio.channelOf(v);
    EXPECT_EQ(Mix_Volume(ch, -1), 64);
    audio.setListenerVolume(0.5f);
    EXPECT_FLOAT_EQ(audio.listenerVolume(), 0.5f);
    EXPECT_EQ(Mix_Volume(ch, -1), 32);
    audio.setVolume(v, 1);
    EXPECT_EQ(Mix_Volume(ch, -1), 64);
    const int w = audio.play(*longClip, 1, false);
    EXPECT_EQ(Mix_Volume(audio.channelOf(w), -1), 64);  // a new voice gets the factor too
    audio.setListenerVolume(0);
    EXPECT_EQ(Mix_Volume(ch, -1), 0);
    EXPECT_TRUE(audio.isPlaying(v)) << "muting is not stopping";
}

TEST_F(Audio, LoopEndsAfterItsCurrentPassWhenLoopingIsTurnedOff) {
    const int v = audio.play(*longClip, 1, true);
    runFor(0.2);
    audio.setLooping(v, false);
    runFor(0.3);
    EXPECT_TRUE(audio.isPlaying(v)) << "the pass in progress plays on";
    EXPECT_TRUE(waitFor([&] { return !audio.isPlaying(v); }));
}

TEST_F(Audio, LoopingCanBeTurnedBackOnBeforeThePassEnds) {
    const int v = audio.play(*shortClip, 1, true);
    audio.setLooping(v, false);
    audio.setLooping(v, true);
    runFor(0.4);  // four passes
    EXPECT_TRUE(audio.isPlaying(v));
}

TEST_F(Audio, OneShotTurnedLoopingStartsAgainAfterItsPass) {
    const int v = audio.play(*shortClip, 1, false);
    audio.setLooping(v, true);
    runFor(0.4);
    EXPECT_TRUE(audio.isPlaying(v));
    audio.stop(v);
    EXPECT_FALSE(audio.isPlaying(v));
}

TEST_F(Audio, MusicDecodedBesideTheGamePlaysOnceItIsReady) {
    // A clip this long is decoded on a worker thread: load gives it at once, with its header's
    // length, and a voice started before the decoding ends is playing (to the game) and starts
    // on its channel when the samples are there, with the volume and looping it was given.
    writeWav(dir.file("music.wav"), SdlAudio::kBackgroundDecodeSeconds + 1);
    auto music = audio.load(dir.file("music.wav"), "music");
    ASSERT_NE(music, nullptr);
    EXPECT_NEAR(music->duration, SdlAudio::kBackgroundDecodeSeconds + 1, 0.001);
    EXPECT_EQ(audio.load(dir.file("music.wav"), "music"), music) << "loaded once";

    const int v = audio.play(*music, 0.5f, false);
    ASSERT_GT(v, 0);
    const int channel = audio.channelOf(v);
    EXPECT_TRUE(audio.isPlaying(v));
    audio.setLooping(v, true);
    EXPECT_NE(audio.channelOf(audio.play(*longClip, 1, false)), channel)
        << "a voice waiting for its clip keeps its channel";
    EXPECT_TRUE(waitFor([&] { return Mix_Playing(channel) != 0; }));
    EXPECT_TRUE(audio.isPlaying(v));
    EXPECT_EQ(Mix_Volume(channel, -1), 64);
    runFor(0.1);
    audio.setLooping(v, false);  // the mixer loops it now: the expiry takes the header's length
    EXPECT_TRUE(audio.isPlaying(v));

    // Stopped while it waits: it never starts.
    writeWav(dir.file("music2.wav"), SdlAudio::kBackgroundDecodeSeconds + 2);
    auto other = audio.load(dir.file("music2.wav"), "music2");
    const int w = audio.play(*other, 1, true);
    const int wChannel = audio.channelOf(w);
    audio.stop(w);
    EXPECT_FALSE(audio.isPlaying(w));
    EXPECT_GT(audio.decodedSeconds(*other), 0);
    runFor(0.05);
    EXPECT_EQ(Mix_Playing(wChannel), 0);
}

TEST_F(Audio, MusicThatCannotBeDecodedEndsItsVoice) {
    // The header gives a length, but the samples are in an encoding nobody knows: the voice that
    // waited for it ends and the clip stays silent, as a clip that failed to load at once.
    const std::string file = dir.file("odd.wav");
    writeWav(file, SdlAudio::kBackgroundDecodeSeconds + 1);
    {
        std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
        f.seekp(20);
        const char unknownFormat[2] = {0x77, 0x77};
        f.write(unknownFormat, 2);
    }
    auto clip = audio.load(file, "odd");
    ASSERT_NE(clip, nullptr);
    const int v = audio.play(*clip, 1, true);
    EXPECT_TRUE(audio.isPlaying(v));
    EXPECT_LT(audio.decodedSeconds(*clip), 0);
    audio.advance(0.01);
    EXPECT_FALSE(audio.isPlaying(v));
    EXPECT_EQ(audio.play(*clip, 1, false), -1);
}

TEST(SilentAudio, WithoutADeviceClipsStillLastTheirLength) {
    TempDir dir;
    writeWav(dir.file("tone.wav"), 0.5);
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    SdlAudio audio;
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    EXPECT_FALSE(audio.hasDevice());
    auto clip = audio.load(dir.file("tone.wav"), "tone");
    ASSERT_TRUE(clip);
    EXPECT_NEAR(clip->duration, 0.5, 0.001);
    const int v = audio.play(*clip, 1, false);
    EXPECT_TRUE(audio.isPlaying(v));
    audio.advance(0.3);
    EXPECT_TRUE(audio.isPlaying(v));
    audio.advance(0.3);
    EXPECT_FALSE(audio.isPlaying(v));
    audio.setListenerVolume(0.25f);
    EXPECT_FLOAT_EQ(audio.listenerVolume(), 0.25f);
}

}  // namespace
}  // namespace rt::sdl::test
