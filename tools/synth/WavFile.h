#pragma once

#include <string>

#include "AudioBuffer.h"

namespace synth {

/// Writes 16-bit PCM at kSampleRate, one channel or two interleaved. Samples are rounded (no
/// dither) so silence stays exactly zero; creates the folder if needed. Throws SynthError.
void writeWav(const std::string& path, const AudioBuffer& audio);

/// Reads a 16-bit PCM WAV file (any rate is read as samples). Throws SynthError.
AudioBuffer readWav(const std::string& path);

}  // namespace synth
