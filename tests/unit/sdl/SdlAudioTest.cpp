// Sound through SDL_mixer on the dummy audio driver (which plays in real time, unheard).
#include "runtime/backend/sdl/SdlAudio.h"

#include <SDL_mixer.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <functional>

#include "runtime/backend/sdl/SdlContext.h"
#include "tests/unit/sdl/SdlTestSupport.h"

namespace rt::sdl::test {
namespace {

/// The backend on the dummy driver, streaming clips from `StreamedTenths` tenths of a second on.
template <int StreamedTenths>
class AudioFixture : public ::testing::Test {
  protected:
    /// Advances the backend as the engine would until `done` holds; false after `limit` s.
    bool waitFor(const std::function<bool()>& done, double limit = 5) {
        // The limit is measured on the real clock because the dummy driver plays in real time. The
        // backend is told 5 ms per round, the delay asked for, so its own time may lag slightly
        // behind.
        const Uint64 start = SDL_GetTicks64();
        while (!done()) {
            if (static_cast<double>(SDL_GetTicks64() - start) > limit * 1000) return false;
            SDL_Delay(5);
            audio.advance(0.005);
        }
        return true;
    }
    void runFor(double seconds) {
        // The condition never holds, so this runs until the time is up while the backend keeps
        // being advanced; the false it returns carries no meaning here.
        waitFor([] { return false; }, seconds);
    }

    // The order of these members matters: the context is built before the backend that needs it
    // and, as members are destroyed in reverse, outlives it.
    SdlContext ctx{false, true};
    TempDir dir;
    SdlAudio audio{StreamedTenths / 10.0};
};

// Keeps the backend's own streaming threshold, passed on in whole tenths of a second because the
// template takes an int. The one-second clip plays on an ordinary mixer channel, which is why
// these tests can read its volume with Mix_Volume.
class Audio : public AudioFixture<static_cast<int>(SdlAudio::kStreamedSeconds * 10)> {
  protected:
    void SetUp() override {
        ASSERT_TRUE(audio.hasDevice()) << "the dummy audio driver should always open";
        writeWav(dir.file("long.wav"), 1.0);
        writeWav(dir.file("short.wav"), 0.1);
        longClip = audio.load(dir.file("long.wav"), "long");
        shortClip = audio.load(dir.file("short.wav"), "short");
        ASSERT_TRUE(longClip && shortClip);
    }
    std::shared_ptr<AudioClip> longClip, shortClip;
};

TEST_F(Audio, ClipsKnowTheirLengthAndLoadOnce) {
    EXPECT_NEAR(longClip->duration, 1.0, 0.01);
    EXPECT_NEAR(shortClip->duration, 0.1, 0.01);
    EXPECT_EQ(longClip->name, "long");
    // A second load of the same file must return the same shared clip, not an equal copy. A
    // missing file and one that is no sound both give null.
    EXPECT_EQ(audio.load(dir.file("long.wav"), "long"), longClip);
    EXPECT_NE(longClip->id, shortClip->id);
    EXPECT_EQ(audio.load(dir.file("missing.wav"), "missing"), nullptr);
    dir.write("noise.wav", "not a sound at all");
    EXPECT_EQ(audio.load(dir.file("noise.wav"), "noise"), nullptr);
}

TEST_F(Audio, ShippedOggClipsDecodeToTheLengthHeadlessRunsUse) {
    // The game ships Ogg Vorbis. An effect is decoded whole, the music streamed; either way the
    // length the mixer finds is the one the headless audio reads from the stream, so timed
    // sounds behave alike in both.
    const std::string effect = std::string(MW_TEST_ASSETS) + "/Sounds/SE/pyoko.ogg";
    auto clip = audio.load(effect, "effect");
    ASSERT_NE(clip, nullptr);
    EXPECT_FALSE(audio.isStreamed(*clip));
    // The two lengths may differ by no more than one sample at 44100 Hz.
    EXPECT_NEAR(clip->duration, HeadlessAudio::clipDuration(effect), 1.0 / 44100);
    EXPECT_GT(clip->duration, 0.1);

    const std::string music = std::string(MW_TEST_ASSETS) + "/Sounds/BGM/Title.ogg";
    clip = audio.load(music, "music");
    ASSERT_NE(clip, nullptr);
    EXPECT_TRUE(audio.isStreamed(*clip));
    // A second handle on the same file lets the mixer report the length independently of the
    // backend; the test owns it and frees it.
    Mix_Music* stream = Mix_LoadMUS(music.c_str());
    ASSERT_NE(stream, nullptr);
    EXPECT_NEAR(clip->duration, Mix_MusicDuration(stream), 1.0 / 44100);
    Mix_FreeMusic(stream);
    EXPECT_GT(clip->duration, SdlAudio::kStreamedSeconds);
}

TEST_F(Audio, PlayThenStop) {
    const int v = audio.play(*longClip, 1, false);
    ASSERT_GT(v, 0);
    EXPECT_TRUE(audio.isPlaying(v));
    audio.stop(v);
    EXPECT_FALSE(audio.isPlaying(v));
    audio.stop(v);  // twice is harmless
    // Ids that were never handed out, negative or positive, simply read as not playing.
    EXPECT_FALSE(audio.isPlaying(-1));
    EXPECT_FALSE(audio.isPlaying(12345));
}

TEST_F(Audio, OneShotEndsByItself) {
    const int v = audio.play(*shortClip, 1, false);
    ASSERT_GT(v, 0);
    EXPECT_TRUE(waitFor([&] { return !audio.isPlaying(v); }));
}

// Mixer channels are reused but voice ids are not. The second sound takes the freed channel under
// a new id, so calls with the first id must be ignored instead of reaching whatever plays there
// now.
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
    // 0.25 of the mixer's maximum of 128 is 32; had the stale setVolume got through, this would
    // read 128.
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
    // The voices loop, so none can end and free its channel while the rest are being started.
    for (int i = 0; i < SdlAudio::kChannels; ++i) voices.push_back(audio.play(*longClip, 1, true));
    for (int v : voices) EXPECT_GT(v, 0);
    EXPECT_EQ(audio.play(*longClip, 1, false), -1);
    // One freed channel is enough for the next sound to be accepted; a refused sound returns -1
    // and is not queued.
    audio.stop(voices[7]);
    EXPECT_GT(audio.play(*longClip, 1, false), 0);
}

// The mixer volume is voice volume x listener volume x 128. A voice at 0.5 gives 64, halving the
// listener gives 32, and raising the voice to 1 gives 64 again.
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

// About 0.5 s of the one-second clip has played when the first check is made, so the voice is
// still within its first pass. It then has to end without being stopped.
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
    // Both changes arrive during the first 0.1 s pass, so the second has to cancel the pending
    // end.
    audio.setLooping(v, true);
    runFor(0.4);  // four passes
    EXPECT_TRUE(audio.isPlaying(v));
}

