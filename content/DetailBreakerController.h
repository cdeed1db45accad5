/*
 * Declares a close-up that adds one tap target and a picture driven by a flag to the shared detail
 * view.
 */
#pragma once

#include "content/SimpleDetail.h"
#include "content/ViewTable.h"

namespace game {

/// The passage's breaker box.
class DetailBreakerController : public ViewTable<DetailBreakerController, SimpleDetail> {
  public:
    void ChangeImagesByFlag() override;

  protected:
    bool RefreshOnActivation() const override { return true; }
    void RegisterOwnTaps() override;
};

}  // namespace game
