#pragma once

#include <memory>
#include <string>
#include <vector>

#include "AudioBuffer.h"
#include "RecipeJson.h"

namespace synth {

/// A processor over a whole rendered buffer (reverb, echo, filter). Each call starts from a
/// clean state, so running an effect twice over the same input gives the same output.
class Effect {
  public:
    virtual ~Effect() = default;
    virtual void process(AudioBuffer& audio) const = 0;
};

using EffectChain = std::vector<std::unique_ptr<Effect>>;

/// Builds a chain from a recipe list such as `[{"type": "reverb", "mix": 0.2}, ...]`.
EffectChain effectChainFromJson(const Json& list, const std::string& where);

/// Runs the chain over `audio` as it sounds in order.
void runChain(const EffectChain& chain, AudioBuffer& audio);

/// Runs the chain over `audio` as one period of an endless loop: the tails of the end (reverb,
/// echoes) flow into the start, so the result joins itself without a seam. Tails must be
/// shorter than the loop.
void runChainLooped(const EffectChain& chain, AudioBuffer& audio);

}  // namespace synth
