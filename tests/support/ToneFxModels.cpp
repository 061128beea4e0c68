/*
 * Computes on the CPU the colours that three picture passes give, so the results can stand as
 * references. The blur walks the pixels itself because each one needs its neighbours, while the
 * ramp and the overlay hand PerPixel a lambda. No state is kept between calls, so a blur in both
 * directions takes two, the second fed with the first's stored bytes.
 */
#include "ToneFxModels.h"

#include <algorithm>
#include <cmath>

#include "StageModels.h"

namespace {

float Channel(const Picture& p, int x, int y, int c) { return p.At(x, y)[c] / 255.0f; }

void Store(Picture& out, int x, int y, const float v[3]) {
    uint8_t* d = out.At(x, y);
    for (int c = 0; c < 3; ++c) {
        d[c] = ToByte(v[c]);
    }
    d[3] = 255;
}

// The edges must differ, since their distance is the divisor.
float SmoothStep01(float edge0, float edge1, float x) {
    const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

}  // namespace

float SkinMeasure(float r, float g, float b) {
    const float cb = -0.168736f * r - 0.331264f * g + 0.5f * b;
    const float cr = 0.5f * r - 0.418688f * g - 0.081312f * b;
    const float qx = (cb + 0.12f) / 0.1f;
    const float qy = (cr - 0.13f) / 0.07f;
    // Any grey has cb = cr = 0, so q is about (1.2, -1.86), longer than 1, and the measure is 0.
    return 1.0f - SmoothStep01(0.5f, 1.0f, std::sqrt(qx * qx + qy * qy));
}

Picture SkinBlurPass(const Picture& src, int dx, int dy, int radius, float threshold, const float kernel[21]) {
    Picture out(src.width, src.height);
    const int r = std::clamp(radius, 0, 10);
    // The floor keeps the division by t finite for a threshold of 0.
    const float t = std::max(threshold, 0.0001f);
    for (int y = 0; y < src.height; ++y) {
        for (int x = 0; x < src.width; ++x) {
            float c[3];
            for (int ch = 0; ch < 3; ++ch) {
                c[ch] = Channel(src, x, y, ch);
            }
            float sum[3] = {0.0f, 0.0f, 0.0f};
            float ws = 0.0f;
            // The kernel is read from its start, so the centre weight is kernel[r]: radius 2 uses
            // entries 0 to 4 with the centre at 2.
            for (int i = 0; i <= 2 * r; ++i) {
                // Sampled as the pass samples: texel centres, mirrored repeat.
                const float u = (x + 0.5f + static_cast<float>((i - r) * dx)) / src.width;
                const float v = (y + 0.5f + static_cast<float>((i - r) * dy)) / src.height;
                float s[3];
                float d = 0.0f;
                for (int ch = 0; ch < 3; ++ch) {
                    s[ch] = SampleLinear(src, u, v, ch);
                    d += std::fabs(s[ch] - c[ch]);
                }
                d = d / 3.0f / t;
                // A tap differing by half the threshold keeps 0.75 of its weight; from the full
                // threshold on it drops out, which preserves edges.
                const float w = kernel[i] * std::max(1.0f - d * d, 0.0f);
                for (int ch = 0; ch < 3; ++ch) {
                    sum[ch] += s[ch] * w;
                }
                ws += w;
            }
            const float amount = 0.4f + 0.6f * SkinMeasure(c[0], c[1], c[2]);
            float result[3];
            for (int ch = 0; ch < 3; ++ch) {
                // With almost no weight the centre colour stands in, avoiding a division by zero.
                const float b = ws > 0.000001f ? sum[ch] / ws : c[ch];
                result[ch] = c[ch] + (b - c[ch]) * amount;
            }
            Store(out, x, y, result);
        }
    }
    return out;
}

Picture RampLevels(const Picture& src, const Picture& ramp) {
    return PerPixel(src, [&](const float* s, float, float, float* r) {
        for (int ch = 0; ch < 3; ++ch) {
            r[ch] = TableEntry(ramp, s[ch], ch);
        }
    });
}

Picture OverlayBlend(const Picture& src, const Picture& layer, float opacity) {
    return PerPixel(src, [&](const float* s, float u, float v, float* r) {
        for (int ch = 0; ch < 3; ++ch) {
            const float l = SampleLinear(layer, u, v, ch);
            // Both branches give l at s = 0.5, so there is no jump; a layer value of 0.5 leaves s
            // unchanged.
            const float o = s[ch] < 0.5f ? 2.0f * s[ch] * l : 1.0f - 2.0f * (1.0f - s[ch]) * (1.0f - l);
            r[ch] = s[ch] + (o - s[ch]) * opacity;
        }
    });
}

