#pragma once

#include "content/ViewController.h"

namespace game {

/// The reception, where every game starts: flashlight, telephone, window, the white cat and,
/// late in the game, a ghost.
class Room1Controller : public ViewController {
  public:
    static ObjectTablePtr roomGO;
    static void resetStatics() { roomGO = std::make_shared<ObjectTable>(); }
    void ChangeImagesByFlag() override;

  protected:
    bool IsRoom() const override { return true; }
    std::string ArrowCode() const override { return "LR"; }
    ObjectTablePtr& Table() override { return roomGO; }
    void RegisterTaps() override;
    void OnActivation() override;

  private:
    void OnClickGhost();
};

}  // namespace game
