#include "runtime/HeadlessAudio.h"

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

std::shared_ptr<AudioClip> HeadlessAudio::load(const std::string& file, const std::string& name) {
    auto it = clips_.find(file);
    if (it != clips_.end()) return it->second;
    const double d = wavDuration(file);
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
