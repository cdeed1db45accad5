#include "runtime/Animator.h"

#include <algorithm>
#include <stdexcept>

#include "runtime/Engine.h"
#include "runtime/Graphic.h"
#include "runtime/Object.h"

namespace rt {

AnimationClip AnimationClip::fromJson(const Json& j) {
    AnimationClip c;
    c.name = j.value("name", std::string());
    c.length = j.value("length", 0.0f);
    c.loop = j.value("loop", false);
    for (auto& t : j.value("tracks", Json::array())) {
        Track tr;
        tr.path = t.value("path", std::string());
        const std::string p = t.value("property", std::string("position"));
        if (p == "position") tr.property = Track::Position;
        else if (p == "alpha") tr.property = Track::Alpha;
        else if (p == "scale") tr.property = Track::Scale;
        else if (p == "rotation") tr.property = Track::Rotation;
        else if (p == "active") tr.property = Track::Active;
        else throw std::runtime_error("unknown animated property \"" + p + "\"");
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
    return current_ >= 0 ? clips[current_].name : none;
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

void Animator::stop() { current_ = -1; }

void Animator::onEnable() {
    if (!autoPlay.empty()) play(autoPlay);
}

void Animator::update() {
    if (current_ < 0) return;
    const int playing = current_;
    const AnimationClip& clip = clips[playing];
    Engine* e = Engine::current();
    const float dt = e ? e->clock().deltaTime : kFixedStep;
    const float from = fresh_ ? -1.f : time_;
    fresh_ = false;
    float to = time_ + dt;
    if (from < 0) to = 0;  // the first update shows time 0 and fires its events
    if (clip.loop && clip.length > 0 && to > clip.length) {
        fireEvents(clip, from, clip.length);
        if (current_ != playing) return;
        to -= clip.length;
        time_ = to;
        apply(clip, to);
        fireEvents(clip, -1.f, to);
        return;
    }
    time_ = std::min(to, clip.length);
    apply(clip, time_);
    fireEvents(clip, from, time_);
    if (current_ == playing && !clip.loop && time_ >= clip.length) current_ = -1;
}

void Animator::fireEvents(const AnimationClip& clip, float from, float to) {
    const int playing = current_;
    for (auto& ev : clip.events) {
        if (ev.time > from && ev.time <= to) {
            Engine* e = Engine::current();
            if (!e) return;
            if (auto fn = e->types().bindOperation(object(), ev.operation)) {
                fn();
            } else {
                e->log().warn("animation " + clip.name + ": operation " + ev.operation + " not found");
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
        // Value at t: hold the ends, interpolate linearly between keys.
        float v[2];
        if (t <= tr.keys.front().time) {
            v[0] = tr.keys.front().v[0];
            v[1] = tr.keys.front().v[1];
        } else if (t >= tr.keys.back().time) {
            v[0] = tr.keys.back().v[0];
            v[1] = tr.keys.back().v[1];
        } else {
            size_t k = 1;
            while (tr.keys[k].time < t) ++k;
            const auto& a = tr.keys[k - 1];
            const auto& b = tr.keys[k];
            const float f = b.time > a.time ? (t - a.time) / (b.time - a.time) : 1.f;
            if (tr.property == AnimationClip::Track::Active) {
                v[0] = a.v[0];
            } else {
                v[0] = a.v[0] + (b.v[0] - a.v[0]) * f;
                v[1] = a.v[1] + (b.v[1] - a.v[1]) * f;
            }
        }
        switch (tr.property) {
            case AnimationClip::Track::Position:
                target->transform().position.x = v[0];
                target->transform().position.y = v[1];
                break;
            case AnimationClip::Track::Alpha:
                if (auto* g = target->getComponent<Graphic>()) g->color.a = v[0];
                break;
            case AnimationClip::Track::Scale: target->transform().scale = {v[0], v[1]}; break;
            case AnimationClip::Track::Rotation: target->transform().rotation = v[0]; break;
            case AnimationClip::Track::Active: target->setActive(v[0] >= 0.5f); break;
        }
    }
}

}  // namespace rt