TEST_F(Audio, OneShotTurnedLoopingStartsAgainAfterItsPass) {
    const int v = audio.play(*shortClip, 1, false);
    // Looping is switched on after the sound began as a single pass. Still playing after 0.4 s,
    // four times its length, means that it was started again.
    audio.setLooping(v, true);
    runFor(0.4);
    EXPECT_TRUE(audio.isPlaying(v));
    audio.stop(v);
    EXPECT_FALSE(audio.isPlaying(v));
}

// Music streamed: here anything from 0.5 s on, so that passes end within a test.
class Music : public AudioFixture<5> {
  protected:
    void SetUp() override {
        ASSERT_TRUE(audio.hasDevice());
        for (const char* name : {"a", "b", "c"}) {
            writeWav(dir.file(std::string(name) + ".wav"), 0.6);
            clips.push_back(audio.load(dir.file(std::string(name) + ".wav"), name));
            // At 0.6 s the clips lie just above this fixture's 0.5 s threshold; the assertion
            // makes sure that the tests below really run on the music stream and not on channels.
            ASSERT_TRUE(clips.back() && audio.isStreamed(*clips.back()));
        }
    }
    std::vector<std::shared_ptr<AudioClip>> clips;
};

TEST_F(Music, StreamsWithItsVolumeAndEndsAfterItsPass) {
    EXPECT_NEAR(clips[0]->duration, 0.6, 0.001);
    const int v = audio.play(*clips[0], 0.5f, false);
    ASSERT_GT(v, 0);
    EXPECT_TRUE(audio.isPlaying(v));
    EXPECT_TRUE(Mix_PlayingMusic());
    EXPECT_EQ(Mix_VolumeMusic(-1), 64);
    audio.setListenerVolume(0.5f);
    EXPECT_EQ(Mix_VolumeMusic(-1), 32);
    audio.setVolume(v, 1);
    EXPECT_EQ(Mix_VolumeMusic(-1), 64);
    runFor(0.3);
    EXPECT_TRUE(audio.isPlaying(v));
    EXPECT_TRUE(waitFor([&] { return !audio.isPlaying(v); }, 2));
    EXPECT_FALSE(Mix_PlayingMusic());
}

