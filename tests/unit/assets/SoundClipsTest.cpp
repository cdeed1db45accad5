// The sound clips as the asset build writes them: every clip the game asks for by name exists,
// its 16-bit PCM master is audible without clipping, starts and ends at silence, and the music
// loops join themselves without a click; the Ogg Vorbis clip the game ships has the master's
// length, so a clip lasts as long in the game (and in headless runs) as it was made.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "runtime/HeadlessAudio.h"

namespace {

struct Clip {
    const char* name;
};

void PrintTo(const Clip& clip, std::ostream* os) {
    *os << clip.name;
}

// Every name the game plays; "driver" and "Driver" are two clips.
const Clip kEffects[] = {
    {"pyoko"},       {"door_open"},   {"doorclose"}, {"small_door"}, {"slide_door"},
    {"mono_in"},     {"switch"},      {"key_open"},  {"item_get"},   {"answer"},
    {"hazure"},      {"special"},     {"penchi"},    {"cutter"},     {"cutting_cushion"},
    {"board"},       {"paper"},       {"page"},      {"water_drop"}, {"drop_item"},
    {"stone-rolls"}, {"stone-break"}, {"driver"},    {"Driver"},     {"holy"},
    {"syakuzyou"},   {"kowai"},       {"stupid"},    {"Owari"},
};
const Clip kMusic[] = {{"Title"}, {"manga"}, {"game"}};

/// A parsed WAV file: its format fields and one vector of samples per channel.
struct Wav {
    std::string error;  ///< empty when the file parsed
    int format = 0;
    int channels = 0;
    int rate = 0;
    int bits = 0;
    std::vector<std::vector<int>> samples;

