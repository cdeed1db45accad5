#include "runtime/TypeRegistry.h"

#include <typeinfo>

#include "runtime/Engine.h"
#include "runtime/Object.h"

namespace rt {

namespace {
struct Qualified {
    std::string type, op, arg;
};
Qualified split(const std::string& q) {
    Qualified out;
    const size_t dot = q.find('.');
    if (dot == std::string::npos) return out;
    out.type = q.substr(0, dot);
    std::string rest = q.substr(dot + 1);
    const size_t colon = rest.find(':');
    if (colon != std::string::npos) {
        out.arg = rest.substr(colon + 1);
        rest = rest.substr(0, colon);
    }
    out.op = rest;
    return out;
}

Component* findOfType(const TypeRegistry& reg, const Object& o, const std::string& type) {
    for (auto& c : o.components()) {
        if (reg.nameOf(*c) == type) return c.get();
    }
    for (auto& k : o.children()) {
        if (!k->destroyPending()) {
            if (Component* hit = findOfType(reg, *k, type)) return hit;
        }
    }
    return nullptr;
}
}  // namespace

void TypeRegistry::add(const std::string& type, std::type_index cppType, Factory factory) {
    factories_[type].factory = std::move(factory);
    names_.insert_or_assign(cppType, type);
}

void TypeRegistry::addOperation(const std::string& type, const std::string& name, Operation op) {
    factories_[type].ops[name] = std::move(op);
}

std::unique_ptr<Component> TypeRegistry::create(const std::string& type, const Json& fields) const {
    auto it = factories_.find(type);
    if (it == factories_.end() || !it->second.factory) return nullptr;
    auto c = it->second.factory(fields);
    if (c) c->setTypeName(type);
    return c;
}

std::string TypeRegistry::nameOf(const Component& c) const {
    auto it = names_.find(std::type_index(typeid(c)));
    return it == names_.end() ? std::string() : it->second;
}

bool TypeRegistry::hasOperation(const std::string& qualified) const {
    const Qualified q = split(qualified);
    auto it = factories_.find(q.type);
    return it != factories_.end() && it->second.ops.count(q.op) != 0;
}

std::function<void()> TypeRegistry::bindOperation(Object& from,
                                                  const std::string& qualified) const {
    const Qualified q = split(qualified);
    auto it = factories_.find(q.type);
    if (it == factories_.end()) return {};
    auto op = it->second.ops.find(q.op);
    if (op == it->second.ops.end()) return {};
    std::weak_ptr<Object> origin = from.weak_from_this();
    Operation fn = op->second;
    std::string type = q.type, name = q.op, arg = q.arg;
    return [this, origin, fn, type, name, arg] {
        auto o = origin.lock();
        if (!o) return;
        Component* target = nullptr;
        for (const Object* at = o.get(); at && !target; at = at->parent()) {
            for (auto& c : at->components()) {
                if (nameOf(*c) == type) {
                    target = c.get();
                    break;
                }
            }
        }
        if (!target) {
            if (Engine* e = Engine::current()) target = findOfType(*this, e->world(), type);
        }
        if (target) {
            fn(*target, arg);
        } else if (Engine* e = Engine::current()) {
            e->log().warn("no " + type + " for operation " + type + "." + name);
        }
    };
}

}  // namespace rt
