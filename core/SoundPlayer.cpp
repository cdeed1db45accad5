#include "core/SoundPlayer.h"

#include "core/Sound.h"

#include "runtime/AudioSource.h"
#include "runtime/Engine.h"

namespace game {

void SoundPlayer::Play(std::shared_ptr<rt::AudioClip> clip, float volume, bool isLoop) {
    audioSource = object().addComponent<rt::AudioSource>();
    audioSource->setLoop(isLoop);
    audioSource->clip = std::move(clip);
    audioSource->setVolume(Sound::masterVolume * volume);
    audioSource->play();
    if (!isLoop) startRoutine(AutoRemove());
}

void SoundPlayer::PlayFile(const std::string& path, float volume, bool isLoop) {
    rt::Engine* e = engine();
    if (!e) return;
    // Music waits for its file; an effect belongs to its moment and is left out instead.
    if (isLoop && e->resources().clipArriving(path)) {
        startRoutine(PlayOnArrival(path, volume, isLoop));
        return;
    }
    Play(e->resources().clip(path), volume, isLoop);
}

rt::Routine SoundPlayer::PlayOnArrival(std::string path, float volume, bool isLoop) {
    // Stopping the player (a scene change) ends this wait with it.
    while (engine() && engine()->resources().clipArriving(path)) co_await rt::nextFrame();
    if (rt::Engine* e = engine()) Play(e->resources().clip(path), volume, isLoop);
}

rt::Routine SoundPlayer::AutoRemove() {
    // A missing clip never plays, so its player goes at the first check.
    while (audioSource && audioSource->isPlaying()) co_await rt::seconds(kPollWait);
    object().destroy();
}

void SoundPlayer::FadeOut(float fadeTime, bool audible) {
    rt::Engine* e = engine();
    if (audible && fadeTime > 0 && audioSource && e) {
        auto self = object().weak_from_this();
        e->tweens()
            .volume(*audioSource, 0.f, fadeTime)
            .setEase(rt::Ease::InCubic)
            .onComplete([self] {
                if (auto o = self.lock()) {
                    if (auto* p = o->getComponent<SoundPlayer>()) p->Stop();
                }
            });
        return;
    }
    Stop();
}

void SoundPlayer::Stop() {
    if (audioSource) {
        audioSource->setLoop(false);
        audioSource->stop();
    }
    object().destroy();
}

}  // namespace game
