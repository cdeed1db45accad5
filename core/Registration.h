// Registration beside the class: a controller's own .cpp says which template type it is, so adding
// a view touches no central list.
#pragma once

#include <string>

#include "runtime/TypeRegistry.h"

namespace game {

/// One entry of the game's type list, made by a static object in the class's own source file.
/// The game's layer libraries are linked whole, so every such object is constructed before main.
class Registration {
  public:
    using RegisterFn = void (*)(rt::TypeRegistry&);
    using ResetFn = void (*)();

    Registration(RegisterFn registerTypes, ResetFn resetStatics);

    /// Registers every component type and named operation that templates and scenes may use.
    static void RegisterAll(rt::TypeRegistry& types);
    /// Puts every registered class's static fields back to their starting values.
    static void ResetAll();
    /// "game::Room2Controller" → "Room2Controller": types are named after their class.
    static std::string ShortName(const char* qualified);
};

/// The class's `resetStatics()` when it has one.
template <class T>
void ResetStaticsOf() {
    if constexpr (requires { T::resetStatics(); }) T::resetStatics();
}

}  // namespace game

#define MW_REGISTRATION_CAT2(a, b) a##b
#define MW_REGISTRATION_CAT(a, b) MW_REGISTRATION_CAT2(a, b)

/// Registers `Class` as a template component type named after the class, with no fields or
/// operations of its own.
#define MW_REGISTER_VIEW(Class)                                                             \
    static const ::game::Registration MW_REGISTRATION_CAT(mwRegistration, __LINE__) {       \
        [](rt::TypeRegistry& t) { t.add<Class>(::game::Registration::ShortName(#Class)); }, \
            &::game::ResetStaticsOf<Class>                                                  \
    }

/// Registers `Class` through `fn` (a `void(rt::TypeRegistry&)` lambda that adds the type, its
/// fields and its operations).
#define MW_REGISTER_TYPE(Class, fn)                                                   \
    static const ::game::Registration MW_REGISTRATION_CAT(mwRegistration, __LINE__) { \
        fn, &::game::ResetStaticsOf<Class>                                            \
    }

/// Registers only the reset hook of a class that is not a component type.
#define MW_REGISTER_STATICS(Class)                                                    \
    static const ::game::Registration MW_REGISTRATION_CAT(mwRegistration, __LINE__) { \
        nullptr, &::game::ResetStaticsOf<Class>                                       \
    }
