#pragma once

#include <string>
#include <vector>

#include "AudioBuffer.h"
#include "Layer.h"
#include "Note.h"
#include "RecipeJson.h"

namespace synth {

/// A playable sound: layers that sound together for every note. Recipe form:
/// `{"gain": -3, "layers": [ {layer}, ... ]}`.
class Instrument {
  public:
    static Instrument fromJson(const Json& j, const std::string& where);

    /// Seconds from the note's start until every layer is silent.
    double end(const Note& note) const;

    void play(AudioBuffer& out, double atSeconds, const Note& note, double pan) const;

  private:
    std::vector<Layer> layers_;
    double gain_ = 1.0;
};

}  // namespace synth
