/*
 * Draws two square images by handing a colour function of the position to DrawMapImage. Draw drops
 * the pixel indices, so both shades depend on u and v alone. One blends white towards a dark rim
 * by distance from the centre; the other adds a corner glow to a vertical gradient.
 */
#include "BeautyDrawings.h"

#include <cmath>

#include "LookMath.h"

namespace looks {

namespace {

constexpr int kSide = 256;

template <typename Shade>
MapImage Draw(Shade shade) {
    return DrawMapImage(kSide, kSide, [&](float u, float v, int, int) { return shade(u, v); });
}

}  // namespace

MapImage DrawModernVignette() {
    const Rgb rim{0.28f, 0.31f, 0.38f};
    return Draw([&](float u, float v) {
        // An oval a little wider than high, 1 at the corners.
        const float dx = (u - 0.5f) * 0.9f;
        const float dy = (v - 0.5f) * 1.1f;
        // The divisor is the length at a corner, where dx is 0.45 and dy 0.55, so changing either
        // factor means changing it too.
        const float r = std::sqrt(dx * dx + dy * dy) / std::sqrt(0.25f * 0.81f + 0.25f * 1.21f);
        return MixRgb(Rgb{1.0f, 1.0f, 1.0f}, rim, std::pow(SmoothStep(0.35f, 1.05f, r), 1.3f));
    });
}

MapImage DrawFreshnessWash() {
    const Rgb top{0.03f, 0.24f, 0.20f};
    const Rgb bottom{0.05f, 0.30f, 0.27f};
    const Rgb leak{0.32f, 0.26f, 0.22f};
    return Draw([&](float u, float v) {
        const Rgb wash = MixRgb(top, bottom, SmoothStep(0.0f, 1.0f, v));
        // The leak: a soft glow from beyond the top left corner.
        const float dx = u + 0.05f;
        const float dy = v + 0.08f;
        const float glow = std::exp(-(dx * dx + dy * dy) / (2.0f * 0.22f * 0.22f));
        return ClampRgb(Rgb{wash.r + leak.r * glow, wash.g + leak.g * glow, wash.b + leak.b * glow});
    });
}

}  // namespace looks
