#pragma once

#include <stdexcept>

namespace rt {

/// A file of the assets folder that cannot be used as it stands. The message names the file,
/// the place inside it (a line or an object path) and what was expected there.
class LoadError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

}  // namespace rt
