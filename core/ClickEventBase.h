#pragma once

#include <functional>
#include <map>

#include "runtime/Behaviour.h"
#include "runtime/PointerHandler.h"

namespace game {

/// Decides whether a pointer event on its object is accepted, then runs the object's handlers.
/// Refused: in the first 0.3 s after the object appeared, within 1 s of an accepted tap (unless
/// `enableChainClick`), in the three frames after an accepted tap, and during a black-out.
class ClickEventBase : public rt::Behaviour, public rt::PointerHandler {
  public:
    std::map<int, std::function<void()>> action;
    bool enableChainClick = false;
    bool antiChainClick = false;
    bool antiHighSpeedClick = false;
    bool firstClickWait = false;

    static constexpr double kChainWait = 1.0;
    static constexpr double kFirstWait = 0.3;
    static constexpr int kHighSpeedFrames = 3;

    void MainAction();

    void onEnable() override;
    void onDisable() override;

  private:
    rt::Routine ClearFirstClickWait();
    rt::Routine ClearAntiChainClick();
    rt::Routine ClearAntiHighSpeedClick();
    rt::RoutineId firstHandle_ = 0, chainHandle_ = 0, speedHandle_ = 0;
};

}  // namespace game
