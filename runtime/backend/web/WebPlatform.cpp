#include "runtime/backend/web/WebPlatform.h"

#include <emscripten.h>

namespace rt::web {

namespace {

// clang-format off (JavaScript: the formatter would split its operators)
// A popup blocker may refuse a tab opened outside a tap; the game then carries on.
EM_JS(int, mw_open_in_new_tab, (const char* url), {
    const w = window.open(UTF8ToString(url), "_blank", "noopener,noreferrer");
    return w ? 1 : 0;
});
// clang-format on

}  // namespace

WebPlatform::WebPlatform(const sdl::SdlRenderBackend* render)
    : SdlPlatform(render, [](const std::string& url) {
          mw_open_in_new_tab(url.c_str());
          return true;
      }) {}

}  // namespace rt::web
