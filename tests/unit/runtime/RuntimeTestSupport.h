// Shared pieces of the runtime tests: a temporary folder, an engine per test and a behaviour
// that records its lifecycle hooks.
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "runtime/Behaviour.h"
#include "runtime/Engine.h"
#include "runtime/HeadlessAudio.h"
#include "runtime/Object.h"

namespace rt::test {

/// A fresh folder under the system's temp folder, removed with everything in it.
class TempDir {
  public:
    TempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "mw-rt-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
        path_ = pattern;
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& path() const { return path_; }
    std::string file(const std::string& relative) const { return path_ + "/" + relative; }
    /// Writes `text` to `relative`, creating the folders on the way.
    void write(const std::string& relative, const std::string& text) const {
        const std::filesystem::path p = file(relative);
        std::filesystem::create_directories(p.parent_path());
        std::ofstream out(p, std::ios::binary);
        out << text;
    }
    std::string read(const std::string& relative) const {
        std::ifstream in(file(relative), std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    bool exists(const std::string& relative) const {
        return std::filesystem::exists(file(relative));
    }

  private:
    std::string path_;
};

/// The first bytes of a PNG file of `width` x `height` RGBA pixels: signature and IHDR chunk,
/// enough for the header check that runs before a page is decoded.
inline std::string pngHeader(std::uint32_t width, std::uint32_t height) {
    std::string s("\x89PNG\r\n\x1a\n", 8);
    auto be = [&](std::uint32_t v) {
        for (int shift = 24; shift >= 0; shift -= 8) s += static_cast<char>((v >> shift) & 0xff);
    };
    be(13);
    s += "IHDR";
    be(width);
    be(height);
    s += std::string("\x08\x06\x00\x00\x00", 5);
    be(0);  // the chunk's CRC, which the header check does not read
    return s;
}

/// One engine per test on the fixed step, with an empty assets folder of its own.
class EngineTest : public ::testing::Test {
  protected:
    EngineTest() : engine(EngineConfig{dir.path(), "", true}, audio, nullptr, {}) {
        engine.log().echoLevel = Log::Silent;
    }

    Object* root(const std::string& name) { return engine.createRoot(name); }
    static Object* child(Object& parent, const std::string& name) {
        auto o = Object::create(name);
        parent.addChild(o);
        return o.get();
    }

    TempDir dir;
    HeadlessAudio audio;
    /// Hook log for recorders: declared before the engine, so that it outlives the hooks that
    /// the engine's tear-down runs.
    std::vector<std::string> hooks;
    Engine engine;
};

/// A behaviour that writes "<tag>:<hook>" into a shared list for every lifecycle hook, and runs
/// an optional extra action in each hook (to change the world from inside a hook).
class Recorder : public Behaviour {
  public:
    Recorder(std::vector<std::string>& log, std::string tag) : log_(log), tag_(std::move(tag)) {}

    std::function<void()> onAwakeDo, onEnableDo, onStartDo, onUpdateDo, onDisableDo, onDestroyDo;

    void awake() override { hook("awake", onAwakeDo); }
    void onEnable() override { hook("onEnable", onEnableDo); }
    void start() override { hook("start", onStartDo); }
    void update() override { hook("update", onUpdateDo); }
    void onDisable() override { hook("onDisable", onDisableDo); }
    void onDestroy() override { hook("onDestroy", onDestroyDo); }

    const std::string& tag() const { return tag_; }

  private:
    void hook(const char* name, const std::function<void()>& extra) {
        log_.push_back(tag_ + ":" + name);
        if (extra) extra();
    }
    std::vector<std::string>& log_;
    std::string tag_;
};

/// Entries of `log` that start with `prefix`, in order.
inline std::vector<std::string> only(const std::vector<std::string>& log,
                                     const std::string& prefix) {
    std::vector<std::string> out;
    for (auto& s : log) {
        if (s.rfind(prefix, 0) == 0) out.push_back(s);
    }
    return out;
}

}  // namespace rt::test
