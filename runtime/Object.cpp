/*
 * Keeps the scene tree and the cached active state of its nodes in step. Attaching, detaching and
 * switching an object all end in refreshActive(), which passes a changed state down the subtree
 * and runs the component hooks on the way. Hooks run in the middle of these calls and may change
 * the tree, so links and flags are updated before any hook is called. Two static counters, shared
 * by all objects, record changes and destroy requests. World positions and the engine are not
 * cached but found by walking up the parents.
 */
#include "runtime/Object.h"

#include <algorithm>

#include "runtime/Component.h"

namespace rt {

Object::Object(std::string name) : name_(std::move(name)) {}

Object::~Object() = default;

Object::Ptr Object::create(std::string name) {
    return Ptr(new Object(std::move(name)));
}

void Object::setActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    // Without a parent the object comes out inactive whatever its own flag says; the flag takes
    // effect once it is attached to an active parent.
    refreshActive(parent_ && parent_->activeInHierarchy_);
}

void Object::refreshActive(bool parentActive) {
    const bool now = parentActive && activeSelf_;
    // An unchanged state ends the walk, since the descendants already match it. With a parent
    // turned off and on again, a child whose own flag is off stays off and gets no hooks.
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    ++liveChanges_;
    // Hooks may change the tree; walk over copies so that nothing is skipped or freed under us.
    std::vector<Component*> comps;
    comps.reserve(components_.size());
    for (auto& c : components_) comps.push_back(c.get());
    if (now) {
        for (auto* c : comps) {
            // Tested before each call because an earlier component's hook may have turned this
            // object off again.
            if (activeInHierarchy_) c->enterHierarchy();
        }
    } else {
        for (auto* c : comps) c->leaveHierarchy();
    }
    auto kids = children_;
    for (auto& k : kids) {
        // Skips a child that a hook has moved elsewhere, and passes the current flag, not `now`,
        // which a hook may have made stale.
        if (k->parent_ == this) k->refreshActive(activeInHierarchy_);
    }
}

int Object::siblingIndex() const {
    if (!parent_) return 0;
    const auto& s = parent_->children_;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i].get() == this) return static_cast<int>(i);
    }
    return 0;
}

void Object::addChild(const Ptr& child, int index) {
    if (!child) return;
    // Refuse to hang an object below itself: the tree would become a loop.
    for (const Object* up = this; up; up = up->parent_) {
        // The walk starts at this object, so adding an object to itself is refused too, silently.
        if (up == child.get()) return;
    }
    Ptr keep = child;  // NOLINT(performance-unnecessary-copy-initialization): keeps the child alive
                       // while it moves
    if (child->parent_) {
        auto& s = child->parent_->children_;
        s.erase(std::remove(s.begin(), s.end(), child), s.end());
    }
    child->parent_ = this;
    ++destroyRequests_;
    ++liveChanges_;
    // The index counts positions after the removal above: moving A to index 1 in [A, B, C] first
    // leaves [B, C], then gives [B, A, C]. A negative or too large index appends.
    if (index < 0 || index >= static_cast<int>(children_.size())) {
        children_.push_back(child);
    } else {
        children_.insert(children_.begin() + index, child);
    }
    child->refreshActive(activeInHierarchy_);
}

Object::Ptr Object::detach() {
    // Holds a reference before the parent's one is erased; otherwise the object could be freed in
    // the middle of this call. It needs an owning shared_ptr, which create() provides.
    Ptr self = shared_from_this();
    if (parent_) {
        auto& s = parent_->children_;
        s.erase(std::remove(s.begin(), s.end(), self), s.end());
        parent_ = nullptr;
        ++liveChanges_;
    }
    refreshActive(false);
    return self;
}

Object* Object::find(std::string_view path) const {
    const Object* at = this;
    // An empty path returns this object itself. Among siblings of the same name only the first is
    // followed, with no return to a later one if the rest of the path fails.
    while (!path.empty()) {
        const size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const Object* next = nullptr;
        for (auto& c : at->children_) {
            if (c->name_ == part) {
                next = c.get();
                break;
            }
        }
        if (!next) return nullptr;
        at = next;
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return const_cast<Object*>(at);
}

Object* Object::findDeep(std::string_view name) const {
    for (auto& c : children_) {
        if (c->name_ == name) return c.get();
        if (Object* hit = c->findDeep(name)) return hit;
    }
    return nullptr;
}

std::string Object::path() const {
    // The world root's name is left out, so an object directly below it starts the path.
    if (!parent_ || parent_->worldEngine_) return name_;
    return parent_->path() + "/" + name_;
}

Affine2 Object::worldMatrix() const {
    // The topmost object counts as the identity; its own transform is ignored.
    if (!parent_) return Affine2{};
    const float u = parent_->unit_;
    // Only the position is scaled by the parent's unit: with a unit of 100, position (1, 2)
    // becomes an offset of (100, 200).
    const Affine2 local = Affine2::trs({transform_.position.x * u, transform_.position.y * u},
                                       transform_.rotation, transform_.scale);
    return parent_->worldMatrix() * local;
}

Vec2 Object::worldPosition() const {
    return worldMatrix().apply({0, 0});
}

Component* Object::addComponent(std::unique_ptr<Component> component) {
    Component* c = component.get();
    c->attach(this);
    roles_ |= c->roles();
    components_.push_back(std::move(component));
    ++liveChanges_;
    // Comes last, so that the hook finds the component attached, listed and counted in the roles.
    // On an inactive object it waits for refreshActive().
    if (activeInHierarchy_) c->enterHierarchy();
    return c;
}

void Object::destroy() {
    destroyPending_ = true;
    ++destroyRequests_;
}

void Object::markAsWorldRoot(Engine* engine) {
    worldEngine_ = engine;
    // Sets the flag directly, running no hooks and leaving existing children as they are; children
    // attached afterwards take the state over in addChild().
    activeInHierarchy_ = true;
    ++liveChanges_;
}

// Null when the top of the tree is not a marked world root, as in a detached subtree.
Engine* Object::engine() const {
    const Object* o = this;
    while (o->parent_) o = o->parent_;
    return o->worldEngine_;
}

void Object::runDestroyHooks() {
    auto kids = children_;
    for (auto& k : kids) k->runDestroyHooks();
    // A hook may add components; walk over a copy.
    std::vector<Component*> comps;
    comps.reserve(components_.size());
    for (auto& c : components_) comps.push_back(c.get());
    for (auto* c : comps) c->runDestroy();
}

}  // namespace rt
