// CPU models of the grading programs (shaders/Shader11, 14, 15, 17, 22, 24),
// in float arithmetic that follows each program's formula step by step, with
// the conventions of StageModels.h (a byte b reads as b / 255, a result is
// stored as round(clamp(v) * 255), alpha 255).  The gradient map (Shader16)
// computes what the luma lookup model LumaLookup computes.
#ifndef OLPO_TESTS_GRADE_MODELS_H
#define OLPO_TESTS_GRADE_MODELS_H

#include <vector>

#include "StageModels.h"
#include "TestSupport.h"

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

// ------------------------------------------------- the grading chains
//
// Each look from its converted picture (the first pass's result) on, pass
// by pass through the models, with the curve images built here from the
// looks' control points by BuildToneCurve and composed as each look composes
// them, and the built-in colour tables as the library holds them.

// A lift ramp: entry i = floor + ((slope i + 128) >> 8) up to 254, entry
// 255 = 255.
ToneTable GradeLiftRamp(int floor, int slope);

// 256 x 1 curve images: pixel i = (red[i], green[i], blue[i], 255).
std::vector<Picture> MovieCurvePictures();  // the first and the second image
Picture JapanStyleCurvePicture();
Picture FairSkinnedCurvePicture();
Picture PinkCurvePicture();

Picture MovieChain(const Picture& converted);
Picture PurpleChain(const Picture& converted);
Picture JapanStyleChain(const Picture& converted);
Picture FairSkinnedChain(const Picture& converted);
Picture PinkChain(const Picture& converted);
// Pink's picture before its last pass (the curve of PinkCurvePicture).
Picture PinkChainBeforeCurve(const Picture& converted);

#endif  // OLPO_TESTS_GRADE_MODELS_H
