#pragma once

#include "content/ViewController.h"

namespace game {

class Room2Controller : public ViewController {
public:
    static ObjectTablePtr roomGO;
    static void resetStatics() { roomGO = std::make_shared<ObjectTable>(); }

protected:
    bool IsRoom() const override { return true; }
    std::string ArrowCode() const override { return "LR"; }
    bool FreshRegistry() const override { return false; }
    ObjectTablePtr& Table() override { return roomGO; }
    void BeforeActivation() override;
};

}  // namespace game
