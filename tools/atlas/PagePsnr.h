#pragma once

#include "tools/atlas/PngImage.h"

namespace atlas {

/// Peak signal-to-noise ratio in dB between two pictures of the same size, over premultiplied
/// colour and alpha: what a page looks like once drawn, where the colour of a fully transparent
/// pixel does not count. Infinity for identical pictures; throws AtlasError on a size mismatch.
double pagePsnr(const PngImage& a, const PngImage& b);

}  // namespace atlas
