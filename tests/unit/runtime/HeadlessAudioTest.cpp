// The audio backend of headless runs and the audio source component on top of it.
#include "runtime/HeadlessAudio.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>

#include "runtime/AudioSource.h"
#include "tests/unit/runtime/RuntimeTestSupport.h"

namespace rt::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Builds small WAVE and Ogg Vorbis files byte by byte and checks the lengths and playback
// HeadlessAudio derives from them. put32() and put16() append integers with the low byte first,
// whatever the host's own order, and wav(), oggPage() and vorbisId() assemble them into files for
// a temporary directory. The tests go from the duration readers to voices moved on by advance(),
// and then to AudioSource, whose sound moves on with the engine's frames.
void put32(std::string& s, uint32_t v) {
    for (int i = 0; i < 4; ++i) s += static_cast<char>((v >> (8 * i)) & 0xFF);
}
void put16(std::string& s, uint16_t v) {
    s += static_cast<char>(v & 0xFF);
    s += static_cast<char>(v >> 8);
}

/// A mono 16-bit PCM WAVE file of `seconds` of silence at 8000 Hz, with an optional extra chunk
/// before the data (as editors write them).
std::string wav(double seconds, bool extraChunk = false, uint32_t fmtSize = 16) {
    // 8000 samples a second of 2 bytes each, in one channel. wav(0.5) therefore holds 8000 bytes
    // of data.
    const uint32_t byteRate = 16000;
    const uint32_t dataSize = static_cast<uint32_t>(seconds * byteRate);
    std::string s = "RIFF";
    put32(s, 0);  // players ignore the RIFF size; so does the reader
    s += "WAVE";
    s += "fmt ";
    put32(s, fmtSize);
    // Format tag 1 is PCM; the 1 after it is the channel count.
    put16(s, 1);
    put16(s, 1);
    put32(s, 8000);
    put32(s, byteRate);
    put16(s, 2);
    put16(s, 16);
    // `fmtSize` must be at least 16, or the unsigned subtraction wraps round to a huge length. A
    // size of 18 adds two zero bytes, which the reader has to skip by using the chunk's stated
    // size.
    s.append(fmtSize - 16, '\0');
    if (extraChunk) {
        s += "LIST";
        // The stated size leaves out the padding byte: 3 is written but 4 bytes follow. A reader
        // that skips just 3 would miss the start of the data chunk.
        put32(s, 3);
        s += "abc";
        s += '\0';  // odd chunks are padded
    }
    s += "data";
    put32(s, dataSize);
    s.append(dataSize, '\0');
    return s;
}

TEST(HeadlessAudio, WavDurationReadsTheHeader) {
    TempDir dir;
    // A length of -1 means that no duration could be read. The file cut to 20 bytes ends right
    // after the size of the fmt chunk, before the byte rate.
    const struct {
        const char* name;
        std::string bytes;
        double seconds;
    } cases[] = {
        {"plain", wav(0.5), 0.5},
        {"with a list chunk", wav(0.25, true), 0.25},
        {"long fmt chunk", wav(1.0, false, 18), 1.0},
        {"not a wave", "OggS and the rest", -1},
        {"cut in the header", wav(0.5).substr(0, 20), -1},
        {"empty", "", -1},
    };
    for (auto& k : cases) {
        SCOPED_TRACE(k.name);
        dir.write("clip.wav", k.bytes);
        EXPECT_NEAR(HeadlessAudio::wavDuration(dir.file("clip.wav")), k.seconds, 1e-9);
    }
    EXPECT_EQ(HeadlessAudio::wavDuration(dir.file("absent.wav")), -1);
}

/// One Ogg page holding `body` as one packet (a packet of 255 bytes or more is not needed here).
std::string oggPage(uint64_t granule, const std::string& body, uint8_t type = 0) {
    std::string s = "OggS";
    s += '\0';
    // The flag 2 marks the first page of a stream.
    s += static_cast<char>(type);
    // The granule position is 64 bits wide and is written as two halves, low half first.
    put32(s, static_cast<uint32_t>(granule));
    put32(s, static_cast<uint32_t>(granule >> 32));
    put32(s, 1);  // serial
    put32(s, 0);  // sequence
    put32(s, 0);  // CRC: the reader does not check it
    // One segment, whose length is the next byte. A segment length of 255 would mean that the
    // packet continues, hence the limit on `body`.
    s += '\1';
    s += static_cast<char>(body.size());
    return s + body;
}

