#pragma once

#include "core/ObjectTable.h"

namespace game {

/// The object registry: a hand-over buffer that a layout fills from its own tree and then takes
/// as its own table. `HideDictionary` installs a fresh table and leaves the taken one alone.
class ObjectController {
  public:
    static ObjectTablePtr ObjectGO;

    /// Adds every descendant of `target` (depth first, each object before its children,
    /// inactive ones included; `target` itself is not added). A later equal name wins.
    static void GetAllGameObject(rt::Object& target);
    static void HideDictionary();

    static void resetStatics();
};

}  // namespace game
