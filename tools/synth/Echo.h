#pragma once

#include <string>

#include "Effect.h"

namespace synth {

/// A feedback delay whose repeats get darker. Recipe fields: `time` seconds, `feedback` 0..0.95,
/// `mix` (echo level), `lowpass` Hz in the loop, `pingpong` (stereo: repeats alternate sides).
class Echo : public Effect {
  public:
    Echo(const Json& j, const std::string& where);
    void process(AudioBuffer& audio) const override;

  private:
    double time_;
    double feedback_;
    double mix_;
    double lowpass_;
    bool pingpong_;
};

}  // namespace synth
