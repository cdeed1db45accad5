#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "runtime/Math.h"

namespace rt {

class Label;
class SpriteAtlas;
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
///
/// Atlas pages are decoded the first time one of their sprites is drawn. When the decoded pages
/// come to more than the page budget, pages not drawn for `kKeepFrames` frames are freed, the
/// longest unused first, until they fit again (a freed page is decoded again when a view draws
/// from it once more). Pages drawn lately are never freed, whatever the budget.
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

    /// Frames a page stays decoded after it was last drawn, whatever the budget (two seconds).
    static constexpr long long kKeepFrames = 120;
    /// Bytes of decoded pages kept before unused ones are freed (RGBA, 4 bytes a pixel).
    static constexpr std::size_t kDefaultPageBudget = std::size_t{48} << 20;
    void setPageBudget(std::size_t bytes) { pageBudget_ = bytes; }
    /// Starts decoding, beside the frames, the pages of every atlas that hold view `view`'s own
    /// sprites ("Room3": the room and its close-ups), so that they are ready when the view is
    /// first drawn: called when a move to the view begins (the fade to black), it takes the
    /// decoding off the frames that follow.
    void prefetchView(const std::string& view);
    /// Bytes of atlas pages decoded now.
    std::size_t decodedPageBytes() const;

  private:
    struct Quad {
        int texture;
        Rect src;
        Vec2 corners[4];
        Color color;
        bool operator==(const Quad& o) const;
    };
    int fontId(const std::string& name);
    /// Gives the quads of pages not decoded yet their textures, decoding only those that are
    /// seen: a page under an opaque quad over the whole canvas (the black-out) keeps decoding
    /// on the worker and its quads are left out of this frame, which looks the same.
    void resolvePendingPages();
    struct Pending {
        std::size_t quad;
        const SpriteAtlas* atlas;
        int page;
    };
    std::vector<Pending> pending_;
    void freeUnusedPages();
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
    long long tick_ = 0;  ///< frames collected, sent or not
    std::size_t pageBudget_ = kDefaultPageBudget;
};

}  // namespace rt
