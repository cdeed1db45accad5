#include "tools/atlas/AtlasBuilder.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

#include "tools/atlas/AtlasError.h"
#include "tools/atlas/PngImage.h"
#include "tools/atlas/SpriteSet.h"

namespace fs = std::filesystem;

namespace atlas {

namespace {

std::string pageFile(const std::string& base, size_t page) {
    return base + "." + std::to_string(page) + ".png";
}

std::string quoted(const std::string& s) {
    return nlohmann::json(s).dump();
}

std::string number(double v) {
    if (v == std::floor(v) && std::abs(v) < 1e9) return std::to_string(static_cast<long long>(v));
    return nlohmann::json(v).dump();
}

// Copies `src` to (x, y) on `page` and fills the band of `pad` pixels around it with the
// nearest edge pixel of `src` (as far as the page reaches). The picture itself must lie on the
// page, which the layout guarantees.
void blit(PngImage& page, const PngImage& src, int x, int y, int pad) {
    const int x0 = std::max(0, x - pad), x1 = std::min(page.width(), x + src.width() + pad);
    const int y0 = std::max(0, y - pad), y1 = std::min(page.height(), y + src.height() + pad);
    const int w = src.width();
    for (int py = y0; py < y1; ++py) {
        const int sy = std::clamp(py - y, 0, src.height() - 1);
        const uint32_t left = src.pixel(0, sy), right = src.pixel(w - 1, sy);
        for (int px = x0; px < x; ++px) page.setPixel(px, py, left);
        std::memcpy(page.row(py) + static_cast<size_t>(x) * 4, src.row(sy),
                    static_cast<size_t>(w) * 4);
        for (int px = x + w; px < x1; ++px) page.setPixel(px, py, right);
    }
}

void writeText(const std::string& file, const std::string& text) {
    const std::string tmp = file + ".tmp";
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        out << text;
        out.close();
        if (!out) throw AtlasError("cannot write " + file);
    }
    std::error_code ec;
    fs::rename(tmp, file, ec);
    if (ec) throw AtlasError("cannot write " + file + ": " + ec.message());
}

}  // namespace

AtlasBuilder::Result AtlasBuilder::build(const AtlasOptions& o) {
    if (o.outBase.empty()) throw AtlasError("no output path given");
    if (!(o.density > 0)) throw AtlasError("density must be positive");
    const SpriteSet set(o.pictures);
    const auto& entries = set.entries();

    std::vector<PngImage> images;
    std::vector<Layout::Size> sizes;
    images.reserve(entries.size());
    for (const auto& e : entries) {
        images.push_back(PngImage::load(e.file));
        const PngImage& img = images.back();
        if (img.width() > o.maxPage || img.height() > o.maxPage) {
            throw AtlasError("picture " + e.file + " is " + std::to_string(img.width()) + " x " +
                             std::to_string(img.height()) + " pixels, larger than an atlas page (" +
                             std::to_string(o.maxPage) + " x " + std::to_string(o.maxPage) +
                             "); split it or draw it smaller");
        }
        sizes.push_back({img.width(), img.height()});
    }
    // A view given for a sprite the atlas does not have is a stale list: say so.
    for (const auto& named : o.views) {
        // (a plain name, not a structured binding: clang 14's lambdas cannot capture those)
        const std::string& sprite = named.first;
        const bool known = std::any_of(entries.begin(), entries.end(),
                                       [&](const SpriteSet::Entry& e) { return e.name == sprite; });
        if (!known)
            throw AtlasError("views list names sprite " + sprite + ", which has no picture");
    }
    // One group per view, the shared sprites ("") first; each group is packed on its own pages.
    std::map<std::string, std::vector<size_t>> groups;
    for (size_t i = 0; i < entries.size(); ++i) {
        auto v = o.views.find(entries[i].name);
        groups[v == o.views.end() ? std::string() : v->second].push_back(i);
    }
    Layout layout;
    layout.places.resize(entries.size());
    std::map<std::string, std::vector<int>> viewPages;
    for (const auto& [view, members] : groups) {
        std::vector<Layout::Size> groupSizes;
        for (size_t i : members) groupSizes.push_back(sizes[i]);
        const Layout part = AtlasLayout::pack(groupSizes, o.maxPage, o.padding);
        const int first = static_cast<int>(layout.pages.size());
        for (size_t k = 0; k < members.size(); ++k) {
            layout.places[members[k]] = part.places[k];
            layout.places[members[k]].page += first;
        }
        // A group of sprites shown by several views ("Common+TitleScene") is listed under each.
        std::vector<std::string> owners;
        for (size_t from = 0; !view.empty() && from <= view.size();) {
            const size_t plus = std::min(view.find('+', from), view.size());
            owners.push_back(view.substr(from, plus - from));
            from = plus + 1;
        }
        for (size_t p = 0; p < part.pages.size(); ++p) {
            layout.pages.push_back(part.pages[p]);
            for (const std::string& owner : owners)
                viewPages[owner].push_back(first + static_cast<int>(p));
        }
    }

    std::error_code ec;
    const fs::path outDir = fs::path(o.outBase).parent_path();
    if (!outDir.empty()) fs::create_directories(outDir, ec);
    if (ec) throw AtlasError("cannot create folder " + outDir.string() + ": " + ec.message());

    const std::string baseName = fs::path(o.outBase).filename().string();
    std::ostringstream index;
    index << "{\"atlas\": " << quoted(o.atlasPath) << ", \"density\": " << number(o.density)
          << ", \"pages\": [";
    for (size_t p = 0; p < layout.pages.size(); ++p) {
        PngImage page(layout.pages[p].w, layout.pages[p].h);
        for (size_t i = 0; i < entries.size(); ++i) {
            if (layout.places[i].page != static_cast<int>(p)) continue;
            blit(page, images[i], layout.places[i].x, layout.places[i].y, o.padding);
        }
        page.save(pageFile(o.outBase, p));
        index << (p ? ", " : "") << quoted(fs::path(pageFile(baseName, p)).string());
    }
    index << "],\n";
    if (!viewPages.empty()) {
        index << " \"views\": {";
        bool firstView = true;
        for (const auto& [view, pages] : viewPages) {
            index << (firstView ? "" : ", ") << quoted(view) << ": [";
            for (size_t k = 0; k < pages.size(); ++k) index << (k ? ", " : "") << pages[k];
            index << "]";
            firstView = false;
        }
        index << "},\n";
    }
    index << " \"sprites\": [";
    for (size_t i = 0; i < entries.size(); ++i) {
        const auto& pl = layout.places[i];
        index << (i ? ",\n  " : "\n  ") << "{\"name\": " << quoted(entries[i].name)
              << ", \"page\": " << pl.page << ", \"x\": " << pl.x << ", \"y\": " << pl.y
              << ", \"w\": " << sizes[i].w << ", \"h\": " << sizes[i].h << "}";
    }
    index << "]}\n";

    // Pages left over from an earlier, larger build of this atlas would only mislead.
    for (size_t p = layout.pages.size(); fs::exists(pageFile(o.outBase, p), ec); ++p) {
        fs::remove(pageFile(o.outBase, p), ec);
    }
    // The index goes last: its time stamp tells the build that the whole atlas is done.
    writeText(o.outBase + ".atlas.json", index.str());
    return {layout.pages, entries.size()};
}

}  // namespace atlas
