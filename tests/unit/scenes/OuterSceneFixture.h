// A run booted into one of the outer scenes, with helpers to find its controller and wait.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "runtime/Object.h"
#include "tests/support/GameHarness.h"

namespace game::test {

class OuterScene {
  public:
    explicit OuterScene(const std::string& language = "Japanese") : h({}, language) {}

    void Boot(const std::string& scene) {
        h.Boot(scene);
        h.Step(2);  // the layout activates one frame after it appears
    }
    template <class T>
    T* Controller(const std::string& object) {
        rt::Object* o = h.engine().world().find(object);
        return o ? o->getComponent<T>() : nullptr;
    }
    bool Shown(const std::string& path) {
        rt::Object* o = h.engine().world().find(path);
        return o && o->activeInHierarchy();
    }
    /// Waits out a black-out and the scene load behind it.
    void Settle(int frames = 40) { h.Step(frames); }
    int Starts(const std::string& clip) const {
        const auto& s = h.audio.starts();
        return static_cast<int>(
            std::count_if(s.begin(), s.end(), [&](const auto& st) { return st.clip == clip; }));
    }
    void Set(const std::string& key, int value) { h.engine().prefs().set(key, value); }
    int Get(const std::string& key) { return h.engine().prefs().get(key, 0); }
    const std::string& Scene() { return h.engine().sceneName(); }

    GameHarness h;
};

}  // namespace game::test
