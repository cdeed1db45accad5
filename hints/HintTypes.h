#pragma once

namespace rt {
class TypeRegistry;
}

namespace game {

/// The hint scene's and the advertising objects' component types and named operations.
void RegisterHintTypes(rt::TypeRegistry& types);
/// Puts their static fields back to their starting values.
void ResetHintStatics();

}  // namespace game
