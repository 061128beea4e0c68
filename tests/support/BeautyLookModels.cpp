/*
 * Computes three colour looks pixel by pixel through PerPixel, whose callback gets the source
 * colour and coordinate and fills three result channels. The curve look and the map look read
 * their tables first and pull the colour towards its own luma last, while the layer look weights a
 * sampled layer by the luma of the source.
 */
#include "BeautyLookModels.h"

#include <algorithm>
#include <cmath>

#include "StageModels.h"

Picture BeautyLookModernCurve(const Picture& src, const Picture& curve) {
    return PerPixel(src, [&](const float* s, float, float, float* r) {
        float c[3];
        for (int ch = 0; ch < 3; ++ch) {
            c[ch] = TableEntry(curve, s[ch], ch);
        }
        const float l = Luma601(c);
        for (int ch = 0; ch < 3; ++ch) {
            r[ch] = l + (c[ch] - l) * 0.85f;
        }
    });
}

Picture BeautyLookFreshnessLayer(const Picture& src, const Picture& layer, float originX, float originY) {
    return PerPixel(src, [&](const float* s, float u, float v, float* r) {
        const float pu = std::fabs(originX - u);
        const float pv = std::fabs(originY - v);
        const float l = Luma601(s);
        for (int ch = 0; ch < 3; ++ch) {
            // The max lets a channel below the luma gain light and leaves the others alone: luma
            // 0.6 with channel 0.2 adds 0.2.
            r[ch] = SampleLinear(layer, pu, pv, ch) * (1.0f - 0.4f * l) + 0.5f * std::max(l - s[ch], 0.0f);
        }
    });
}

Picture BeautyLookPortraitMapLook(const Picture& src, const Picture& lightMap, const Picture& softLightMap,
                                  const Picture& table, bool nearest) {
    const auto sample = [nearest](const Picture& p, float u, float v, int c) {
        return nearest ? SampleNearest(p, u, v, c) : SampleLinear(p, u, v, c);
    };
    return PerPixel(src, [&](const float* s, float u, float v, float* r) {
        const float amount = sample(lightMap, u, v, 0);
        // Amounts 0 and 1 become 0.5 / 256 and 255.5 / 256, the centres of the first and last of
        // 256 rows, so a full amount does not land on the picture's edge.
        const float row = (amount * 255.0f + 0.5f) / 256.0f;
        float c[3];
        for (int ch = 0; ch < 3; ++ch) {
            const float level = TableEntry(table, s[ch], ch) * 255.0f;
            c[ch] = sample(softLightMap, (level + 0.5f) / 256.0f, row, ch);
        }
        const float l = Luma601(c);
        for (int ch = 0; ch < 3; ++ch) {
            r[ch] = l + (c[ch] - l) * 0.8f;
        }
    });
}
