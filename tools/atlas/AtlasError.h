#pragma once

#include <stdexcept>

namespace atlas {

/// A problem with the pictures or the output of an atlas build. The message names the file(s)
/// involved so the person who drew the picture can find it.
class AtlasError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

}  // namespace atlas
