#include "ToneFxDrawings.h"

#include <cmath>

#include "LookMath.h"

namespace looks {

namespace {

constexpr int kSide = 256;

// A map whose colour depends on the distance from its centre only.
template <typename Shade>
MapImage DrawRound(Shade shade) {
    return DrawMapImage(kSide, kSide, [&](float u, float v, int, int) { return shade(CornerRadius(u, v)); });
}

}  // namespace

MapImage DrawGlowVignette() {
    return DrawRound([](float r) {
        const float v = 0.86f - 0.24f * SmoothStep(0.2f, 1.0f, r);
        return Rgb{Clamp01(v + 0.02f), v, Clamp01(v - 0.02f)};
    });
}

MapImage DrawLomoVignette() {
    return DrawRound([](float r) {
        const float v = 1.0f - 0.85f * SmoothStep(0.35f, 1.05f, r);
        return Rgb{v, v, v};
    });
}

}  // namespace looks