/// The identification header of a Vorbis stream at `rate` Hz.
std::string vorbisId(uint32_t rate, char kind = 1) {
    // A first byte of 1 marks the identification header; the test passes 3 to get a packet that
    // must be refused.
    std::string s(1, kind);
    s += "vorbis";
    put32(s, 0);
    s += '\2';
    put32(s, rate);
    s.append(16, '\0');
    return s;
}

TEST(HeadlessAudio, OggDurationIsTheLastPagesPositionOverTheRate) {
    TempDir dir;
    // Shared start of most cases, at 44100 Hz. A last page at position 88200 then means 2 seconds,
    // and one at 11025 means 0.25. The page header takes 28 bytes, so the case cut to 30 keeps two
    // bytes of the identification header and never reaches the rate.
    const std::string head = oggPage(0, vorbisId(44100), 2);
    const struct {
        const char* name;
        std::string bytes;
        double seconds;
    } cases[] = {
        {"two pages", head + oggPage(88200, "sound"), 2.0},
        {"several pages", head + oggPage(4410, "a") + oggPage(22050, "b"), 0.5},
        // A page on which no packet ends carries position -1; the one before it counts.
        {"last page without an end", head + oggPage(44100, "x") + oggPage(~uint64_t{0}, "y"), 1.0},
        // "OggS" inside the sound data is not a page: the real last page ends the file.
        {"page-like bytes in the data", head + oggPage(11025, std::string("OggS\0\0", 6) + "zz"),
         0.25},
        {"not vorbis", oggPage(0, vorbisId(44100, 3)) + oggPage(44100, "x"), -1},
        {"zero rate", oggPage(0, vorbisId(0)) + oggPage(44100, "x"), -1},
        {"a wave file", wav(0.5), -1},
        {"cut in the first page", head.substr(0, 30), -1},
        {"empty", "", -1},
    };
    for (auto& k : cases) {
        SCOPED_TRACE(k.name);
        dir.write("clip.ogg", k.bytes);
        EXPECT_NEAR(HeadlessAudio::oggDuration(dir.file("clip.ogg")), k.seconds, 1e-9);
    }
    EXPECT_EQ(HeadlessAudio::oggDuration(dir.file("absent.ogg")), -1);
}

TEST(HeadlessAudio, ClipsOfEitherFormatPlayForTheirLength) {
    TempDir dir;
    // Position 4000 at 8000 Hz gives the half second expected below.
    dir.write("a.ogg", oggPage(0, vorbisId(8000), 2) + oggPage(4000, "s"));
    dir.write("b.wav", wav(0.25));
    HeadlessAudio audio;
    auto ogg = audio.load(dir.file("a.ogg"), "a");
    auto wave = audio.load(dir.file("b.wav"), "b");
    ASSERT_NE(ogg, nullptr);
    ASSERT_NE(wave, nullptr);
    EXPECT_DOUBLE_EQ(ogg->duration, 0.5);
    EXPECT_DOUBLE_EQ(wave->duration, 0.25);
    // The .ogg ending does not help: content that is neither format gives no clip.
    dir.write("c.ogg", "neither");
    EXPECT_EQ(audio.load(dir.file("c.ogg"), "c"), nullptr);
}

