#pragma once

#include "content/SimpleDetail.h"
#include "content/ViewTable.h"

namespace rt {
class Engine;
}

namespace game {

/// The wash-basin mirror: a ghost on the first look, the colour lock below it, and once the
/// lock is solved the open mirror with the blue handle.
class DetailMirrorController : public ViewTable<DetailMirrorController, SimpleDetail> {
  public:
    void ChangeImagesByFlag() override;

  protected:
    void RegisterOwnTaps() override;
    void OnActivation() override;

  private:
    void ShowGhost();
    static void GhostEnd(rt::Engine* engine, const std::weak_ptr<rt::Object>& view);
    void GetItemHandleBlue();
};

}  // namespace game
