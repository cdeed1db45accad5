/*
 * Sums squared differences over the four channels of two equally sized pictures and turns their
 * mean into decibels, 255 being the peak. An error of one step in every channel gives 10 *
 * log10(65025), about 48.1 dB.
 */
#include "tools/atlas/PagePsnr.h"

#include <cmath>
#include <limits>
#include <string>

#include "tools/atlas/AtlasError.h"

namespace atlas {

double pagePsnr(const PngImage& a, const PngImage& b) {
    if (a.width() != b.width() || a.height() != b.height()) {
        throw AtlasError("pictures of different sizes: " + std::to_string(a.width()) + " x " +
                         std::to_string(a.height()) + " and " + std::to_string(b.width()) + " x " +
                         std::to_string(b.height()));
    }
    double squares = 0;
    for (int y = 0; y < a.height(); ++y) {
        const uint8_t* pa = a.row(y);
        const uint8_t* pb = b.row(y);
        for (int x = 0; x < a.width() * 4; x += 4) {
            const int alphaA = pa[x + 3], alphaB = pb[x + 3];
            for (int c = 0; c < 3; ++c) {
                // Each product reaches 255 * 255, so the division brings colour back to the 0 to
                // 255 scale of alpha: colour 200 under alpha 128 counts as about 100.4.
                const double d = (pa[x + c] * alphaA - pb[x + c] * alphaB) / 255.0;
                squares += d * d;
            }
            const double d = alphaA - alphaB;
            squares += d * d;
        }
    }
    // Also taken by two empty pictures, for which the mean below would be 0 / 0.
    if (squares == 0) return std::numeric_limits<double>::infinity();
    const double mse = squares / (4.0 * a.width() * a.height());
    return 10.0 * std::log10(255.0 * 255.0 / mse);
}

}  // namespace atlas
