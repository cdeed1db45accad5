#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "runtime/Component.h"
#include "runtime/Json.h"

namespace rt {

class Object;

/// A field that a component type reads from its template entry, and the kind of value it takes.
/// A template entry may set only the fields its type declares, with values of their kind.
struct Field {
    enum Kind { Text, Int, Number, Bool, Vec2 };
    std::string name;
    Kind kind = Text;
};
using Fields = std::vector<Field>;

/// Component types by registered name, with their per-class tables of named operations.
/// Templates create components by type name; controls and animation keyframes call
/// operations by "Type.Operation" (or "Type.Operation:argument"), so no reflection is needed.
class TypeRegistry {
  public:
    /// Makes a component and sets its fields from the template's JSON; may throw
    /// std::exception with a message when a field has the wrong form.
    using Factory = std::function<std::unique_ptr<Component>(const Json& fields)>;
    using Operation = std::function<void(Component&, const std::string& argument)>;

    void add(const std::string& type, std::type_index cppType, Factory factory, Fields fields = {});
    /// A type whose template entries carry no fields besides "type".
    template <class T>
    void add(const std::string& type) {
        add(type, typeid(T),
            [](const Json&) -> std::unique_ptr<Component> { return std::make_unique<T>(); });
    }
    /// A type with fields: `fields` declares them, `parse` reads them (already checked for
    /// their kind) into a new component.
    template <class T>
    void add(const std::string& type, Fields fields, std::function<void(T&, const Json&)> parse) {
        add(
            type, typeid(T),
            [parse](const Json& j) -> std::unique_ptr<Component> {
                auto c = std::make_unique<T>();
                if (parse) parse(*c, j);
                return c;
            },
            std::move(fields));
    }
    void addOperation(const std::string& type, const std::string& name, Operation op);
    template <class T>
    void addOperation(const std::string& type, const std::string& name, void (T::*method)()) {
        addOperation(type, name, [method](Component& c, const std::string&) {
            (static_cast<T&>(c).*method)();
        });
    }

    bool has(const std::string& type) const { return factories_.count(type) != 0; }
    /// A component of `type` from its template entry; nullptr when the type is unknown. Throws
    /// std::runtime_error when the entry sets a field the type does not declare, or a value of
    /// the wrong kind.
    std::unique_ptr<Component> create(const std::string& type, const Json& fields) const;
    /// The declared fields of `type` (none for an unknown type).
    const Fields& fieldsOf(const std::string& type) const;
    /// Registered name of a component's class; empty when it is not registered.
    std::string nameOf(const Component& c) const;
    bool hasOperation(const std::string& qualified) const;

    /// A callable that runs operation "Type.Op[:arg]" on the nearest component of that type:
    /// on `from` or its ancestors, else anywhere in the world. Resolved at each call, so it
    /// follows scene changes. Empty when the type or operation is unknown.
    std::function<void()> bindOperation(Object& from, const std::string& qualified) const;

  private:
    struct Type {
        Factory factory;
        Fields fields;
        std::map<std::string, Operation> ops;
    };
    std::map<std::string, Type> factories_;
    std::map<std::type_index, std::string> names_;
};

}  // namespace rt
