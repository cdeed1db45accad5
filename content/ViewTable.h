#pragma once

#include <memory>

#include "content/ViewController.h"

namespace game {

/// Gives a view class its own static object table `roomGO` (one per controller class, replaced
/// at every activation of that class) and the reset hook of its statics.
template <class Derived, class Base = ViewController>
class ViewTable : public Base {
  public:
    static inline ObjectTablePtr roomGO = std::make_shared<ObjectTable>();
    static void resetStatics() { roomGO = std::make_shared<ObjectTable>(); }

  protected:
    ObjectTablePtr& Table() override { return roomGO; }
};

}  // namespace game
