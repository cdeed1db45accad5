#pragma once

namespace game {

/// The hook for the operating system's in-app review request. Nothing calls it; the platforms
/// built here have no such request, so it does nothing.
class iOSReviewRequest {
  public:
    static void Request() {}
};

}  // namespace game
