#include "runtime/Tweens.h"

#include <algorithm>
#include <cmath>

#include "runtime/AudioSource.h"
#include "runtime/Graphic.h"
#include "runtime/Object.h"

namespace rt {

namespace {

// Frame times are sums of float steps; a tween whose time is up to within this much of its
// end counts as ended, so that a 0.5 s tween lands exactly on its 30th frame.
constexpr float kTimeEpsilon = 1e-4f;

// The object is about to go: it or one of its ancestors is marked for the end of the frame.
bool doomed(const Object& o) {
    for (const Object* at = &o; at; at = at->parent()) {
        if (at->destroyPending()) return true;
    }
    return false;
}

// Exactly `a` at 0 and exactly `b` at 1 (a + (b - a) * p can miss b by a rounding step).
float lerp(float a, float b, float p) {
    return a * (1 - p) + b * p;
}

}  // namespace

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
        if (auto* g = o->getComponent<Graphic>()) g->color.a = lerp(*from, to, p);
    };
    return t;
}

Tween& Tweens::move(Object& obj, Vec2 to, float duration) {
    Tween& t = add(&obj, duration);
    auto from = std::make_shared<Vec2>();
    Object* o = &obj;
    t.begin = [o, from] { *from = {o->transform().position.x, o->transform().position.y}; };
    t.apply = [o, from, to](float p) {
        o->transform().position.x = lerp(from->x, to.x, p);
        o->transform().position.y = lerp(from->y, to.y, p);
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
    // The way goes the short way round, but the end is the angle asked for (350 → 10 ends at
    // 10, not at the same direction written 370). Both are one angle, so an ease that passes
    // exactly 1 on its way draws no jump.
    t.apply = [o, from, delta, degrees](float p) {
        o->transform().rotation = p == 1.f ? degrees : *from + *delta * p;
    };
    return t;
}

Tween& Tweens::scale(Object& obj, Vec2 to, float duration) {
    Tween& t = add(&obj, duration);
    auto from = std::make_shared<Vec2>();
    Object* o = &obj;
    t.begin = [o, from] { *from = o->transform().scale; };
    t.apply = [o, from, to](float p) {
        o->transform().scale = {lerp(from->x, to.x, p), lerp(from->y, to.y, p)};
    };
    return t;
}

Tween& Tweens::volume(AudioSource& source, float to, float duration) {
    Tween& t = add(&source.object(), duration);
    auto from = std::make_shared<float>(0);
    AudioSource* s = &source;
    t.begin = [s, from] { *from = s->volume(); };
    t.apply = [s, from, to](float p) { s->setVolume(lerp(*from, to, p)); };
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
            if (!obj || doomed(*obj) || !obj->engine()) {
                t->killed = true;
                continue;
            }
        }
        t->elapsed += dt;
        if (t->elapsed + kTimeEpsilon < t->delay) continue;
        if (!t->started) {
            t->started = true;
            if (t->begin) t->begin();
        }
        const float run = std::max(0.f, t->elapsed - t->delay);
        float p = t->duration <= 0 ? 1.f : std::min(1.f, run / t->duration);
        if (run + kTimeEpsilon >= t->duration) p = 1.f;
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
    return std::any_of(tweens_.begin(), tweens_.end(),
                       [](const TweenPtr& t) { return t->isAlive(); });
}

}  // namespace rt
