/*
 * Keeps component types under their registered names and turns template entries and
 * "Type.Operation" strings into components and callables. Creation looks up the name, checks the
 * entry against the declared fields, and runs the factory only after that. Binding fixes the
 * operation when the callable is made but looks for the target component when it is called. That
 * search matches components through the class-to-name table, so it finds only classes that were
 * registered. The callables hold a pointer to the registry, which must outlive them.
 */
#include "runtime/TypeRegistry.h"

#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <typeinfo>

#include "runtime/Engine.h"
#include "runtime/Object.h"

namespace rt {

namespace {
struct Qualified {
    std::string type, op, arg;
};
// Cuts at the first dot, then at the first colon after it: "Door.Open:a:b" gives Door, Open and
// "a:b". Without a dot all three parts stay empty.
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

const char* kindName(Field::Kind k) {
    switch (k) {
        case Field::Int:
            return "a whole number";
        case Field::Number:
            return "a number";
        case Field::Bool:
            return "true or false";
        case Field::Vec2:
            return "two numbers [x, y]";
        case Field::Text:
            break;
    }
    return "a string";
}

bool fits(const Json& v, Field::Kind k) {
    // Bounds that keep every cast to int or float defined.
    constexpr double kIntMin = -2147483648.0, kIntMax = 2147483647.0, kNumberMax = 1e9;
    switch (k) {
        case Field::Int:
            // Unsigned values are compared as integers: 2147483647 passes, 2147483648 does not.
            if (v.is_number_unsigned()) return v.get<std::uint64_t>() <= 2147483647u;
            return v.is_number_integer() && v.get<double>() >= kIntMin &&
                   v.get<double>() <= kIntMax;
        case Field::Number:
            return v.is_number() && std::isfinite(v.get<double>()) &&
                   std::fabs(v.get<double>()) <= kNumberMax;
        case Field::Bool:
            return v.is_boolean();
        case Field::Vec2:
            return v.is_array() && v.size() == 2 && fits(v[0], Field::Number) &&
                   fits(v[1], Field::Number);
        case Field::Text:
            return v.is_string();
    }
    return false;
}

// Every key of a template entry besides "type" must be a declared field of a value of its kind.
void checkFields(const Fields& declared, const Json& entry) {
    // An entry that is not an object has no keys to check and goes to the factory as it is.
    if (!entry.is_object()) return;
    for (auto it = entry.begin(); it != entry.end(); ++it) {
        if (it.key() == "type") continue;
        const Field* f = nullptr;
        for (auto& d : declared) {
            if (d.name == it.key()) f = &d;
        }
        if (!f) {
            std::string list;
            for (auto& d : declared) list += (list.empty() ? "" : ", ") + d.name;
            std::string key = it.key();
            // A key of 41 bytes or more is shown as its first 37 and three dots, 40 in all.
            if (key.size() > 40) key = key.substr(0, 37) + "...";
            throw std::runtime_error(
                "unknown field \"" + key + "\" (" +
                (list.empty() ? "the type has no fields" : "its fields: " + list) + ")");
        }
        if (!fits(it.value(), f->kind)) {
            throw std::runtime_error("field \"" + f->name + "\": expected " + kindName(f->kind));
        }
    }
}

// Searches depth first and returns the first match: an object's own components come before its
// children's. A child marked for destruction is skipped with its whole subtree.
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

// Registering a name again replaces its factory and fields but keeps its operations. A class
// registered under two names is reported by nameOf under the later one.
void TypeRegistry::add(const std::string& type, std::type_index cppType, Factory factory,
                       Fields fields) {
    factories_[type].factory = std::move(factory);
    factories_[type].fields = std::move(fields);
    names_.insert_or_assign(cppType, type);
}

// May run before the type itself is added; until then the entry has no factory and create returns
// nullptr for it.
void TypeRegistry::addOperation(const std::string& type, const std::string& name, Operation op) {
    factories_[type].ops[name] = std::move(op);
}

const Fields& TypeRegistry::fieldsOf(const std::string& type) const {
    // Static, so that the reference returned for an unknown type stays valid.
    static const Fields none;
    auto it = factories_.find(type);
    return it == factories_.end() ? none : it->second.fields;
}

std::unique_ptr<Component> TypeRegistry::create(const std::string& type, const Json& fields) const {
    auto it = factories_.find(type);
    if (it == factories_.end() || !it->second.factory) return nullptr;
    // Must come before the factory, whose parser relies on the kinds and ranges checked here.
    checkFields(it->second.fields, fields);
    auto c = it->second.factory(fields);
    if (c) c->setTypeName(type);
    return c;
}

std::string TypeRegistry::nameOf(const Component& c) const {
    // Matches the exact class: one derived from a registered class has no name unless it is
    // registered too.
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
    // Held weakly, so a bound callable does not keep its object alive; once the object is gone,
    // calling it does nothing.
    std::weak_ptr<Object> origin = from.weak_from_this();
    Operation fn = op->second;
    std::string type = q.type, name = q.op, arg = q.arg;
    return [this, origin, fn, type, name, arg] {
        auto o = origin.lock();
        if (!o) return;
        Component* target = nullptr;
        // Going upwards from the origin makes the nearest owner win, and the world is searched
        // only when no ancestor has the type.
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
