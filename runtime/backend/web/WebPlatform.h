// What the browser tells the game about itself.
#pragma once

#include "runtime/backend/sdl/SdlPlatform.h"

namespace rt::web {

/// The desktop's SDL platform with the browser's differences: the platform is "Web", and a
/// link opens in a new tab (window.open with noopener, so the game's tab keeps running and the
/// new page cannot reach back into it). Links pass the same check as on the desktop (plain
/// http:// or https:// only). The language comes from the browser's languages through SDL.
class WebPlatform : public sdl::SdlPlatform {
  public:
    explicit WebPlatform(const sdl::SdlRenderBackend* render);
    std::string platformName() const override { return "Web"; }
};

}  // namespace rt::web
