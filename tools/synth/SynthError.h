#pragma once

#include <stdexcept>

namespace synth {

/// A problem in a recipe or an audio file. The message names the field or file involved so the
/// recipe author can find it.
class SynthError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

}  // namespace synth
