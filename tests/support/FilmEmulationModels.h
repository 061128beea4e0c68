// CPU models of the two film programs (shaders/Shader44 and Shader45) and of
// their selective colour, in float arithmetic that follows the programs step
// by step; a picture is rounded to bytes only at the end, as the programs
// write their result once.  Conventions as in StageModels.h.
//
// Selective colour ranges: 1 reds, 2 yellows, 3 greens, 4 cyans, 5 blues,
// 6 magentas, 7 whites, 8 neutrals, 9 blacks; any other number selects
// nothing.  The adjustment holds cyan, magenta, yellow and black amounts in
// -1..1.
#ifndef OLPO_TESTS_FILM_EMULATION_MODELS_H
#define OLPO_TESTS_FILM_EMULATION_MODELS_H

#include <vector>

#include "TestSupport.h"

// The share (0..1) of the colour (r, g, b in 0..1) in a selective colour
// range: SelectiveColorWeight, the weights both film texts share with the
// sketch's selective colour.
float SelectiveColourShare(const float rgb[3], int colourType);
// Selective colour of one range on one colour, in place: with the share w,
// ink amount a moves its channel (cyan: red, magenta: green, yellow: blue)
// by the fraction w |a| towards 0 (a > 0) or 1 (a < 0); then the black
// 1 - max moves by w |k| towards 0 (k < 0) or 1 (k > 0) and every channel
// shifts by that change (clamped).
void SelectiveColourPixel(float rgb[3], int colourType, const float cmyk[4]);
// Selective colour for each range of the list in turn.
Picture SelectiveColour(const Picture& src, const std::vector<int>& colourTypes, const float cmyk[4]);

// The settings of a film pass.  The defaults leave a step out: soft light 0,
// screen 0, saturation 1, contrast 1, brightness 0, no colour range.
struct FilmEmulationSettings {
    float softLightOpacity = 0.0f;
    float screenOpacity = 0.0f;
    float saturation = 1.0f;
    float contrast = 1.0f;
    float brightness = 0.0f;
    std::vector<int> colourTypes;
    float cmyk[4] = {0.0f, 0.0f, 0.0f, 0.0f};
};

// The film pass: soft light over itself (3 c^2 - 2 c^3) mixed in by
// softLightOpacity, screen over itself (1 - (1 - c)^2) mixed in by
// screenOpacity, contrast about mid grey, brightness offset, saturation about
// the BT.601 luma (clamped), then selective colour.
Picture FilmEmulation(const Picture& src, const FilmEmulationSettings& settings);

// The settings HBFilmFilter and C1FilmFilter give their film passes.
FilmEmulationSettings HBFilmSettings();
FilmEmulationSettings C1FilmSettings();

// The films' 256 x 1 curve images: pixel i holds each channel's tone curve
// at the master tone curve's entry i (all built by BuildToneCurve from the
// films' control points), alpha 255.
Picture HBFilmCurveImage();
Picture C1FilmCurveImage();

// The films' passes after the input conversion, as the GL path runs them:
// HB the film pass then the curve (StageModels CurveLookup), C1 the curve
// then the film pass.
Picture HBFilmLook(const Picture& converted);
Picture C1FilmLook(const Picture& converted);

#endif  // OLPO_TESTS_FILM_EMULATION_MODELS_H
