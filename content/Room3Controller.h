#pragma once

#include "content/ViewController.h"

namespace game {

class Room3Controller : public ViewController {
public:
    static ObjectTablePtr roomGO;
    static void resetStatics() { roomGO = std::make_shared<ObjectTable>(); }

protected:
    bool IsRoom() const override { return true; }
    std::string ArrowCode() const override { return "L"; }
    bool FreshRegistry() const override { return false; }
    ObjectTablePtr& Table() override { return roomGO; }

};

}  // namespace game
