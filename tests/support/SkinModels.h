// CPU models of the skin-smoothing programs (shaders/Shader41, 42, 43) in
// double arithmetic that follows each program step by step.  Conventions as
// in StageModels.h: a byte b reads as b / 255, a result v is stored as
// round(clamp(v) * 255); the intermediate picture keeps the skin likeness in
// alpha as the output texture does.
#ifndef OLPO_TESTS_SKIN_MODELS_H
#define OLPO_TESTS_SKIN_MODELS_H

#include <utility>
#include <vector>

#include "TestSupport.h"

// The smoothing program's settings: rings of eight taps out to `radius`
// texels, the colour difference the blur still takes in, the blur's share.
struct SkinSmoothingSettings {
    int radius;
    int rings;  // 2 for the 1885-byte text, 3 for the 1875-byte text
    float threshold;
    float opacity;
};

// Shader41's alpha for a colour in 0..1: how close its chroma lies to skin
// tones, faded out towards black.
double SkinLikeness(double r, double g, double b);
// Shader41 on an RGBA frame: the colour as it is, alpha the skin likeness.
Picture SkinInputModel(const Picture& rgba);
// The texel offsets the smoothing program reads around the centre, ring by
// ring (eight per ring; the second ring turned by half a step).
std::vector<std::pair<int, int>> SkinTapOffsets(int radius, int rings);
// The smoothing program up to the curve: the blurred, mixed colour stored as
// bytes (round(v * 255)), alpha 255.  input carries the likeness in alpha.
Picture SkinSmoothModel(const Picture& input, const SkinSmoothingSettings& settings);
// The whole chain of an RGBA frame: input program, smoothing, then each
// channel through the curve image (StageModels' CurveLookup).
Picture SkinSmoothingChain(const Picture& rgba, const SkinSmoothingSettings& settings, const Picture& curve);

#endif  // OLPO_TESTS_SKIN_MODELS_H
