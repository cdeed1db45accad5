/*
 * Reads an atlas index into sprites and page lists, then loads the page images as they are asked
 * for. The constructor checks the index and throws on a bad entry; texture() loads a page on its
 * first request, prefetch() can prepare one earlier, and release() gives one back so that it may
 * be loaded again. textures_ and uses_ run parallel to pageFiles_, and the value in textures_ is
 * the state of the page.
 */
#include "runtime/SpriteAtlas.h"

#include "runtime/Engine.h"
#include "runtime/JsonFields.h"
#include "runtime/LoadError.h"
#include "runtime/PngHeader.h"
#include "runtime/RenderBackend.h"

namespace rt {

namespace {
// Used both on loading and in find(), so "hero.png" and "hero" name the same sprite; an index
// holding both is refused as a duplicate.
std::string stripExtension(const std::string& name) {
    const size_t dot = name.rfind('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

// A page is a plain file name beside the index.
bool plainPngName(const std::string& name) {
    return name.size() > 4 && name.size() <= 255 && name.find('/') == std::string::npos &&
           name.find('\\') == std::string::npos && name.find('\0') == std::string::npos &&
           name[0] != '.' && name.compare(name.size() - 4, 4, ".png") == 0;
}
}  // namespace

SpriteAtlas::SpriteAtlas(std::string resourcePath, const std::string& indexFile, const Json& j)
    : path_(std::move(resourcePath)) {
    const size_t slash = indexFile.rfind('/');
    dir_ = slash == std::string::npos ? "." : indexFile.substr(0, slash);
    const std::string name = path_ + ".atlas.json";
    const JsonFields f(j, name);
    f.allowOnly({"atlas", "density", "pages", "sprites", "views"});
    f.text("atlas");
    // Pictures may be rasterised at a higher density than design pixels.
    const float density = f.number("density", 0.125f, 16, 1);
    const Json& pages = f.at("pages");
    if (!pages.is_array() || pages.size() > 64)
        f.fail("pages", "an array of at most 64 page file names");
    for (size_t i = 0; i < pages.size(); ++i) {
        if (!pages[i].is_string() || !plainPngName(pages[i].get<std::string>())) {
            throw LoadError(name + ": pages[" + std::to_string(i) +
                            "]: expected the file name of a .png beside the index, found " +
                            JsonFields::shortForm(pages[i]));
        }
        pageFiles_.push_back(pages[i].get<std::string>());
    }
    // -2 means not loaded yet and -1 that the page failed; texture() tries to load only in the
    // first case. Values from 0 up are the backend's textures.
    textures_.assign(pageFiles_.size(), -2);
    uses_.assign(pageFiles_.size(), PageUse{});
    // The pages each view's own sprites are packed on (see the atlas tool).
    if (f.has("views")) {
        const Json& views = f.at("views");
        if (!views.is_object()) f.fail("views", "an object of view names and their page numbers");
        for (auto it = views.begin(); it != views.end(); ++it) {
            const std::string where = name + ": views." + it.key();
            if (!it.value().is_array())
                throw LoadError(where + ": expected an array of page numbers, found " +
                                JsonFields::shortForm(it.value()));
            std::vector<int>& list = viewPages_[it.key()];
            for (const Json& n : it.value()) {
                // Pages must be read before views, since their count bounds the numbers here.
                if (!n.is_number_integer() || n.get<long long>() < 0 ||
                    n.get<long long>() >= static_cast<long long>(pageFiles_.size()))
                    throw LoadError(where + ": expected a page number below " +
                                    std::to_string(pageFiles_.size()) + ", found " +
                                    JsonFields::shortForm(n));
                list.push_back(n.get<int>());
            }
        }
    }
    const Json& sprites = f.at("sprites");
    if (!sprites.is_array()) f.fail("sprites", "an array of sprites");
    for (size_t i = 0; i < sprites.size(); ++i) {
        const JsonFields s(sprites[i], name + ": sprites[" + std::to_string(i) + "]");
        s.allowOnly({"name", "page", "x", "y", "w", "h"});
        auto sp = std::make_unique<Sprite>();
        sp->name = stripExtension(s.text("name"));
        if (sp->name.empty()) s.fail("name", "the sprite's name");
        // The sprite keeps this address, so the atlas has to stay where it is for as long as its
        // sprites are used.
        sp->atlas = this;
        if (!s.has("page")) s.fail("page", "the number of its page");
        sp->page = s.integer("page", 0, static_cast<int>(pageFiles_.size()) - 1, 0);
        for (const char* k : {"x", "y", "w", "h"}) {
            if (!s.has(k)) s.fail(k, "a whole number of pixels");
        }
        const int x = s.integer("x", 0, kMaxPageSide - 1, 0);
        const int y = s.integer("y", 0, kMaxPageSide - 1, 0);
        // The upper limits keep x + w and y + h within kMaxPageSide. The page's real size is not
        // compared, as its image is not opened here.
        const int w = s.integer("w", 1, kMaxPageSide - x, 1);
        const int h = s.integer("h", 1, kMaxPageSide - y, 1);
        sp->src = {static_cast<float>(x), static_cast<float>(y), static_cast<float>(w),
                   static_cast<float>(h)};
        // A picture 200 pixels wide at density 2 is 100 design pixels wide.
        sp->size = {sp->src.w / density, sp->src.h / density};
        // A second entry of one name would replace the first and leave its pointer in the
        // ordered list dangling.
        if (sprites_.count(sp->name)) s.fail("name", "a name no other sprite of the atlas has");
        ordered_.push_back(sp.get());
        sprites_[sp->name] = std::move(sp);
    }
}

// An unknown view gives the shared empty list, which is static so that the reference outlives the
// call.
const std::vector<int>& SpriteAtlas::pagesOf(const std::string& view) const {
    static const std::vector<int> none;
    auto it = viewPages_.find(view);
    return it == viewPages_.end() ? none : it->second;
}

const Sprite* SpriteAtlas::find(const std::string& name) const {
    auto it = sprites_.find(stripExtension(name));
    return it == sprites_.end() ? nullptr : it->second.get();
}

int SpriteAtlas::texture(int page, RenderBackend& backend) const {
    return texture(page, backend, 0);
}

int SpriteAtlas::texture(int page, RenderBackend& backend, long long now) const {
    if (page < 0 || page >= static_cast<int>(textures_.size())) return -1;
    uses_[page].lastDrawn = now;
    if (textures_[page] == -2) {
        // The page stays at -2 while its file is on the way, so a later call tries again.
        if (pageArriving(page)) return -1;
        const std::string file = dir_ + "/" + pageFiles_[page];
        int w = 0, h = 0;
        if (auto problem = PngHeader::check(file, kMaxPageSide, w, h)) {
            // The index that names the page is the file to mend when the page is not there.
            if (Engine* e = Engine::current())
                e->log().error("atlas page " + *problem + " (pages[" + std::to_string(page) +
                               "] of " + path_ + ".atlas.json)");
            // Remembered as failed, so the error is logged once and the file is not checked again
            // on later calls.
            textures_[page] = -1;
            return -1;
        }
        textures_[page] = backend.loadTexture(file, w, h);
        uses_[page].texture = textures_[page];
        // Four bytes a pixel: 2048 x 2048 takes 16777216. Casting first keeps the product out of
        // int.
        uses_[page].bytes = static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4;
    }
    return textures_[page];
}

// True also for a failed page and for a number out of range: it tells that there is nothing left
// to load. decoded() is the one that asks for a real texture.
bool SpriteAtlas::isDecoded(int page) const {
    return page < 0 || page >= static_cast<int>(textures_.size()) || textures_[page] != -2;
}

bool SpriteAtlas::pageArriving(int page) const {
    const Engine* e = Engine::current();
    // Once the resources are complete no page counts as arriving, so texture() goes on to check
    // the file and reports one that is absent.
    if (!e || e->resources().complete()) return false;
    const size_t slash = path_.rfind('/');
    // For path_ "ui/main" the folder is "ui/"; arriving() is asked with this resource path, not
    // with the dir_ path used for reading.
    const std::string folder = slash == std::string::npos ? "" : path_.substr(0, slash + 1);
    return e->resources().arriving(folder + pageFiles_[page]);
}

void SpriteAtlas::prefetch(int page, RenderBackend& backend) const {
    if (isDecoded(page) || pageArriving(page)) return;
    const std::string file = dir_ + "/" + pageFiles_[page];
    int w = 0, h = 0;
    // A page with a bad header is left for texture() to refuse and report.
    if (!PngHeader::check(file, kMaxPageSide, w, h)) backend.prefetchTexture(file);
}

const SpriteAtlas::PageUse* SpriteAtlas::decoded(int page) const {
    if (page < 0 || page >= static_cast<int>(textures_.size()) || textures_[page] < 0)
        return nullptr;
    return &uses_[page];
}

void SpriteAtlas::release(int page, RenderBackend& backend) const {
    // A failed page is left at -1, so releasing it does not bring on another attempt.
    if (!decoded(page)) return;
    backend.freeTexture(textures_[page]);
    textures_[page] = -2;
    uses_[page] = PageUse{};
}

}  // namespace rt
