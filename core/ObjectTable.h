#pragma once

#include <map>
#include <memory>
#include <string>

#include "runtime/Object.h"

namespace game {

/// Name → scene object table of a layout. Entries do not keep objects alive: a lookup of an
/// object that has since been destroyed yields nullptr instead of a dangling pointer.
class ObjectTable {
  public:
    rt::Object* operator[](const std::string& name) const { return get(name); }
    rt::Object* get(const std::string& name) const {
        auto it = entries_.find(name);
        if (it == entries_.end()) return nullptr;
        auto o = it->second.lock();
        return o && !o->destroyPending() ? o.get() : nullptr;
    }
    bool contains(const std::string& name) const { return entries_.count(name) != 0; }
    void set(const std::string& name, rt::Object& obj) { entries_[name] = obj.weak_from_this(); }
    size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }

  private:
    std::map<std::string, std::weak_ptr<rt::Object>> entries_;
};

using ObjectTablePtr = std::shared_ptr<ObjectTable>;

}  // namespace game
