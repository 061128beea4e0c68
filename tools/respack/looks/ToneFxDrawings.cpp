#include "ToneFxDrawings.h"

#include <cmath>

#include "LookMath.h"

namespace looks {

namespace {

constexpr int kSide = 256;

// Distance of pixel (x, y)'s centre from the map's centre, 1 at the corners.
float CornerRadius(int x, int y) {
    const float dx = (x + 0.5f) / kSide - 0.5f;
    const float dy = (y + 0.5f) / kSide - 0.5f;
    return std::sqrt(dx * dx + dy * dy) / std::sqrt(0.5f);
}

template <typename Shade>
MapImage DrawRound(Shade shade) {
    MapImage image;
    image.width = kSide;
    image.height = kSide;
    image.rgba.resize(static_cast<size_t>(kSide) * kSide * 4);
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            const Rgb c = shade(CornerRadius(x, y));
            uint8_t* p = &image.rgba[(static_cast<size_t>(y) * kSide + x) * 4];
            p[0] = ToByte(c.r);
            p[1] = ToByte(c.g);
            p[2] = ToByte(c.b);
            p[3] = 255;
        }
    }
    return image;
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
