#pragma once

#include <string>

#include "Effect.h"
#include "Filter.h"

namespace synth {

/// A filter over the whole mix, e.g. `{"type": "filter", "filter": "highpass", "cutoff": 80}`;
/// `q` and a `cutoff` curve over the clip's time are allowed as for layer filters.
class ToneFilter : public Effect {
  public:
    ToneFilter(const Json& j, const std::string& where);
    void process(AudioBuffer& audio) const override;

  private:
    FilterSettings settings_;
};

}  // namespace synth
