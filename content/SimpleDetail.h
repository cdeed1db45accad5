#pragma once

#include "content/ViewController.h"

namespace game {

/// A detail view whose close button returns to the room: the base of the small details.
class SimpleDetail : public ViewController {
  protected:
    bool IsRoom() const override { return false; }
    void RegisterTaps() override;
    /// The view's own targets, after the close button.
    virtual void RegisterOwnTaps() {}
};

}  // namespace game
