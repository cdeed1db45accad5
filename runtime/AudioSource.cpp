/*
 * Plays a clip on at most one backend voice, whose id is kept in voice_, with -1 for none. Volume
 * and loop are stored here and also passed to a running voice, so they can be set before or during
 * play.
 */
#include "runtime/AudioSource.h"

#include "runtime/Engine.h"

namespace rt {

namespace {
AudioBackend* audio() {
    Engine* e = Engine::current();
    return e ? &e->audio() : nullptr;
}
}  // namespace

AudioSource::~AudioSource() {
    stop();
}

void AudioSource::play() {
    // voice_ holds a single id, so the old voice must end before it is overwritten. This happens
    // even without a clip.
    stop();
    if (!clip) return;
    if (auto* a = audio()) voice_ = a->play(*clip, volume_, loop);
}

void AudioSource::stop() {
    if (voice_ < 0) return;
    if (auto* a = audio()) a->stop(voice_);
    voice_ = -1;
}

bool AudioSource::isPlaying() const {
    auto* a = audio();
    return voice_ >= 0 && a && a->isPlaying(voice_);
}

void AudioSource::setVolume(float v) {
    volume_ = v;
    if (voice_ >= 0) {
        if (auto* a = audio()) a->setVolume(voice_, v);
    }
}

void AudioSource::setLoop(bool l) {
    loop = l;
    if (voice_ >= 0) {
        if (auto* a = audio()) a->setLooping(voice_, l);
    }
}

}  // namespace rt
