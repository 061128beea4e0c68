// CPU models of the grading programs (shaders/Shader11, 14, 15, 17, 22, 24),
// in float arithmetic that follows each program's formula step by step, with
// the conventions of StageModels.h (a byte b reads as b / 255, a result is
// stored as round(clamp(v) * 255), alpha 255).  The gradient map (Shader16)
// computes what the luma lookup model LumaLookup computes.
#ifndef OLPO_TESTS_GRADE_MODELS_H
#define OLPO_TESTS_GRADE_MODELS_H

#include "StageModels.h"
#include "TestSupport.h"

// Shader11: contrast about mid grey, brightness offset, then saturation
// about the BT.601 luma of the result.
Picture ColourAdjustModel(const Picture& src, float saturation, float contrast, float brightness);
// Shader14, Shader15: every channel through its own channel of row 0 of a
// 256-wide curve image, at the entry round(v * 255), mixed with src by
// opacity.
Picture CurveMixModel(const Picture& src, const Picture& curve, float opacity);
// Shader17: the layer (sampled at the pixel's texture coordinate) over src,
// mixed with src by opacity.
Picture NormalBlendModel(const Picture& src, const Picture& layer, float opacity);
// Shader22: the hue and saturation of color[0..2] with the BT.601 luma of
// src, clipped to the gamut along the grey axis, mixed with src by opacity *
// color[3].
Picture ColourBlendModel(const Picture& src, const float color[4], float opacity);
// Shader24: soft light with color[0..2], (1 - 2 c) src^2 + 2 c src, mixed
// with src by opacity * color[3].
Picture SoftLightColourModel(const Picture& src, const float color[4], float opacity);

#endif  // OLPO_TESTS_GRADE_MODELS_H
