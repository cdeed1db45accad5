#pragma once

#include "content/ViewController.h"

namespace game {

class Room0Controller : public ViewController {
  public:
    static ObjectTablePtr roomGO;
    static void resetStatics() { roomGO = std::make_shared<ObjectTable>(); }

  protected:
    bool IsRoom() const override { return true; }
    std::string ArrowCode() const override { return "R"; }
    bool FreshRegistry() const override { return true; }
    ObjectTablePtr& Table() override { return roomGO; }
};

}  // namespace game
