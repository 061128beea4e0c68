#include "LutVariantDrawings.h"

#include <cmath>

#include "LookMath.h"

namespace looks {

MapImage DrawGlowLayer() {
    return DrawMapImage(kGlowLayerSize, kGlowLayerSize, [](float u, float v, int, int) {
        // 0 in the middle, 1 at the middle of each side.
        const float du = u - 0.5f;
        const float dv = v - 0.5f;
        const float r = std::sqrt(du * du + dv * dv) * 2.0f;
        const float glow = 1.0f - SmoothStep(0.0f, 0.9f, r);
        return Rgb{0.5f + 0.30f * glow, 0.5f + 0.29f * glow, 0.5f + 0.27f * glow};
    });
}

}  // namespace looks