TEST(HeadlessAudio, AVoicePlaysForTheLengthOfItsClipUnlessItLoops) {
    TempDir dir;
    dir.write("pyoko.wav", wav(0.1));
    HeadlessAudio audio;
    auto clip = audio.load(dir.file("pyoko.wav"), "pyoko");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(audio.load(dir.file("pyoko.wav"), "pyoko"), clip) << "loaded once";
    const int once = audio.play(*clip, 0.5f, false);
    const int looped = audio.play(*clip, 1, true);
    audio.advance(0.05);
    EXPECT_TRUE(audio.isPlaying(once));
    // Brings the total to 0.11 seconds, just past the clip's 0.1. The looped voice goes on until
    // stop() is called.
    audio.advance(0.06);
    EXPECT_FALSE(audio.isPlaying(once));
    EXPECT_TRUE(audio.isPlaying(looped));
    EXPECT_THAT(audio.playing(), ElementsAre("pyoko"));
    audio.stop(looped);
    EXPECT_THAT(audio.playing(), IsEmpty());
    // starts() is a history: it still lists both voices after they have ended, with the volume and
    // loop flag they were started with.
    ASSERT_EQ(audio.starts().size(), 2u);
    EXPECT_EQ(audio.starts()[0].volume, 0.5f);
    EXPECT_TRUE(audio.starts()[1].loop);
    EXPECT_EQ(audio.load(dir.file("nothing.wav"), "nothing"), nullptr);
}

class AudioSourceTest : public EngineTest {
  protected:
    AudioSourceTest() {
        // The file has to exist before the clip is looked up below. The lookup uses the path
        // without its extension.
        dir.write("Sounds/SE/pyoko.wav", wav(0.5));
        obj = root("Speaker");
        source = obj->addComponent<AudioSource>();
        source->clip = engine.resources().clip("Sounds/SE/pyoko");
    }
    Object* obj;
    AudioSource* source;
};

TEST_F(AudioSourceTest, PlaysItsClipOnTheEnginesClockAndStops) {
    ASSERT_NE(source->clip, nullptr);
    EXPECT_EQ(source->clip->name, "pyoko");
    source->setVolume(0.3f);
    source->play();
    EXPECT_TRUE(source->isPlaying());
    ASSERT_EQ(audio.starts().size(), 1u);
    EXPECT_EQ(audio.starts()[0].volume, 0.3f);
    // 29 frames are about 0.483 seconds, just short of the clip's 0.5; two more make about 0.517.
    // The check skips frame 30, which falls right on the end, where rounding could decide the
    // result.
    engine.runFrames(29);
    EXPECT_TRUE(source->isPlaying());
    engine.runFrames(2);
    EXPECT_FALSE(source->isPlaying());
    source->setLoop(true);
    source->play();
    // 100 frames are about 1.67 seconds, more than three times the clip's length, so only looping
    // can keep it playing.
    engine.runFrames(100);
    EXPECT_TRUE(source->isPlaying());
    source->stop();
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, VolumeAndLoopReachThePlayingVoice) {
    source->play();
    // Set after play(), so both values must be passed on to the voice that is already sounding and
    // not just kept for the next start.
    source->setVolume(0.2f);
    source->setLoop(true);
    const HeadlessAudio::Voice* voice = audio.voice(1);  // the backend's first voice
    ASSERT_NE(voice, nullptr);
    EXPECT_EQ(voice->volume, 0.2f);
    EXPECT_TRUE(voice->loop);
    // One second is twice the clip's length, which shows that the loop flag set in mid-play really
    // takes effect.
    engine.runFrames(60);
    EXPECT_TRUE(source->isPlaying());
}

TEST_F(AudioSourceTest, DestroyingTheObjectStopsItsSound) {
    // Looping rules out the clip ending by itself, so the silence after the step can only come
    // from the destroyed object.
    source->setLoop(true);
    source->play();
    obj->destroy();
    engine.step();
    EXPECT_THAT(audio.playing(), IsEmpty());
}

TEST_F(AudioSourceTest, AMissingClipPlaysNothing) {
    source->clip = engine.resources().clip("Sounds/SE/none");
    EXPECT_EQ(source->clip, nullptr);
    source->play();
    EXPECT_FALSE(source->isPlaying());
    // play() without a clip does not reach the backend at all: no voice is started, not even one
    // of zero length.
    EXPECT_THAT(audio.starts(), IsEmpty());
}

}  // namespace
}  // namespace rt::test
