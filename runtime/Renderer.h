#pragma once

#include <map>
#include <string>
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
class Renderer {
  public:
    Renderer(RenderBackend& backend, Resources& resources)
        : backend_(backend), resources_(resources) {}

    void render(const Object& world);
    /// Objects in draw order that are active in the hierarchy (used by hit testing too).
    static void drawOrder(const Object& world, std::vector<Object*>& out);

    void drawSprite(const Object& obj, const Sprite* sprite, const Rect& local, Color color);
    void drawLabel(const Label& label, const std::vector<std::string>& lines);
    float measureText(const std::string& font, float px, const std::string& text);
    RenderBackend& backend() { return backend_; }

  private:
    int fontId(const std::string& name);
    RenderBackend& backend_;
    Resources& resources_;
    std::map<std::string, int> fonts_;
};

}  // namespace rt
