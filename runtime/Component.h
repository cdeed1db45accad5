// Base of everything attached to a scene object.
#pragma once

#include <string>

namespace rt {

class Engine;
class Object;

/// A component with the lifecycle hooks a game engine gives: awake (first time the object is
/// live and active), onEnable, start (before its first update), update, onDisable, onDestroy.
class Component {
  public:
    virtual ~Component() = default;

    Object& object() const { return *object_; }
    /// The engine whose world this component's object lives in; nullptr while it is not in one.
    Engine* engine() const;
    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    /// Active in the hierarchy and enabled.
    bool isActiveAndEnabled() const;

    /// What the pointer system looks for on every object it hit-tests (a hit area, a button, a
    /// picture's size), told once when the component is added so that a hit test needs no cast.
    /// Each role belongs to one class (`BoxCollider`, `Button`, `Graphic`) and its subclasses.
    enum Role : unsigned { kHitArea = 1, kButton = 2, kGraphic = 4 };
    virtual unsigned roles() const { return 0; }

    virtual void awake() {}
    virtual void onEnable() {}
    virtual void start() {}
    virtual void update() {}
    virtual void onDisable() {}
    virtual void onDestroy() {}

    /// Registered type name (set by the template loader or the type registry).
    const std::string& typeName() const { return typeName_; }
    void setTypeName(std::string name) { typeName_ = std::move(name); }

    // --- used by Object and the engine ---
    void attach(Object* owner) { object_ = owner; }
    void enterHierarchy();  // object became active in the hierarchy
    void leaveHierarchy();  // object left it (deactivated or destroyed)
    bool started() const { return started_; }
    void runStart();
    /// Runs onDestroy, once, and only if the component ever woke (its object was live).
    void runDestroy();

  protected:
    /// Called when the object leaves the hierarchy (deactivated or destroyed); not when only
    /// the component is disabled.
    virtual void onLeave() {}

  private:
    Object* object_ = nullptr;
    std::string typeName_;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool destroyed_ = false;
    bool live_ = false;  // onEnable ran and onDisable has not yet
};

}  // namespace rt
