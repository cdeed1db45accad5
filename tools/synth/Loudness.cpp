#include "Loudness.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "SynthError.h"

namespace synth {

namespace {

struct Biquad {
    double b0, b1, b2, a1, a2;
    double z1 = 0, z2 = 0;
    double process(double x) {
        const double y = b0 * x + z1;
        z1 = b1 * x - a1 * y + z2;
        z2 = b2 * x - a2 * y;
        return y;
    }
};

// The two K-weighting stages of BS.1770 (a high shelf for the head, then a high-pass),
// derived for our sample rate from their analogue prototypes.
std::vector<Biquad> kWeighting() {
    const double fs = kSampleRate;
    std::vector<Biquad> stages;
    {
        const double g = 3.999843853973347, f0 = 1681.974450955533, q = 0.7071752369554196;
        const double k = std::tan(std::numbers::pi * f0 / fs);
        const double vh = std::pow(10.0, g / 20.0);
        const double vb = std::pow(vh, 0.4996667741545416);
        const double a0 = 1.0 + k / q + k * k;
        stages.push_back({(vh + vb * k / q + k * k) / a0, 2.0 * (k * k - vh) / a0,
                          (vh - vb * k / q + k * k) / a0, 2.0 * (k * k - 1.0) / a0,
                          (1.0 - k / q + k * k) / a0});
    }
    {
        const double f0 = 38.13547087602444, q = 0.5003270373238773;
        const double k = std::tan(std::numbers::pi * f0 / fs);
        const double a0 = 1.0 + k / q + k * k;
        stages.push_back({1.0, -2.0, 1.0, 2.0 * (k * k - 1.0) / a0, (1.0 - k / q + k * k) / a0});
    }
    return stages;
}

double energyToLufs(double e) {
    return e > 0 ? -0.691 + 10.0 * std::log10(e) : -200.0;
}

}  // namespace

Levels measureLevels(const AudioBuffer& audio) {
    Levels lv;
    const std::size_t n = audio.frames();
    const int channels = audio.channelCount();
    if (n == 0 || channels == 0) return lv;
    lv.seconds = static_cast<double>(n) / kSampleRate;

    double peak = 0, sumSq = 0;
    for (int c = 0; c < channels; ++c)
        for (float x : audio.channel(c)) {
            peak = std::max(peak, static_cast<double>(std::fabs(x)));
            sumSq += static_cast<double>(x) * x;
        }
    lv.peakDb = gainToDb(peak);
    lv.rmsDb =
        gainToDb(std::sqrt(sumSq / static_cast<double>(n * static_cast<std::size_t>(channels))));
    if (peak > 0) {
        for (int c = 0; c < channels; ++c) {
            const auto& ch = audio.channel(c);
            lv.seamJump = std::max(lv.seamJump, std::fabs(ch.back() - ch.front()) / peak);
            lv.edge =
                std::max(lv.edge, std::max(std::fabs(ch.front()), std::fabs(ch.back())) / peak);
        }
    }

    // K-weighted energy per 100 ms step, summed over channels.
    const std::size_t step = kSampleRate / 10;
    const std::size_t steps = (n + step - 1) / step;
    std::vector<double> stepEnergy(steps + 3, 0.0);
    for (int c = 0; c < channels; ++c) {
        auto stages = kWeighting();
        const auto& ch = audio.channel(c);
        for (std::size_t i = 0; i < n; ++i) {
            double y = ch[i];
            for (auto& s : stages) y = s.process(y);
            stepEnergy[i / step] += y * y;
        }
    }
    // 400 ms blocks, every 100 ms; a clip shorter than a block is measured as one block.
    std::vector<double> blocks;
    const double blockFrames = 4.0 * static_cast<double>(step);
    for (std::size_t b = 0; b < steps; ++b) {
        const double e = stepEnergy[b] + stepEnergy[b + 1] + stepEnergy[b + 2] + stepEnergy[b + 3];
        blocks.push_back(e / blockFrames);
        if (b + 4 >= steps) break;
    }
    double loudest = 0, sumAbs = 0;
    std::size_t countAbs = 0;
    for (double e : blocks) {
        loudest = std::max(loudest, e);
        if (energyToLufs(e) > -70.0) {
            sumAbs += e;
            ++countAbs;
        }
    }
    lv.momentary = energyToLufs(loudest);
    if (countAbs > 0) {
        const double relative = energyToLufs(sumAbs / static_cast<double>(countAbs)) - 10.0;
        double sum = 0;
        std::size_t count = 0;
        for (double e : blocks)
            if (energyToLufs(e) > -70.0 && energyToLufs(e) > relative) {
                sum += e;
                ++count;
            }
        lv.integrated = energyToLufs(sum / static_cast<double>(count));
    }
    return lv;
}

LoudnessTarget LoudnessTarget::fromJson(const Json* j, bool music, const std::string& where) {
    LoudnessTarget t;
    if (music) {
        t.momentary = false;
        t.lufs = -18.0;
        t.limitDb = 3.0;
    }
    if (j == nullptr) return t;
    requireKeys(*j, {"measure", "lufs", "peak", "limit"}, where);
    const std::string measure =
        stringOr(*j, "measure", t.momentary ? "momentary" : "integrated", where);
    if (measure != "momentary" && measure != "integrated")
        throw SynthError(where + ".measure: \"momentary\" or \"integrated\"");
    t.momentary = measure == "momentary";
    t.lufs = numberOr(*j, "lufs", t.lufs, where);
    t.peakDb = std::min(-0.1, numberOr(*j, "peak", t.peakDb, where));
    t.limitDb = std::clamp(numberOr(*j, "limit", t.limitDb, where), 0.0, 12.0);
    return t;
}

namespace {

// Gain curve that keeps |x| under `ceiling`: the needed gain, spread over ±kRadius samples so it
// starts before the peak, released slowly after it, then averaged so it has no corners. Every
// averaged value is at most the gain needed at its own sample, so no sample ends above the
// ceiling.
std::vector<double> limiterGain(const std::vector<double>& need) {
    constexpr std::size_t kRadius = 88;  // 2 ms
    const double release = 1.0 - std::exp(-1.0 / (0.02 * kSampleRate));
    const std::size_t n = need.size();
    std::vector<double> held(n, 1.0);
    for (std::size_t i = 0; i < n; ++i) {
        if (need[i] >= 1.0) continue;
        const std::size_t lo = i >= kRadius ? i - kRadius : 0;
        const std::size_t hi = std::min(n - 1, i + kRadius);
        for (std::size_t k = lo; k <= hi; ++k) held[k] = std::min(held[k], need[i]);
    }
    double g = 1.0;
    for (std::size_t i = 0; i < n; ++i) {
        g = std::min(held[i], g + (1.0 - g) * release);
        held[i] = g;
    }
    std::vector<double> out(n, 1.0);
    const std::size_t half = kRadius / 2;
    double sum = 0.0;
    std::size_t count = 0;
    for (std::size_t i = 0; i < n + half; ++i) {
        if (i < n) {
            sum += held[i];
            ++count;
        }
        if (i >= 2 * half + 1) {
            sum -= held[i - 2 * half - 1];
            --count;
        }
        if (i >= half) out[i - half] = sum / static_cast<double>(count);
    }
    return out;
}

}  // namespace

void normalise(AudioBuffer& audio, const LoudnessTarget& target, bool looped) {
    const Levels before = measureLevels(audio);
    if (before.peakDb <= -150) throw SynthError("the clip is silent");
    const double measured = target.momentary ? before.momentary : before.integrated;
    double gainDb = target.lufs - measured;
    // The limiter takes back at most `limit` dB; beyond that the whole clip is turned down.
    gainDb = std::min(gainDb, target.peakDb + target.limitDb - before.peakDb);
    const double gain = dbToGain(gainDb);
    // A hair under the ceiling, so rounding to 16 bits cannot poke above it.
    const double ceiling = dbToGain(target.peakDb) * 0.999;

    const std::size_t n = audio.frames();
    // A loop is limited as three periods in a row and the middle one kept.
    const std::size_t copies = looped ? 3 : 1;
    std::vector<double> need(n * copies, 1.0);
    for (std::size_t i = 0; i < n; ++i) {
        double peak = 0.0;
        for (int c = 0; c < audio.channelCount(); ++c)
            peak = std::max(peak, std::fabs(audio.channel(c)[i] * gain));
        const double g = peak > ceiling ? ceiling / peak : 1.0;
        for (std::size_t k = 0; k < copies; ++k) need[k * n + i] = g;
    }
    const std::vector<double> curve = limiterGain(need);
    const std::size_t from = looped ? n : 0;
    for (int c = 0; c < audio.channelCount(); ++c) {
        auto& ch = audio.channel(c);
        for (std::size_t i = 0; i < n; ++i)
            ch[i] = static_cast<float>(ch[i] * gain * curve[from + i]);
    }
}

}  // namespace synth
