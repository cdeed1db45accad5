/*
 * Adds a reverberant tail to a clip in place. The channels are averaged into one delayed,
 * high-passed send, which runs through a bank of combs and all-passes per output channel and is
 * mixed back with the dry signal. All delay lines and the filter are local to process(), so every
 * call starts from silence.
 */
#include "Reverb.h"

#include <algorithm>
#include <array>
#include <vector>

#include "Filter.h"

namespace synth {

namespace {

// Delay lengths in samples; they differ so that the echoes of the combs don't pile up on the same
// instants.
constexpr std::array<int, 8> kCombs = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
constexpr std::array<int, 4> kAllPasses = {556, 441, 341, 225};
constexpr int kStereoSpread = 23;

class Comb {
  public:
    explicit Comb(int length) : buf_(static_cast<std::size_t>(length), 0.0f) {}
    float process(float in, float feedback, float damp) {
        const float out = buf_[i_];
        // A one-pole low-pass inside the feedback loop, so high frequencies lose more on each pass
        // than low ones. A damp of 0 leaves the echo unfiltered.
        store_ = out * (1.0f - damp) + store_ * damp;
        buf_[i_] = in + store_ * feedback;
        if (++i_ == buf_.size()) i_ = 0;
        return out;
    }

  private:
    std::vector<float> buf_;
    std::size_t i_ = 0;
    float store_ = 0.0f;
};

class AllPass {
  public:
    explicit AllPass(int length) : buf_(static_cast<std::size_t>(length), 0.0f) {}
    float process(float in) {
        const float delayed = buf_[i_];
        buf_[i_] = in + delayed * 0.5f;
        if (++i_ == buf_.size()) i_ = 0;
        // A single input of 1 comes out as -1, then 1, 0.5, 0.25 and so on, one buffer length
        // apart: echoes get denser.
        return delayed - in;
    }

  private:
    std::vector<float> buf_;
    std::size_t i_ = 0;
};

// One channel's tank, fed with the mono sum.
std::vector<float> tank(const std::vector<float>& in, int spread, float feedback, float damp) {
    std::vector<Comb> combs;
    for (int len : kCombs) combs.emplace_back(len + spread);
    std::vector<AllPass> passes;
    for (int len : kAllPasses) passes.emplace_back(len + spread);
    std::vector<float> out(in.size());
    for (std::size_t i = 0; i < in.size(); ++i) {
        float acc = 0.0f;
        // The combs run in parallel on the same input, while the all-passes below run in series on
        // their sum.
        for (auto& c : combs) acc += c.process(in[i], feedback, damp);
        for (auto& a : passes) acc = a.process(acc);
        out[i] = acc;
    }
    return out;
}

}  // namespace

Reverb::Reverb(const Json& j, const std::string& where) {
    requireKeys(j, {"type", "size", "damp", "mix", "dry", "predelay", "lowcut", "width"}, where);
    size_ = std::clamp(numberOr(j, "size", 0.6, where), 0.0, 1.0);
    damp_ = std::clamp(numberOr(j, "damp", 0.5, where), 0.0, 1.0);
    mix_ = std::max(0.0, numberOr(j, "mix", 0.25, where));
    dry_ = std::max(0.0, numberOr(j, "dry", 1.0, where));
    predelay_ = std::max(0.0, numberOr(j, "predelay", 0.0, where));
    lowcut_ = std::max(0.0, numberOr(j, "lowcut", 150.0, where));
    width_ = std::clamp(numberOr(j, "width", 1.0, where), 0.0, 1.0);
}

void Reverb::process(AudioBuffer& audio) const {
    const std::size_t n = audio.frames();
    const auto pre = static_cast<std::size_t>(predelay_ * kSampleRate);
    // Mono send, pre-delayed and high-passed.
    std::vector<float> send(n, 0.0f);
    const int channels = audio.channelCount();
    Filter lowcut(FilterSettings::Type::HighPass, 0.7071);
    // Stops where the delayed write would pass the end; a predelay longer than the clip leaves the
    // send silent.
    for (std::size_t i = 0; i + pre < n; ++i) {
        float s = 0.0f;
        for (int c = 0; c < channels; ++c) s += audio.channel(c)[i];
        s *= 0.015f / static_cast<float>(channels);  // the tank's usual input scaling
        send[i + pre] = lowcut_ > 0 ? lowcut.process(s, lowcut_) : s;
    }
    // size 0 gives 0.70 and size 1 gives 0.98. The clamp in the constructor keeps this below 1,
    // without which the tail would grow instead of dying away.
    const auto feedback = static_cast<float>(0.7 + 0.28 * size_);
    const auto damp = static_cast<float>(0.4 * damp_);
    const auto wetL = tank(send, 0, feedback, damp);
    if (channels == 1) {
        auto& ch = audio.channel(0);
        for (std::size_t i = 0; i < n; ++i)
            ch[i] = static_cast<float>(ch[i] * dry_ + wetL[i] * mix_ * 3.0);
        return;
    }
    const auto wetR = tank(send, kStereoSpread, feedback, damp);
    // w1 + w2 is always mix * 3. Width 1 gives each side only its own tank; width 0 gives both
    // sides an equal blend, so the tail is mono.
    const double w1 = mix_ * 3.0 * (width_ / 2.0 + 0.5);
    const double w2 = mix_ * 3.0 * ((1.0 - width_) / 2.0);
    auto& l = audio.channel(0);
    auto& r = audio.channel(1);
    for (std::size_t i = 0; i < n; ++i) {
        l[i] = static_cast<float>(l[i] * dry_ + wetL[i] * w1 + wetR[i] * w2);
        r[i] = static_cast<float>(r[i] * dry_ + wetR[i] * w1 + wetL[i] * w2);
    }
}

}  // namespace synth
