#pragma once

#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "runtime/Math.h"

namespace rt {

class Label;
class Object;
class RenderBackend;
class Resources;
struct Sprite;

/// Walks the world in draw order (roots by sort order, then depth first, each object before
/// its children) and sends its graphics to the render backend.
///
/// A frame is first collected as a list of quads and then sent. With `setSkipUnchanged(true)`
/// (a window) a frame whose quads are exactly those of the last one sent is not sent at all,
/// so an idle game presents nothing and its loop can sleep; `invalidate()` (the window was
/// uncovered or resized) makes the next frame go out whatever it holds.
///
/// Labels are laid out once per text, font, size and width, and the lines kept.
class Renderer {
  public:
    Renderer(RenderBackend& backend, Resources& resources)
        : backend_(backend), resources_(resources) {}

    /// Draws the world; false when the frame was unchanged and skipped.
    bool render(const Object& world);
    /// Objects in draw order that are active in the hierarchy (used by hit testing too).
    static void drawOrder(const Object& world, std::vector<Object*>& out);

    void drawSprite(const Object& obj, const Sprite* sprite, const Rect& local, Color color);
    void drawLabel(const Label& label, const std::vector<std::string>& lines);
    float measureText(const std::string& font, float px, const std::string& text);
    /// The lines of `label` as wrapped to its box (cached).
    const std::vector<std::string>& layout(const Label& label);
    RenderBackend& backend() { return backend_; }

    void setSkipUnchanged(bool skip) { skipUnchanged_ = skip; }
    /// The next frame is sent even if it is unchanged.
    void invalidate() { invalid_ = true; }
    /// True when the last `render` sent its frame.
    bool lastFrameSent() const { return lastSent_; }
    /// Frames sent to the backend since the renderer was made.
    long long framesSent() const { return framesSent_; }

  private:
    struct Quad {
        int texture;
        Rect src;
        Vec2 corners[4];
        Color color;
        bool operator==(const Quad& o) const;
    };
    int fontId(const std::string& name);
    RenderBackend& backend_;
    Resources& resources_;
    std::map<std::string, int> fonts_;
    using LayoutKey = std::tuple<std::string, std::string, float, float>;
    std::map<LayoutKey, std::vector<std::string>> layouts_;
    std::vector<Quad> frame_, lastFrame_;
    bool skipUnchanged_ = false;
    bool invalid_ = true;
    bool lastSent_ = false;
    long long framesSent_ = 0;
};

}  // namespace rt
