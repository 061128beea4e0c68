// Small colour helpers shared by the look designs.
#ifndef OLPO_LOOKS_LOOK_MATH_H
#define OLPO_LOOKS_LOOK_MATH_H

#include <cstdint>

namespace looks {

struct Rgb {
    float r, g, b;  // 0..1
};

float Clamp01(float v);
float Mix(float a, float b, float t);
float SmoothStep(float edge0, float edge1, float x);
// Rec. 601 luma weights.
float Luma(const Rgb& c);
Rgb MixRgb(const Rgb& a, const Rgb& b, float t);
Rgb ClampRgb(const Rgb& c);
// Scales saturation around the pixel's luma (1 = unchanged).
Rgb Saturate(const Rgb& c, float amount);
uint8_t ToByte(float v);  // 0..1 -> 0..255, rounded and clamped

}  // namespace looks

#endif  // OLPO_LOOKS_LOOK_MATH_H
