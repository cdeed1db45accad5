#include "runtime/HeadlessAudio.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>

namespace rt {

double HeadlessAudio::wavDuration(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return -1;
    char hdr[12];
    if (!in.read(hdr, 12) || std::memcmp(hdr, "RIFF", 4) != 0 ||
        std::memcmp(hdr + 8, "WAVE", 4) != 0)
        return -1;
    uint32_t byteRate = 0;
    while (in) {
        char id[4];
        uint32_t size = 0;
        if (!in.read(id, 4) || !in.read(reinterpret_cast<char*>(&size), 4)) break;
        if (std::memcmp(id, "fmt ", 4) == 0) {
            char fmt[16];
            if (size < 16 || !in.read(fmt, 16)) return -1;
            std::memcpy(&byteRate, fmt + 8, 4);
            in.seekg(size - 16 + (size & 1), std::ios::cur);
        } else if (std::memcmp(id, "data", 4) == 0) {
            return byteRate ? static_cast<double>(size) / byteRate : -1;
        } else {
            in.seekg(size + (size & 1), std::ios::cur);
        }
    }
    return -1;
}

namespace {

uint64_t little(const unsigned char* p, int n) {
    uint64_t v = 0;
    for (int i = n - 1; i >= 0; --i) v = (v << 8) | p[i];
    return v;
}

// An Ogg page header: "OggS", version 0, type, 64-bit granule position, serial, sequence,
// CRC, segment count, then the segment table.
constexpr int kPageHeader = 27;

}  // namespace

double HeadlessAudio::oggDuration(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return -1;
    // First page: its first packet is the Vorbis identification header, which holds the rate.
    unsigned char head[kPageHeader + 255 + 30];
    in.read(reinterpret_cast<char*>(head), sizeof head);
    const std::streamsize got = in.gcount();
    if (got < kPageHeader || std::memcmp(head, "OggS", 4) != 0 || head[4] != 0) return -1;
    const int segments = head[26];
    const unsigned char* packet = head + kPageHeader + segments;
    if (got < kPageHeader + segments + 16 || packet[0] != 1 ||
        std::memcmp(packet + 1, "vorbis", 6) != 0)
        return -1;
    const uint64_t rate = little(packet + 12, 4);
    if (rate == 0) return -1;

    // Last page: the granule position of the last page is the number of samples per channel.
    // Pages are at most 65307 bytes, so the last one starts within the file's last 64 KiB.
    in.clear();
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    const std::streamoff tail = std::min<std::streamoff>(size, 65536 + kPageHeader);
    std::string buf(static_cast<size_t>(tail), '\0');
    in.seekg(size - tail);
    if (!in.read(buf.data(), tail)) return -1;
    const auto* b = reinterpret_cast<const unsigned char*>(buf.data());
    // Walk back page by page: a page counts only where it ends exactly where the next one (or
    // the file) begins, so "OggS" inside sound data is never taken for one.
    std::streamoff pageEnd = tail;
    for (std::streamoff at = tail - kPageHeader; at >= 0; --at) {
        if (std::memcmp(b + at, "OggS", 4) != 0 || b[at + 4] != 0) continue;
        const int n = b[at + 26];
        if (at + kPageHeader + n > pageEnd) continue;
        std::streamoff end = at + kPageHeader + n;
        for (int i = 0; i < n; ++i) end += b[at + kPageHeader + i];
        if (end != pageEnd) continue;
        const uint64_t granule = little(b + at + 6, 8);
        if (granule != ~uint64_t{0})
            return static_cast<double>(granule) / static_cast<double>(rate);
        pageEnd = at;  // a page on which no packet ends: the one before it tells
    }
    return -1;
}

double HeadlessAudio::clipDuration(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    char magic[4] = {};
    if (!in.read(magic, 4)) return -1;
    if (std::memcmp(magic, "OggS", 4) == 0) return oggDuration(file);
    return wavDuration(file);
}

std::shared_ptr<AudioClip> HeadlessAudio::load(const std::string& file, const std::string& name) {
    auto it = clips_.find(file);
    if (it != clips_.end()) return it->second;
    const double d = clipDuration(file);
    if (d < 0) return nullptr;
    auto clip = std::make_shared<AudioClip>(AudioClip{name, nextClip_++, d});
    clips_[file] = clip;
    return clip;
}

int HeadlessAudio::play(const AudioClip& clip, float volume, bool loop) {
    const int id = nextVoice_++;
    voices_[id] = Voice{clip.name, volume, loop, clip.duration, true};
    starts_.push_back({clip.name, volume, loop});
    return id;
}

void HeadlessAudio::stop(int voice) {
    voices_.erase(voice);
}

void HeadlessAudio::setVolume(int voice, float volume) {
    if (auto it = voices_.find(voice); it != voices_.end()) it->second.volume = volume;
}

void HeadlessAudio::setLooping(int voice, bool loop) {
    if (auto it = voices_.find(voice); it != voices_.end()) it->second.loop = loop;
}

bool HeadlessAudio::isPlaying(int voice) const {
    auto it = voices_.find(voice);
    return it != voices_.end() && it->second.playing;
}

void HeadlessAudio::advance(double seconds) {
    for (auto& [id, v] : voices_) {
        if (!v.playing || v.loop) continue;
        v.remaining -= seconds;
        if (v.remaining <= 0) v.playing = false;
    }
}

std::vector<std::string> HeadlessAudio::playing() const {
    std::vector<std::string> out;
    for (auto& [id, v] : voices_) {
        if (v.playing) out.push_back(v.clip);
    }
    return out;
}

const HeadlessAudio::Voice* HeadlessAudio::voice(int id) const {
    auto it = voices_.find(id);
    return it == voices_.end() ? nullptr : &it->second;
}

}  // namespace rt
