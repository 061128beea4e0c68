#include "LutVariantDrawings.h"

#include <cmath>

#include "LookMath.h"

namespace looks {

MapImage DrawGlowLayer() {
    MapImage image;
    image.width = kGlowLayerSize;
    image.height = kGlowLayerSize;
    image.rgba.resize(static_cast<size_t>(kGlowLayerSize) * kGlowLayerSize * 4);
    for (int y = 0; y < kGlowLayerSize; ++y) {
        for (int x = 0; x < kGlowLayerSize; ++x) {
            const float u = (x + 0.5f) / kGlowLayerSize - 0.5f;
            const float v = (y + 0.5f) / kGlowLayerSize - 0.5f;
            // 0 in the middle, 1 at the middle of each side.
            const float r = std::sqrt(u * u + v * v) * 2.0f;
            const float glow = 1.0f - SmoothStep(0.0f, 0.9f, r);
            uint8_t* p = &image.rgba[(static_cast<size_t>(y) * kGlowLayerSize + x) * 4];
            p[0] = ToByte(0.5f + 0.30f * glow);
            p[1] = ToByte(0.5f + 0.29f * glow);
            p[2] = ToByte(0.5f + 0.27f * glow);
            p[3] = 255;
        }
    }
    return image;
}

}  // namespace looks
