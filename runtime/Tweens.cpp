#include "runtime/Tweens.h"

#include <algorithm>
#include <cmath>

#include "runtime/AudioSource.h"
#include "runtime/Graphic.h"
#include "runtime/Object.h"

namespace rt {

Tween& Tweens::add(Object* target, float duration) {
    auto t = std::make_shared<Tween>();
    if (target) {
        t->target = target->weak_from_this();
        t->bound = true;
    }
    t->duration = duration;
    tweens_.push_back(t);
    return *t;
}

Tween& Tweens::fade(Object& obj, float to, float duration) {
    Tween& t = add(&obj, duration);
    auto from = std::make_shared<float>(0);
    Object* o = &obj;
    t.begin = [o, from] {
        if (auto* g = o->getComponent<Graphic>()) *from = g->color.a;
    };
    t.apply = [o, from, to](float p) {
        if (auto* g = o->getComponent<Graphic>()) g->color.a = *from + (to - *from) * p;
    };
    return t;
}

Tween& Tweens::move(Object& obj, Vec2 to, float duration) {
    Tween& t = add(&obj, duration);
    auto from = std::make_shared<Vec2>();
    Object* o = &obj;
    t.begin = [o, from] { *from = {o->transform().position.x, o->transform().position.y}; };
    t.apply = [o, from, to](float p) {
        o->transform().position.x = from->x + (to.x - from->x) * p;
        o->transform().position.y = from->y + (to.y - from->y) * p;
    };
    return t;
}

Tween& Tweens::rotate(Object& obj, float degrees, float duration) {
    Tween& t = add(&obj, duration);
    auto from = std::make_shared<float>(0);
    auto delta = std::make_shared<float>(0);
    Object* o = &obj;
    t.begin = [o, from, delta, degrees] {
        *from = o->transform().rotation;
        float d = std::fmod(degrees - *from, 360.f);
        if (d > 180) d -= 360;
        if (d < -180) d += 360;
        *delta = d;
    };
    t.apply = [o, from, delta](float p) { o->transform().rotation = *from + *delta * p; };
    return t;
}

Tween& Tweens::scale(Object& obj, Vec2 to, float duration) {
    Tween& t = add(&obj, duration);
    auto from = std::make_shared<Vec2>();
    Object* o = &obj;
    t.begin = [o, from] { *from = o->transform().scale; };
    t.apply = [o, from, to](float p) {
        o->transform().scale = {from->x + (to.x - from->x) * p, from->y + (to.y - from->y) * p};
    };
    return t;
}

Tween& Tweens::volume(AudioSource& source, float to, float duration) {
    Tween& t = add(&source.object(), duration);
    auto from = std::make_shared<float>(0);
    AudioSource* s = &source;
    t.begin = [s, from] { *from = s->volume(); };
    t.apply = [s, from, to](float p) { s->setVolume(*from + (to - *from) * p); };
    return t;
}

Tween& Tweens::delayedCall(float seconds, std::function<void()> fn) {
    Tween& t = add(nullptr, 0);
    t.delay = seconds;
    t.isDelayedCall = true;
    t.complete = std::move(fn);
    return t;
}

void Tweens::killTweensOf(const Object& obj) {
    for (auto& t : tweens_) {
        if (t->bound && t->target.lock().get() == &obj) t->killed = true;
    }
}

void Tweens::update(float dt) {
    // Tweens made by a completion wait for the next frame.
    const size_t n = tweens_.size();
    for (size_t i = 0; i < n; ++i) {
        TweenPtr t = tweens_[i];
        if (t->killed || t->finished) continue;
        if (t->bound) {
            auto obj = t->target.lock();
            if (!obj || obj->destroyPending() || !obj->engine()) {
                t->killed = true;
                continue;
            }
        }
        t->elapsed += dt;
        if (t->elapsed < t->delay) continue;
        if (!t->started) {
            t->started = true;
            if (t->begin) t->begin();
        }
        const float run = t->elapsed - t->delay;
        const float p = t->duration <= 0 ? 1.f : std::min(1.f, run / t->duration);
        if (t->apply) t->apply(applyEase(t->ease, p));
        if (p >= 1.f) {
            t->finished = true;
            if (t->complete) t->complete();
        }
    }
    tweens_.erase(std::remove_if(tweens_.begin(), tweens_.end(),
                                 [](const TweenPtr& t) { return t->killed || t->finished; }),
                  tweens_.end());
}

bool Tweens::anyRunning() const {
    return std::any_of(tweens_.begin(), tweens_.end(), [](const TweenPtr& t) { return t->isAlive(); });
}

}  // namespace rt
