/*
 * Draws the nine texture maps, each through a lambda that DrawMapImage calls for the pixels. Some
 * maps are pictures shaded by position, using u and v, mostly through CornerRadius. Others are
 * tables indexed by channel value, using the integer x and y so that entries fall exactly on n /
 * 255. DrawMap ties the file numbers used by GenerateMapImages to the drawings.
 */
#include "MapDrawings.h"

#include <cmath>

#include "LookMath.h"

namespace looks {

namespace {

constexpr int kSide = 256;

Rgb Grey(float g) { return {g, g, g}; }

}  // namespace

// Distance from the centre, scaled to 1 at a corner; the middle of a side gives 0.707.
float CornerRadius(float u, float v) {
    const float dx = u - 0.5f;
    const float dy = v - 0.5f;
    return std::sqrt(dx * dx + dy * dy) / std::sqrt(0.5f);
}

float SoftLight(float a, float b) { return Clamp01((1.0f - 2.0f * b) * a * a + 2.0f * b * a); }

MapImage DrawCentreLightMap() {
    return DrawMapImage(kSide, kSide, [](float u, float v, int, int) {
        return Grey(Mix(0.64f, 0.30f, SmoothStep(0.15f, 1.0f, CornerRadius(u, v))));
    });
}

MapImage DrawSoftLightMap() {
    // Columns are channel values, rows amounts, both at texel centres: column
    // x stands for x / 255 and row y for y / 255, so that a look reading it at
    // (value * 255 + 0.5) / 256 finds the value's own column.
    return DrawMapImage(kSide, kSide, [](float, float, int x, int y) {
        const float a = x / 255.0f;
        const float b = y / 255.0f;
        // Blue amounts shrink to 0.075..0.925, so blue shifts 85 percent as far as red and green.
        const float blue = 0.5f + (b - 0.5f) * 0.85f;
        return Rgb{SoftLight(a, b), SoftLight(a, b), SoftLight(a, blue)};
    });
}

MapImage DrawWideLightMap() {
    return DrawMapImage(kSide, kSide, [](float u, float v, int, int) {
        const float dx = (u - 0.5f) * 0.8f;
        const float dy = v - 0.5f;
        // Only dx is scaled, not the divisor, so a corner reaches about 0.91 and its grey stops
        // near 0.37 before the vertical term.
        const float r = std::sqrt(dx * dx + dy * dy) / std::sqrt(0.5f);
        return Grey(Mix(0.58f, 0.36f, SmoothStep(0.3f, 1.0f, r)) + 0.04f * (0.5f - v));
    });
}

MapImage DrawBurnLayer() {
    const Rgb centre{1.0f, 0.78f, 0.5f};
    const Rgb rim{0.55f, 0.25f, 0.12f};
    return DrawMapImage(kSide, kSide, [&](float u, float v, int, int) {
        return MixRgb(centre, rim, SmoothStep(0.2f, 1.0f, CornerRadius(u, v)));
    });
}

MapImage DrawBurnAmountMap() {
    return DrawMapImage(kSide, kSide, [](float u, float v, int, int) {
        return Grey(std::pow(SmoothStep(0.25f, 1.05f, CornerRadius(u, v)), 1.2f));
    });
}

MapImage DrawBurnMap() {
    return DrawMapImage(kSide, kSide, [](float, float, int x, int y) {
        const float a = x / 255.0f;
        const float t = y / 255.0f;
        // Row 0 returns the value unchanged. Further down, blue darkens fastest: in the last row
        // white becomes 0.65, 0.5, 0.35.
        return Rgb{std::pow(a, 1.0f + 0.3f * t) * (1.0f - 0.35f * t),
                   std::pow(a, 1.0f + 0.5f * t) * (1.0f - 0.5f * t),
                   std::pow(a, 1.0f + 0.7f * t) * (1.0f - 0.65f * t)};
    });
}

MapImage DrawWarmGradientMap() {
    const Rgb dark{0.16f, 0.08f, 0.07f};
    const Rgb middle{0.68f, 0.48f, 0.36f};
    const Rgb light{1.0f, 0.96f, 0.86f};
    // One row is enough, as the colour depends on x alone.
    return DrawMapImage(kSide, 1, [&](float, float, int x, int) {
        const float t = x / 255.0f;
        // Both halves meet at middle, where SmoothStep is flat, so there is no visible kink
        // between columns 127 and 128.
        return t < 0.5f ? MixRgb(dark, middle, SmoothStep(0.0f, 1.0f, t * 2.0f))
                        : MixRgb(middle, light, SmoothStep(0.0f, 1.0f, t * 2.0f - 1.0f));
    });
}

MapImage DrawVignetteMap() {
    return DrawMapImage(kSide, kSide, [](float u, float v, int, int) {
        // The outer edge of 1.05 lies beyond the corner, which therefore ends near 0.29 rather
        // than 0.28.
        return Grey(1.0f - 0.72f * SmoothStep(0.3f, 1.05f, CornerRadius(u, v)));
    });
}

MapImage DrawPastelHaze() {
    const Rgb top{1.0f, 0.82f, 0.86f};
    const Rgb bottom{0.80f, 0.86f, 1.0f};
    return DrawMapImage(kSide, kSide, [&](float u, float v, int, int) {
        const Rgb c = MixRgb(top, bottom, SmoothStep(0.0f, 1.0f, v));
        // Full brightness in the centre, falling to 0.9 at the corners.
        const float lift = 0.9f + 0.1f * (1.0f - Clamp01(CornerRadius(u, v)));
        return Rgb{c.r * lift, c.g * lift, c.b * lift};
    });
}

// The loop in GenerateMapImages stops at 8, so a new map needs both a case here and a higher bound
// there.
MapImage DrawMap(int n) {
    switch (n) {
        case 0: return DrawCentreLightMap();
        case 1: return DrawSoftLightMap();
        case 2: return DrawWideLightMap();
        case 3: return DrawBurnLayer();
        case 4: return DrawBurnAmountMap();
        case 5: return DrawBurnMap();
        case 6: return DrawWarmGradientMap();
        case 7: return DrawVignetteMap();
        case 8: return DrawPastelHaze();
        default: return MapImage();
    }
}

}  // namespace looks
