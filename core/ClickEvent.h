#pragma once

#include <functional>

namespace rt {
class Object;
}

namespace game {

/// Registration front of the tap handlers: gives the object a hit area if it has none, the
/// handler component of the event's kind, and stores the handler under `uniqueId`.
class ClickEvent {
  public:
    using Action = std::function<void()>;
    static void SetOnClickEvent(rt::Object& obj, Action action, bool enableChainClick = false,
                                int uniqueId = 0);
    static void SetOnEnterEvent(rt::Object& obj, Action action, bool enableChainClick = false,
                                int uniqueId = 0);
    static void SetOnExitEvent(rt::Object& obj, Action action, bool enableChainClick = false,
                               int uniqueId = 0);
    static void SetOnPressEvent(rt::Object& obj, Action action, bool enableChainClick = false,
                                int uniqueId = 0);
    static void SetOnReleaseEvent(rt::Object& obj, Action action, bool enableChainClick = false,
                                  int uniqueId = 0);
};

}  // namespace game
