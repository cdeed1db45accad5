#pragma once

#include <functional>

#include "runtime/Component.h"
#include "runtime/Routine.h"

namespace rt {

class Scheduler;

/// A component that can run timed routines and delayed calls. Its routines stop when its object
/// is deactivated or destroyed (not when only the component is disabled).
class Behaviour : public Component {
  public:
    ~Behaviour() override;

    /// Starts `routine` on this behaviour: its first step runs at once. Returns 0 (and starts
    /// nothing) when the object is not active in a live world.
    RoutineId startRoutine(Routine routine);
    void stopRoutine(RoutineId id);
    void stopAllRoutines();
    bool isRoutineRunning(RoutineId id) const;
    /// Calls `fn` after `seconds` of game time, unless this behaviour's object is deactivated or
    /// destroyed first.
    RoutineId invoke(std::function<void()> fn, double seconds);

  protected:
    void onLeave() override;

  private:
    Scheduler* scheduler() const;
};

}  // namespace rt
