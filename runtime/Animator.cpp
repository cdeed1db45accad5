#include "runtime/Animator.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "runtime/Engine.h"
#include "runtime/Graphic.h"
#include "runtime/Object.h"

namespace rt {

namespace {
// Clip times are sums of float frame steps; a key or event within this much of the clip's time
// counts as reached, so that an event at 0.5 s fires exactly 30 frames after time 0.
constexpr float kTimeEpsilon = 1e-4f;
}  // namespace

AnimationClip AnimationClip::fromJson(const Json& j) {
    AnimationClip c;
    c.name = j.value("name", std::string());
    c.length = j.value("length", 0.0f);
    c.loop = j.value("loop", false);
    for (auto& t : j.value("tracks", Json::array())) {
        Track tr;
        tr.path = t.value("path", std::string());
        const std::string p = t.value("property", std::string("position"));
        if (p == "position")
            tr.property = Track::Position;
        else if (p == "alpha")
            tr.property = Track::Alpha;
        else if (p == "scale")
            tr.property = Track::Scale;
        else if (p == "rotation")
            tr.property = Track::Rotation;
        else if (p == "active")
            tr.property = Track::Active;
        else
            throw std::runtime_error("unknown animated property \"" + p + "\"");
        for (auto& k : t.at("keys")) {
            if (!k.is_array() || k.size() < 2) throw std::runtime_error("a key is [time, value…]");
            Key key{k[0].get<float>(), {k[1].get<float>(), k.size() > 2 ? k[2].get<float>() : 0.f}};
            tr.keys.push_back(key);
        }
        std::sort(tr.keys.begin(), tr.keys.end(), [](auto& a, auto& b) { return a.time < b.time; });
        c.tracks.push_back(std::move(tr));
    }
    for (auto& e : j.value("events", Json::array())) {
        c.events.push_back({e.at("time").get<float>(), e.at("op").get<std::string>()});
    }
    for (auto& tr : c.tracks) {
        if (!tr.keys.empty()) c.length = std::max(c.length, tr.keys.back().time);
    }
    for (auto& e : c.events) c.length = std::max(c.length, e.time);
    return c;
}

const std::string& Animator::currentClip() const {
    static const std::string none;
    return current_ >= 0 && current_ < static_cast<int>(clips.size()) ? clips[current_].name : none;
}

void Animator::play(const std::string& name) {
    for (size_t i = 0; i < clips.size(); ++i) {
        if (clips[i].name == name) {
            current_ = static_cast<int>(i);
            time_ = 0;
            fresh_ = true;
            apply(clips[i], 0);
            return;
        }
    }
    if (Engine* e = Engine::current()) e->log().warn("animation clip not found: " + name);
}

void Animator::stop() {
    current_ = -1;
}

void Animator::onEnable() {
    if (!autoPlay.empty()) play(autoPlay);
}

void Animator::update() {
    if (current_ >= static_cast<int>(clips.size())) current_ = -1;  // the clips were replaced
    if (current_ < 0) return;
    const int playing = current_;
    const AnimationClip& clip = clips[playing];
    Engine* e = Engine::current();
    const float dt = e ? e->clock().deltaTime : kFixedStep;
    const float from = fresh_ ? -1.f : time_;
    fresh_ = false;
    float to = from < 0 ? 0.f : time_ + dt;  // the first update shows time 0 and fires its events
    if (clip.loop && clip.length > 0 && to + kTimeEpsilon >= clip.length) {
        // Finish this round (events at the very end too), then carry on in the next one.
        fireEvents(clip, from, clip.length);
        if (current_ != playing || !object().activeInHierarchy()) return;
        to = std::max(0.f, std::fmod(to, clip.length));
        if (to + kTimeEpsilon >= clip.length) to = 0;
        time_ = to;
        apply(clip, to);
        fireEvents(clip, -1.f, to);
        return;
    }
    if (to + kTimeEpsilon >= clip.length) to = clip.length;
    time_ = to;
    apply(clip, time_);
    fireEvents(clip, from, time_);
    if (current_ == playing && !clip.loop && time_ >= clip.length) current_ = -1;
}

void Animator::fireEvents(const AnimationClip& clip, float from, float to) {
    const int playing = current_;
    for (auto& ev : clip.events) {
        // Each event belongs to exactly one (from, to] step, also when the clip time is a hair
        // short of the event's time.
        const float at = ev.time - kTimeEpsilon;
        if (at > from && at <= to) {
            Engine* e = Engine::current();
            if (!e) return;
            if (auto fn = e->types().bindOperation(object(), ev.operation)) {
                fn();
            } else {
                e->log().warn("animation " + clip.name + ": operation " + ev.operation +
                              " not found");
            }
            if (current_ != playing || !object().activeInHierarchy()) return;
        }
    }
}

void Animator::apply(const AnimationClip& clip, float t) {
    for (auto& tr : clip.tracks) {
        if (tr.keys.empty()) continue;
        Object* target = tr.path.empty() ? &object() : object().find(tr.path);
        if (!target) continue;
        // The last key reached at t, and the one after it: hold the ends, interpolate linearly
        // between keys, switch "active" at its key.
        size_t k = 0;
        while (k + 1 < tr.keys.size() && tr.keys[k + 1].time <= t + kTimeEpsilon) ++k;
        const auto& a = tr.keys[k];
        float v[2] = {a.v[0], a.v[1]};
        if (k + 1 < tr.keys.size() && tr.property != AnimationClip::Track::Active) {
            const auto& b = tr.keys[k + 1];
            const float span = b.time - a.time;
            const float f = span > 0 ? std::clamp((t - a.time) / span, 0.f, 1.f) : 0.f;
            v[0] = a.v[0] + (b.v[0] - a.v[0]) * f;
            v[1] = a.v[1] + (b.v[1] - a.v[1]) * f;
        }
        switch (tr.property) {
            case AnimationClip::Track::Position:
                target->transform().position.x = v[0];
                target->transform().position.y = v[1];
                break;
            case AnimationClip::Track::Alpha:
                if (auto* g = target->getComponent<Graphic>()) g->color.a = v[0];
                break;
            case AnimationClip::Track::Scale:
                target->transform().scale = {v[0], v[1]};
                break;
            case AnimationClip::Track::Rotation:
                target->transform().rotation = v[0];
                break;
            case AnimationClip::Track::Active:
                target->setActive(v[0] >= 0.5f);
                break;
        }
    }
}

}  // namespace rt
