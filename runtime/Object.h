// A named scene object: the node of the scene tree.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/Math.h"
#include "runtime/Transform.h"

namespace rt {

class Component;
class Engine;

/// Scene object with an active flag, a parent, ordered children, a local transform and
/// components. Objects are owned by their parent (the engine owns the roots); other code holds
/// raw pointers for as long as the object lives, or `std::weak_ptr` across frames.
class Object : public std::enable_shared_from_this<Object> {
  public:
    using Ptr = std::shared_ptr<Object>;

    static Ptr create(std::string name);
    ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }

    bool activeSelf() const { return activeSelf_; }
    /// True when this object and all its ancestors are active and it is part of the live world.
    bool activeInHierarchy() const { return activeInHierarchy_; }
    /// Activates or deactivates; runs onEnable / onDisable of the affected components at once.
    void setActive(bool active);

    Object* parent() const { return parent_; }
    const std::vector<Ptr>& children() const { return children_; }
    int siblingIndex() const;
    /// Appends (or inserts at `index`) `child`, taking it from its previous parent.
    void addChild(const Ptr& child, int index = -1);
    /// Removes this object from its parent and returns the owning pointer.
    Ptr detach();

    /// Descendant by "a/b/c" path of names below this object; nullptr when absent.
    Object* find(std::string_view path) const;
    /// First descendant (depth first, objects before their children) with this name.
    Object* findDeep(std::string_view name) const;
    /// "Root/a/b" path from the top of the tree, for messages.
    std::string path() const;

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    /// Design pixels per local unit of this object's children's positions.
    float unit() const { return unit_; }
    void setUnit(float unit) { unit_ = unit; }
    /// Local-to-world matrix (world = design canvas, origin at its centre, y up).
    Affine2 worldMatrix() const;
    Vec2 worldPosition() const;

    template <class T>
    T* getComponent() const {
        for (auto& c : components_) {
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        }
        return nullptr;
    }
    template <class T>
    T* getComponentInParent() const {
        for (const Object* o = this; o; o = o->parent_) {
            if (auto* t = o->getComponent<T>()) return t;
        }
        return nullptr;
    }
    template <class T, class... Args>
    T* addComponent(Args&&... args) {
        return static_cast<T*>(addComponent(std::make_unique<T>(std::forward<Args>(args)...)));
    }
    Component* addComponent(std::unique_ptr<Component> component);
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    /// The roles of all its components together (`Component::Role`; components stay until the
    /// object goes, so this only grows).
    unsigned roles() const { return roles_; }

    /// Destroys the object and its subtree at the end of the frame.
    void destroy();
    bool destroyPending() const { return destroyPending_; }
    /// Counts every `destroy()` and every attach (an attached object may be marked already):
    /// while it stays the same, no object in a world is waiting to be destroyed.
    static uint64_t destroyRequests() { return destroyRequests_; }
    /// Counts every change to which components a frame updates, and in what order: an object
    /// attached, detached or turned on or off in the hierarchy, a component added or turned on
    /// or off. While it stays the same, a world's live components are the ones listed last.
    static uint64_t liveChanges() { return liveChanges_; }
    static void noteLiveChange() { ++liveChanges_; }

    /// Survives scene loads (only meaningful for root objects).
    void setPersistent(bool persistent) { persistent_ = persistent; }
    bool persistent() const { return persistent_; }
    /// Draw order among the roots of the world; higher is drawn later (on top).
    int sortOrder() const { return sortOrder_; }
    void setSortOrder(int order) { sortOrder_ = order; }

    // --- used by the engine ---
    void markAsWorldRoot(Engine* engine);
    Engine* engine() const;
    /// Runs onDestroy of every component in the subtree that ever woke (children first).
    void runDestroyHooks();

  private:
    explicit Object(std::string name);
    void refreshActive(bool parentActive);

    std::string name_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool destroyPending_ = false;
    static inline uint64_t destroyRequests_ = 0;
    static inline uint64_t liveChanges_ = 0;
    bool persistent_ = false;
    int sortOrder_ = 0;
    float unit_ = 1.f;
    unsigned roles_ = 0;
    Object* parent_ = nullptr;
    Engine* worldEngine_ = nullptr;  // set on the engine's world root only
    Transform transform_;
    std::vector<Ptr> children_;
    std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace rt