    double seconds() const {
        return samples.empty() || rate == 0 ? 0.0 : static_cast<double>(samples[0].size()) / rate;
    }
    int peak() const {
        int p = 0;
        for (const auto& ch : samples)
            for (int s : ch) p = std::max(p, std::abs(s));
        return p;
    }
    double rms() const {
        double sum = 0;
        std::size_t n = 0;
        for (const auto& ch : samples) {
            for (int s : ch) sum += static_cast<double>(s) * s;
            n += ch.size();
        }
        return n == 0 ? 0.0 : std::sqrt(sum / static_cast<double>(n));
    }
};

std::uint32_t little(const std::vector<unsigned char>& b, std::size_t at, int bytes) {
    std::uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | b[at + static_cast<std::size_t>(i)];
    return v;
}

Wav readWav(const std::string& path) {
    Wav w;
    std::ifstream f(path, std::ios::binary);
    if (!f) {
        w.error = "missing: " + path;
        return w;
    }
    const std::vector<unsigned char> b((std::istreambuf_iterator<char>(f)),
                                       std::istreambuf_iterator<char>());
    if (b.size() < 12 || std::string(b.begin(), b.begin() + 4) != "RIFF" ||
        std::string(b.begin() + 8, b.begin() + 12) != "WAVE") {
        w.error = "not a RIFF WAVE file: " + path;
        return w;
    }
    bool haveFormat = false;
    for (std::size_t at = 12; at + 8 <= b.size();) {
        const std::string tag(b.begin() + static_cast<std::ptrdiff_t>(at),
                              b.begin() + static_cast<std::ptrdiff_t>(at + 4));
        const std::size_t size = little(b, at + 4, 4);
        const std::size_t body = at + 8;
        if (body + size > b.size()) {
            w.error = "chunk " + tag + " runs past the end of " + path;
            return w;
        }
        if (tag == "fmt " && size >= 16) {
            w.format = static_cast<int>(little(b, body, 2));
            w.channels = static_cast<int>(little(b, body + 2, 2));
            w.rate = static_cast<int>(little(b, body + 4, 4));
            w.bits = static_cast<int>(little(b, body + 14, 2));
            haveFormat = true;
        } else if (tag == "data") {
            if (!haveFormat || w.bits != 16 || w.channels < 1) {
                w.error = "data before a 16-bit fmt chunk in " + path;
                return w;
            }
            const auto channels = static_cast<std::size_t>(w.channels);
            const std::size_t frames = size / (2 * channels);
            w.samples.assign(channels, std::vector<int>(frames));
            for (std::size_t i = 0; i < frames; ++i)
                for (std::size_t c = 0; c < channels; ++c)
                    w.samples[c][i] =
                        static_cast<std::int16_t>(little(b, body + 2 * (i * channels + c), 2));
            return w;
        }
        at = body + size + (size & 1);
    }
    w.error = "no data chunk in " + path;
    return w;
}

std::string shipped(const char* channel, const char* name) {
    return std::string(MW_TEST_ASSETS) + "/Sounds/" + channel + "/" + name + ".ogg";
}

std::string master(const char* channel, const char* name) {
    return std::string(MW_SOUND_MASTERS) + "/" + channel + "/" + name + ".wav";
}

/// The master of clip `name` of `channel` ("SE" or "BGM"), parsed once per run.
const Wav& clip(const char* channel, const char* name) {
    static std::map<std::string, Wav> cache;
    const std::string path = master(channel, name);
    auto it = cache.find(path);
    if (it == cache.end()) it = cache.emplace(path, readWav(path)).first;
    return it->second;
}

double dbfs(double level) {
    return level > 0 ? 20.0 * std::log10(level / 32767.0) : -200.0;
}

std::string paramName(const testing::TestParamInfo<Clip>& info) {
    std::string n = info.param.name;
    std::replace(n.begin(), n.end(), '-', '_');
    return n;
}

class EffectClip : public testing::TestWithParam<Clip> {};
class MusicLoop : public testing::TestWithParam<Clip> {};

TEST_P(EffectClip, IsShortAudibleMonoPcmWithoutClipping) {
    const Wav& w = clip("SE", GetParam().name);
    ASSERT_EQ(w.error, "");
    EXPECT_EQ(w.format, 1);
    EXPECT_EQ(w.channels, 1);
    EXPECT_EQ(w.rate, 44100);
    EXPECT_EQ(w.bits, 16);
    EXPECT_GE(w.seconds(), 0.1);
    EXPECT_LE(w.seconds(), 2.5);
    // Matched near -3 dBFS: clearly audible, with headroom left.
    EXPECT_GT(dbfs(w.peak()), -12.0);
    EXPECT_LT(dbfs(w.peak()), -1.0);
}

TEST_P(EffectClip, StartsAndEndsAtSilence) {
    const Wav& w = clip("SE", GetParam().name);
    ASSERT_EQ(w.error, "");
    ASSERT_FALSE(w.samples.empty());
    const auto& s = w.samples[0];
    ASSERT_GT(s.size(), 2u);
    const int peak = w.peak();
    ASSERT_GT(peak, 0);
    // A clip cut off mid-sound clicks when it starts or stops.
    EXPECT_LE(std::abs(s.front()), peak / 100);
    EXPECT_LE(std::abs(s.back()), peak / 100);
}

TEST_P(MusicLoop, IsAudiblePcmLoopOfPlausibleLength) {
    const Wav& w = clip("BGM", GetParam().name);
    ASSERT_EQ(w.error, "");
    EXPECT_EQ(w.format, 1);
    EXPECT_TRUE(w.channels == 1 || w.channels == 2);
    EXPECT_EQ(w.rate, 44100);
    EXPECT_EQ(w.bits, 16);
    EXPECT_GE(w.seconds(), 30.0);
    EXPECT_LE(w.seconds(), 100.0);
    EXPECT_LT(dbfs(w.peak()), -1.0);
    // Background level: well under the effects, never near silence.
    EXPECT_GT(dbfs(w.rms()), -28.0);
    EXPECT_LT(dbfs(w.rms()), -12.0);
}

TEST_P(MusicLoop, JoinsItselfWithoutClickAtLoopPoint) {
    const Wav& w = clip("BGM", GetParam().name);
    ASSERT_EQ(w.error, "");
    const int peak = w.peak();
    ASSERT_GT(peak, 0);
    for (std::size_t c = 0; c < w.samples.size(); ++c) {
        const auto& s = w.samples[c];
        ASSERT_GT(s.size(), 2u);
        const int last = s[s.size() - 1];
        const int beforeLast = s[s.size() - 2];
        // The first sample follows the last one as closely as any two neighbours in a song:
        // close in value, and on the line the last two samples were heading along.
        EXPECT_LE(std::abs(s.front() - last), peak / 20) << "channel " << c;
        EXPECT_LE(std::abs(s.front() - (2 * last - beforeLast)), peak / 20) << "channel " << c;
    }
}

TEST_P(EffectClip, ShipsAsOggVorbisOfTheMastersLength) {
    const double length = rt::HeadlessAudio::wavDuration(master("SE", GetParam().name));
    ASSERT_GT(length, 0);
    EXPECT_NEAR(rt::HeadlessAudio::clipDuration(shipped("SE", GetParam().name)), length,
                1.0 / 44100);
}

TEST_P(MusicLoop, ShipsAsOggVorbisOfTheMastersLength) {
    // A loop that came out longer or shorter than its master would drift off the beat.
    const double length = rt::HeadlessAudio::wavDuration(master("BGM", GetParam().name));
    ASSERT_GT(length, 0);
    EXPECT_NEAR(rt::HeadlessAudio::clipDuration(shipped("BGM", GetParam().name)), length,
                1.0 / 44100);
}

INSTANTIATE_TEST_SUITE_P(SoundClips, EffectClip, testing::ValuesIn(kEffects), paramName);
INSTANTIATE_TEST_SUITE_P(SoundClips, MusicLoop, testing::ValuesIn(kMusic), paramName);

TEST(SoundClips, LowerAndUpperCaseDriverAreTwoDifferentSounds) {
    const Wav& lower = clip("SE", "driver");
    const Wav& upper = clip("SE", "Driver");
    ASSERT_EQ(lower.error, "");
    ASSERT_EQ(upper.error, "");
    EXPECT_NE(lower.samples, upper.samples);
}

}  // namespace
