/*
 * Reads animation clips from JSON and plays one at a time on an object. play selects a clip and
 * poses the object at time 0; each update then moves the time on, writes the track values through
 * apply and runs the events passed on the way through fireEvents. An event may itself call play or
 * stop or deactivate the object, so update compares current_ with the clip it began with before it
 * goes on.
 */
#include "runtime/Animator.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "runtime/Engine.h"
#include "runtime/Graphic.h"
#include "runtime/JsonFields.h"
#include "runtime/LoadError.h"
#include "runtime/Object.h"

namespace rt {

namespace {
// Clip times are sums of float frame steps; a key or event within this much of the clip's time
// counts as reached, so that an event at 0.5 s fires exactly 30 frames after time 0.
constexpr float kTimeEpsilon = 1e-4f;
// No clip runs longer than an hour, and no animated value leaves the range positions,
// scales and angles have in templates.
constexpr float kMaxClipTime = 3600;
constexpr float kMaxKeyValue = 100000;
}  // namespace

// Unknown keys and wrong shapes are refused here, so playback can rely on sorted keys, finite
// ranges and a length that covers the whole clip.
AnimationClip AnimationClip::fromJson(const Json& j, const std::string& where) {
    AnimationClip c;
    const JsonFields f(j, where);
    f.allowOnly({"name", "length", "loop", "tracks", "events"});
    c.name = f.text("name");
    const std::string at = where + " " + (c.name.empty() ? std::string("(a clip)") : c.name);
    c.length = f.number("length", 0, kMaxClipTime, 0);
    c.loop = f.flag("loop", false);
    // A missing list counts as empty, so a clip may consist of events alone.
    const Json& tracks = f.has("tracks") ? f.at("tracks") : Json::array();
    if (!tracks.is_array()) f.fail("tracks", "an array of tracks");
    for (size_t i = 0; i < tracks.size(); ++i) {
        const JsonFields t(tracks[i], at + ": tracks[" + std::to_string(i) + "]");
        t.allowOnly({"path", "property", "keys"});
        Track tr;
        tr.path = t.text("path");
        const std::string p =
            t.oneOf("property", {"position", "alpha", "scale", "rotation", "active"}, "position");
        tr.property = p == "alpha"      ? Track::Alpha
                      : p == "scale"    ? Track::Scale
                      : p == "rotation" ? Track::Rotation
                      : p == "active"   ? Track::Active
                                        : Track::Position;
        const Json& keys = t.at("keys");
        if (!keys.is_array()) t.fail("keys", "an array of keys [time, value…]");
        for (size_t k = 0; k < keys.size(); ++k) {
            const Json& key = keys[k];
            const std::string kw = t.where() + ": keys[" + std::to_string(k) + "]";
            if (!key.is_array() || key.size() < 2 || key.size() > 3)
                throw LoadError(kw + ": expected a key [time, value] or [time, x, y]");
            // A key with one value gets 0 as its second: [0.5, 2] becomes time 0.5 with values 2
            // and 0. Position and scale use both values, so their keys need x and y unless y is
            // meant to be 0.
            Key out{
                JsonFields::checkedNumber(key[0], 0, kMaxClipTime, kw + " time"),
                {JsonFields::checkedNumber(key[1], -kMaxKeyValue, kMaxKeyValue, kw),
                 key.size() > 2 ? JsonFields::checkedNumber(key[2], -kMaxKeyValue, kMaxKeyValue, kw)
                                : 0.f}};
            tr.keys.push_back(out);
        }
        // apply walks the keys forward and the length below reads the last one, so both need time
        // order.
        std::sort(tr.keys.begin(), tr.keys.end(), [](auto& a, auto& b) { return a.time < b.time; });
        c.tracks.push_back(std::move(tr));
    }
    const Json& events = f.has("events") ? f.at("events") : Json::array();
    if (!events.is_array()) f.fail("events", "an array of events");
    for (size_t i = 0; i < events.size(); ++i) {
        const JsonFields e(events[i], at + ": events[" + std::to_string(i) + "]");
        e.allowOnly({"time", "op"});
        if (!e.has("time")) e.fail("time", "the time of the event in seconds");
        const std::string op = e.text("op");
        if (op.empty()) e.fail("op", "an operation \"Type.Operation\"");
        c.events.push_back({e.number("time", 0, kMaxClipTime, 0), op});
    }
    // The length grows to the last key or event: a length of 0.5 with a key at 0.8 becomes 0.8.
    // Otherwise playback would end or wrap before reaching them.
    for (auto& tr : c.tracks) {
        if (!tr.keys.empty()) c.length = std::max(c.length, tr.keys.back().time);
    }
    for (auto& e : c.events) c.length = std::max(c.length, e.time);
    return c;
}

// The empty string is static because a reference is returned. It is the answer after stop, after a
// clip that does not loop has ended, and when the clips were replaced by a shorter list.
const std::string& Animator::currentClip() const {
    static const std::string none;
    return current_ >= 0 && current_ < static_cast<int>(clips.size()) ? clips[current_].name : none;
}

// The first clip of that name wins, and playing the current one again restarts it. The pose
// changes at once, but events at time 0 wait for the next update, which fresh_ marks. An unknown
// name leaves the current clip running.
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

// The object keeps its last pose, and time() its last value.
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
    // Starting from -1 lets the first step include events at time 0, whose threshold lies slightly
    // below 0.
    const float from = fresh_ ? -1.f : time_;
    fresh_ = false;
    float to = from < 0 ? 0.f : time_ + dt;  // the first update shows time 0 and fires its events
    if (clip.loop && clip.length > 0 && to + kTimeEpsilon >= clip.length) {
        // Finish this round (events at the very end too), then carry on in the next one.
        fireEvents(clip, from, clip.length);
        // The event just run may have switched clips or hidden the object; going on would write
        // the old clip's pose over the new one.
        if (current_ != playing || !object().activeInHierarchy()) return;
        // With length 1, a step to 1.02 has fired the events up to 1 and goes on at 0.02, firing
        // those from 0 to 0.02.
        to = std::max(0.f, std::fmod(to, clip.length));
        // A time of 0.99995 in a clip of length 1 already counts as the end, but fmod leaves it
        // there. Without this the next frame would finish the same round again.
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
    // Done after the events, since fireEvents compares current_ too. time_ is read afresh: an
    // event that restarts this clip sets it to 0, and the clip plays on.
    if (current_ == playing && !clip.loop && time_ >= clip.length) current_ = -1;
}

// For an event at 0.5 the threshold is 0.4999. A step from 0.4833 to 0.49995 fires it, and the
// next, starting at 0.49995, does not.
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
        // A path that finds no object skips its track, and the other tracks still play.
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
            // Keys of 0 at 1 s and 10 at 3 s give 5 at 2 s. The clamp holds the first value before
            // the first key, and also when the tolerance has picked a key slightly ahead of t.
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
                // Any value from 0.5 up switches the object on.
                target->setActive(v[0] >= 0.5f);
                break;
        }
    }
}

}  // namespace rt
