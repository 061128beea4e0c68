// CPU models of the grey, skin-blur, retro and vignette looks' own programs
// (shaders/Shader19, 21, 27), in the conventions of
// StageModels.h (a byte b reads as b / 255, every pass stores
// round(clamp(v) * 255), alpha 255).
#ifndef OLPO_TESTS_TONE_FX_MODELS_H
#define OLPO_TESTS_TONE_FX_MODELS_H

#include "MapDrawings.h"
#include "TestSupport.h"

// Shader19: one skin-blur pass along (dx, dy) texels (one of them 1, the
// other 0).  Taps -radius .. radius (radius clamped to 0 .. 10), tap i
// weighted by kernel[i] (1 - (d / threshold)^2, at least 0), d the mean
// absolute channel difference from the centre; the blurred colour replaces
// the centre by 0.4 + 0.6 skin, skin = 1 - smoothstep(0.5, 1, |q|) for the
// centre's (Cb, Cr) offset from (-0.12, 0.13) scaled by (1 / 0.1, 1 / 0.07).
Picture SkinBlurPass(const Picture& src, int dx, int dy, int radius, float threshold, const float kernel[21]);
// The skin measure of a colour (0..1 channels), as the pass computes it.
float SkinMeasure(float r, float g, float b);
// Shader21: each channel v through the one-row 256-wide ramp image at entry
// round(v * 255).
Picture RampLevels(const Picture& src, const Picture& ramp);
// Shader27: overlay of layer over src per channel (2 s l below s = 0.5,
// 1 - 2 (1 - s)(1 - l) from 0.5 on), mixed with src by opacity.
Picture OverlayBlend(const Picture& src, const Picture& layer, float opacity);


#endif  // OLPO_TESTS_TONE_FX_MODELS_H