// The mixer has one music stream, so one music plays and at most one waits. The newest request
// replaces the waiting one, never the one being heard, and the displaced voice stops counting as
// playing.
TEST_F(Music, ASecondMusicWaitsForTheFirstAndAThirdTakesTheWaitingOnesPlace) {
    const int a = audio.play(*clips[0], 1, true);
    const int b = audio.play(*clips[1], 0.5f, true);
    ASSERT_GT(a, 0);
    ASSERT_GT(b, 0);
    EXPECT_NE(audio.channelOf(a), audio.channelOf(b));
    EXPECT_TRUE(audio.isPlaying(a));
    EXPECT_TRUE(audio.isPlaying(b)) << "waiting counts as playing to the game";
    EXPECT_EQ(Mix_VolumeMusic(-1), 128) << "still the first music's stream";

    const int c = audio.play(*clips[2], 0.25f, true);
    ASSERT_GT(c, 0);
    EXPECT_FALSE(audio.isPlaying(b)) << "the third took the waiting one's place";
    EXPECT_TRUE(audio.isPlaying(c));
    audio.stop(b);  // a stale id is harmless
    EXPECT_TRUE(audio.isPlaying(c));

    audio.stop(a);  // as a fade-out ends: the waiting music starts at once
    EXPECT_FALSE(audio.isPlaying(a));
    EXPECT_TRUE(Mix_PlayingMusic());
    // The stream now has the third music's own volume, 0.25 x 128 = 32, which shows that the
    // waiting voice kept it until it started.
    EXPECT_EQ(Mix_VolumeMusic(-1), 32);
    // Longer than one 0.6 s pass, so the music must have begun again.
    runFor(0.8);
    EXPECT_TRUE(audio.isPlaying(c)) << "it loops";
}

TEST_F(Music, AWaitingMusicStartsWhenThePlayingOneEndsByItself) {
    const int a = audio.play(*clips[0], 1, false);
    const int b = audio.play(*clips[1], 1, false);
    const int c = audio.play(*clips[2], 1, true);  // takes b's place
    audio.stop(c);
    EXPECT_FALSE(audio.isPlaying(c)) << "stopped while waiting: it never starts";
    EXPECT_FALSE(audio.isPlaying(b));
    // Stopping c left the waiting place empty, so d can take it while a is still playing.
    const int d = audio.play(*clips[1], 1, false);
    ASSERT_TRUE(waitFor([&] { return !audio.isPlaying(a); }, 2));
    // waitFor returns as soon as it sees that a has ended, without advancing again, so one more
    // step is made before d's stream is expected to run.
    audio.advance(0.005);
    EXPECT_TRUE(audio.isPlaying(d));
    EXPECT_TRUE(Mix_PlayingMusic());
    EXPECT_TRUE(waitFor([&] { return !audio.isPlaying(d); }, 2));
}

TEST_F(Music, ALoopTurnedOffEndsWithItsPass) {
    const int v = audio.play(*clips[0], 1, true);
    runFor(0.8);  // into the second pass
    EXPECT_TRUE(audio.isPlaying(v));
    audio.setLooping(v, false);
    EXPECT_TRUE(audio.isPlaying(v)) << "the pass in progress plays on";
    // After 0.8 s the second pass, from 0.6 s to 1.2 s, has about 0.4 s left, so one second is
    // enough for it to finish but a further pass would overrun it.
    EXPECT_TRUE(waitFor([&] { return !audio.isPlaying(v); }, 1));
    EXPECT_FALSE(Mix_PlayingMusic());

    const int once = audio.play(*clips[1], 1, false);
    audio.setLooping(once, true);
    runFor(0.9);
    EXPECT_TRUE(audio.isPlaying(once)) << "a single pass turned looping starts again";
    audio.stop(once);
    EXPECT_FALSE(Mix_PlayingMusic());
}

// Without a device, time passes only through advance. The 0.5 s clip still plays after 0.3 s and
// has ended after 0.6 s, so code that waits for a sound to finish is not left hanging.
TEST(SilentAudio, WithoutADeviceClipsStillLastTheirLength) {
    TempDir dir;
    writeWav(dir.file("tone.wav"), 0.5);
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    SdlAudio audio;
    // The variable belongs to the whole process and is needed only while the backend is
    // constructed, so it goes back to the dummy driver at once for whatever runs afterwards.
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
