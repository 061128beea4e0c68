/*
 * Supplies the clamping, blending, luma and saturation arithmetic for the drawings and grades, as
 * pure functions without shared state.
 */
#include "LookMath.h"

#include <cmath>

namespace looks {

float Clamp01(float v) { return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v); }

float Mix(float a, float b, float t) { return a + (b - a) * t; }

float SmoothStep(float edge0, float edge1, float x) {
    // The edges must differ, or this divides by zero.
    const float t = Clamp01((x - edge0) / (edge1 - edge0));
    return t * t * (3.0f - 2.0f * t);
}

float Luma(const Rgb& c) { return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b; }

Rgb MixRgb(const Rgb& a, const Rgb& b, float t) {
    return {Mix(a.r, b.r, t), Mix(a.g, b.g, t), Mix(a.b, b.b, t)};
}

Rgb ClampRgb(const Rgb& c) { return {Clamp01(c.r), Clamp01(c.g), Clamp01(c.b)}; }

Rgb Saturate(const Rgb& c, float amount) {
    const float y = Luma(c);
    return {y + (c.r - y) * amount, y + (c.g - y) * amount, y + (c.b - y) * amount};
}

// Clamping first keeps the rounded value inside a byte; 0.5 becomes 127.5 and rounds to 128.
uint8_t ToByte(float v) { return static_cast<uint8_t>(std::lround(Clamp01(v) * 255.0f)); }

}  // namespace looks
