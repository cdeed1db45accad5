#pragma once

#include <string>

#include "AudioBuffer.h"
#include "RecipeJson.h"

namespace synth {

/// Measured levels of a clip. Loudness follows ITU-R BS.1770 (K-weighted, 400 ms blocks every
/// 100 ms, integrated with the -70 LUFS and -10 LU gates).
struct Levels {
    double seconds = 0;
    double peakDb = -200;      ///< highest sample, dBFS
    double rmsDb = -200;       ///< over the whole clip, dBFS (a full-scale sine reads -3)
    double integrated = -200;  ///< LUFS
    double momentary = -200;   ///< loudest 400 ms block, LUFS
    double seamJump = 0;       ///< |last - first| sample over the peak, worst channel
    double edge = 0;           ///< max(|first|, |last|) over the peak, worst channel
};

Levels measureLevels(const AudioBuffer& audio);

/// How loud a clip should come out. `measure` is "integrated" (music) or "momentary" (short
/// effects, whose loudest moment is what the player hears); `lufs` the target; `peak` the
/// ceiling in dBFS; `limit` how many dB the peak limiter may take off the loudest moments to
/// reach the target (0: the ceiling only lowers the gain).
struct LoudnessTarget {
    bool momentary = true;
    double lufs = -13.0;
    double peakDb = -3.0;
    double limitDb = 6.0;

    /// Defaults for the kind of clip, overridden by the recipe's "loudness" object if present.
    static LoudnessTarget fromJson(const Json* j, bool music, const std::string& where);
};

/// Scales `audio` toward the target, then a look-ahead peak limiter (2 ms attack, smooth
/// release) holds it under the ceiling without clipping. For a `looped` clip the limiter sees
/// the loop as endless, so the loop point stays seamless; silence stays silent either way.
void normalise(AudioBuffer& audio, const LoudnessTarget& target, bool looped);

}  // namespace synth
