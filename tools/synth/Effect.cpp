/*
 * Turns a recipe list into an ordered chain of effects and runs it in place over an audio buffer,
 * either once or as a seamless loop. Each effect gets the buffer as the one before it left it, so
 * list order can change the sound. A malformed entry throws SynthError with its position, such as
 * fx[1] for the second entry of a list named fx.
 */
#include "Effect.h"

#include "Echo.h"
#include "Reverb.h"
#include "SynthError.h"
#include "ToneFilter.h"

namespace synth {

EffectChain effectChainFromJson(const Json& list, const std::string& where) {
    if (!list.is_array()) throw SynthError(where + ": expected a list of effects");
    EffectChain chain;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const std::string at = where + "[" + std::to_string(i) + "]";
        const Json& e = list[i];
        if (!e.is_object()) throw SynthError(at + ": expected an object");
        const std::string type = stringOr(e, "type", "", at);
        if (type == "reverb")
            chain.push_back(std::make_unique<Reverb>(e, at));
        else if (type == "echo")
            chain.push_back(std::make_unique<Echo>(e, at));
        else if (type == "filter")
            chain.push_back(std::make_unique<ToneFilter>(e, at));
        else
            throw SynthError(at + ".type: unknown effect \"" + type + "\"");
    }
    return chain;
}

void runChain(const EffectChain& chain, AudioBuffer& audio) {
    for (const auto& e : chain) e->process(audio);
}

void runChainLooped(const EffectChain& chain, AudioBuffer& audio) {
    // An empty chain leaves the audio as it is, so the double-length copy is skipped.
    if (chain.empty()) return;
    // Two periods in a row: the second one hears the first one's tail, which is exactly what
    // the start of the loop hears when it comes round again.
    const std::size_t n = audio.frames();
    AudioBuffer twice(audio.channelCount(), 2 * n);
    for (int c = 0; c < audio.channelCount(); ++c) {
        const auto& src = audio.channel(c);
        auto& dst = twice.channel(c);
        std::copy(src.begin(), src.end(), dst.begin());
        std::copy(src.begin(), src.end(), dst.begin() + static_cast<std::ptrdiff_t>(n));
    }
    runChain(chain, twice);
    // Only the second period is kept. Effects must leave the buffer length unchanged: with n =
    // 1000, frames 1000 to 1999 are written over the 1000 frames of `audio`.
    for (int c = 0; c < audio.channelCount(); ++c) {
        const auto& src = twice.channel(c);
        std::copy(src.begin() + static_cast<std::ptrdiff_t>(n), src.end(),
                  audio.channel(c).begin());
    }
}

}  // namespace synth
