#include "GradeModels.h"

#include <algorithm>

namespace {

constexpr float kLuma[3] = {0.299f, 0.587f, 0.114f};

float Unit(uint8_t b) { return static_cast<float>(b) / 255.0f; }
float Mix(float a, float b, float t) { return a + (b - a) * t; }
float Luma(const float* c) { return kLuma[0] * c[0] + kLuma[1] * c[1] + kLuma[2] * c[2]; }

// f(s, u, v, out) per pixel: s the source's R, G, B in 0..1, (u, v) the
// pixel's texture coordinate.
template <typename F>
Picture EachPixel(const Picture& src, F f) {
    Picture out(src.width, src.height);
    for (int y = 0; y < src.height; ++y) {
        for (int x = 0; x < src.width; ++x) {
            const uint8_t* p = src.At(x, y);
            const float s[3] = {Unit(p[0]), Unit(p[1]), Unit(p[2])};
            const float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(src.width);
            const float v = (static_cast<float>(y) + 0.5f) / static_cast<float>(src.height);
            float r[3] = {0.0f, 0.0f, 0.0f};
            f(s, u, v, r);
            uint8_t* q = out.At(x, y);
            for (int c = 0; c < 3; ++c) {
                q[c] = ToByte(r[c]);
            }
            q[3] = 255;
        }
    }
    return out;
}

}  // namespace

Picture ColourAdjustModel(const Picture& src, float saturation, float contrast, float brightness) {
    return EachPixel(src, [&](const float* s, float, float, float* r) {
        float p[3];
        for (int c = 0; c < 3; ++c) {
            p[c] = (s[c] - 0.5f) * contrast + 0.5f + brightness;
        }
        const float l = Luma(p);
        for (int c = 0; c < 3; ++c) {
            r[c] = Mix(l, p[c], saturation);
        }
    });
}

Picture CurveMixModel(const Picture& src, const Picture& curve, float opacity) {
    return EachPixel(src, [&](const float* s, float, float, float* r) {
        for (int c = 0; c < 3; ++c) {
            r[c] = Mix(s[c], TableEntry(curve, s[c], c), opacity);
        }
    });
}

Picture NormalBlendModel(const Picture& src, const Picture& layer, float opacity) {
    return EachPixel(src, [&](const float* s, float u, float v, float* r) {
        for (int c = 0; c < 3; ++c) {
            r[c] = Mix(s[c], SampleLinear(layer, u, v, c), opacity);
        }
    });
}

Picture ColourBlendModel(const Picture& src, const float color[4], float opacity) {
    const float t = opacity * color[3];
    const float cl = Luma(color);
    return EachPixel(src, [&](const float* s, float, float, float* r) {
        const float l = Luma(s);
        float b[3];
        for (int c = 0; c < 3; ++c) {
            b[c] = color[c] + (l - cl);
        }
        const float n = std::min(std::min(b[0], b[1]), b[2]);
        const float x = std::max(std::max(b[0], b[1]), b[2]);
        if (n < 0.0f) {
            for (float& v : b) {
                v = l + (v - l) * (l / (l - n));
            }
        }
        if (x > 1.0f) {
            for (float& v : b) {
                v = l + (v - l) * ((1.0f - l) / (x - l));
            }
        }
        for (int c = 0; c < 3; ++c) {
            r[c] = Mix(s[c], b[c], t);
        }
    });
}

Picture SoftLightColourModel(const Picture& src, const float color[4], float opacity) {
    const float t = opacity * color[3];
    return EachPixel(src, [&](const float* s, float, float, float* r) {
        for (int c = 0; c < 3; ++c) {
            const float k = color[c];
            r[c] = Mix(s[c], (1.0f - 2.0f * k) * s[c] * s[c] + 2.0f * k * s[c], t);
        }
    });
}
