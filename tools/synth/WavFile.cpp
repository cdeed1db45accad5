/*
 * Writes and reads 16-bit PCM WAV files, holding the whole file in memory. writeWav builds a
 * 44-byte header and interleaved samples with the put helpers, lowest byte first; readWav walks
 * the chunks and decodes them with get, which reverses that byte order. Both scale by 32767, so an
 * in-range sample survives the round trip to within rounding.
 */
#include "WavFile.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "SynthError.h"

namespace synth {

namespace {

// Lowest byte first, so 0x1234 becomes 34 12; bits above the sixteenth are dropped.
void put16(std::vector<char>& out, std::uint32_t v) {
    out.push_back(static_cast<char>(v & 0xff));
    out.push_back(static_cast<char>((v >> 8) & 0xff));
}
void put32(std::vector<char>& out, std::uint32_t v) {
    put16(out, v & 0xffff);
    put16(out, v >> 16);
}
// Copies exactly four characters, without the terminator.
void putTag(std::vector<char>& out, const char* tag) {
    out.insert(out.end(), tag, tag + 4);
}

// Starts from the highest byte, so 34 12 gives 0x1234. The unsigned char cast stops bytes from
// 0x80 up being sign-extended into the result.
std::uint32_t get(const std::vector<char>& in, std::size_t at, int bytes) {
    std::uint32_t v = 0;
    for (int b = bytes - 1; b >= 0; --b)
        v = (v << 8) | static_cast<unsigned char>(in[at + static_cast<std::size_t>(b)]);
    return v;
}

}  // namespace

void writeWav(const std::string& path, const AudioBuffer& audio) {
    const auto channels = static_cast<std::uint32_t>(audio.channelCount());
    const auto frames = audio.frames();
    const auto dataBytes = static_cast<std::uint32_t>(frames * channels * 2);
    std::vector<char> out;
    out.reserve(44 + dataBytes);
    putTag(out, "RIFF");
    // The RIFF size leaves out its own tag and size field: 44 - 8 = 36, plus the samples.
    put32(out, 36 + dataBytes);
    putTag(out, "WAVE");
    putTag(out, "fmt ");
    put32(out, 16);
    put16(out, 1);  // PCM
    put16(out, channels);
    put32(out, kSampleRate);
    put32(out, kSampleRate * channels * 2);
    put16(out, channels * 2);
    put16(out, 16);
    putTag(out, "data");
    put32(out, dataBytes);
    for (std::size_t i = 0; i < frames; ++i)
        for (int c = 0; c < audio.channelCount(); ++c) {
            // Clamped before scaling, since 1.1 would give about 36044, which does not fit in 16
            // bits.
            const double x = std::clamp(static_cast<double>(audio.channel(c)[i]), -1.0, 1.0);
            const auto s = static_cast<std::int16_t>(std::lround(x * 32767.0));
            put16(out, static_cast<std::uint16_t>(s));
        }

    const std::filesystem::path p(path);
    if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path());
    // Written beside the target and renamed, so an interrupted build never leaves half a clip.
    const std::string tmp = path + ".part";
    {
        // The inner block closes the stream, and so flushes it, before the rename.
        std::ofstream f(tmp, std::ios::binary);
        if (!f) throw SynthError(tmp + ": cannot write");
        f.write(out.data(), static_cast<std::streamsize>(out.size()));
        if (!f) throw SynthError(tmp + ": write failed");
    }
    std::filesystem::rename(tmp, path);
}

AudioBuffer readWav(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    if (!f) throw SynthError(path + ": cannot open");
    std::vector<char> in((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    if (in.size() < 12 || std::string(in.data(), 4) != "RIFF" ||
        std::string(in.data() + 8, 4) != "WAVE")
        throw SynthError(path + ": not a RIFF WAVE file");
    int channels = 0;
    bool pcm16 = false;
    std::size_t at = 12;
    while (at + 8 <= in.size()) {
        const std::string tag(in.data() + at, 4);
        const std::size_t size = get(in, at + 4, 4);
        const std::size_t body = at + 8;
        if (body + size > in.size()) throw SynthError(path + ": truncated chunk " + tag);
        if (tag == "fmt ") {
            channels = static_cast<int>(get(in, body + 2, 2));
            pcm16 = get(in, body, 2) == 1 && get(in, body + 14, 2) == 16;
        } else if (tag == "data") {
            // pcm16 is still false if no "fmt " chunk came earlier, so that order is refused here
            // too.
            if (!pcm16 || channels < 1) throw SynthError(path + ": not 16-bit PCM");
            // The division drops a trailing partial frame: 7 bytes of stereo make one frame.
            const std::size_t frames = size / (2 * static_cast<std::size_t>(channels));
            AudioBuffer audio(channels, frames);
            for (std::size_t i = 0; i < frames; ++i)
                for (int c = 0; c < channels; ++c) {
                    const auto raw = static_cast<std::int16_t>(get(
                        in,
                        body +
                            (i * static_cast<std::size_t>(channels) + static_cast<std::size_t>(c)) *
                                2,
                        2));
                    audio.channel(c)[i] = static_cast<float>(raw / 32767.0);
                }
            return audio;
        }
        // Chunks start on even offsets, so an odd size is followed by a pad byte: size 5 advances
        // by 6.
        at = body + size + (size & 1);
    }
    throw SynthError(path + ": no data chunk");
}

}  // namespace synth
