/*
 * Models two film looks as a film pass and a curve lookup, run in opposite orders. The film pass
 * works on one float colour at a time: blends over itself, contrast and saturation, then selective
 * colour for the ranges in its settings. Settings functions supply the numbers, and curve
 * functions turn control points into tone tables composed into one image. MapColours carries the
 * per-colour steps over a whole picture.
 */
#include "FilmEmulationModels.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "StageModels.h"

namespace {

float Clamp01(float v) { return std::min(std::max(v, 0.0f), 1.0f); }

// Runs f on every pixel's colour (0..1) in place.
template <typename F>
Picture MapColours(const Picture& src, F f) {
    return PerPixel(src, [&](const float* s, float, float, float* r) {
        // The source colour is const, so it is copied into the result first and f edits it there.
        std::copy(s, s + 3, r);
        f(r);
    });
}

}  // namespace

float SelectiveColourShare(const float rgb[3], int colourType) { return SelectiveColorWeight(rgb, colourType); }

void SelectiveColourPixel(float rgb[3], int colourType, const float cmyk[4]) {
    // The share is taken once, before any channel changes, so the three inks and the black step
    // below use the same weight.
    const float w = SelectiveColourShare(rgb, colourType);
    for (int ch = 0; ch < 3; ++ch) {
        const float a = cmyk[ch];
        // A negative amount heads for 1: red 0.4 with a = -1 and w = 0.5 becomes 0.7.
        rgb[ch] = Mix(rgb[ch], a < 0.0f ? 1.0f : 0.0f, w * std::fabs(a));
    }
    // Black 1 - max moves towards 0 (less) or 1 (more); every channel shifts
    // by the change.
    const float k = cmyk[3];
    // Black is measured after the inks have moved the channels. With a maximum of 0.6, k = -0.7
    // and w = 1, black goes from 0.4 to 0.12 and every channel rises by 0.28.
    const float black = 1.0f - std::max(rgb[0], std::max(rgb[1], rgb[2]));
    const float shift = black - Mix(black, k < 0.0f ? 0.0f : 1.0f, w * std::fabs(k));
    for (int ch = 0; ch < 3; ++ch) {
        rgb[ch] = Clamp01(rgb[ch] + shift);
    }
}

Picture SelectiveColour(const Picture& src, const std::vector<int>& colourTypes, const float cmyk[4]) {
    return MapColours(src, [&](float c[3]) {
        // The ranges are not independent: a later one takes its share from the colour the earlier
        // ones left, so the list order counts.
        for (int type : colourTypes) {
            SelectiveColourPixel(c, type, cmyk);
        }
    });
}

Picture FilmEmulation(const Picture& src, const FilmEmulationSettings& s) {
    return MapColours(src, [&](float c[3]) {
        for (int ch = 0; ch < 3; ++ch) {
            const float v = c[ch];
            const float soft = (3.0f - 2.0f * v) * v * v;
            c[ch] = Mix(v, soft, s.softLightOpacity);
            // Screen works on the soft light result, not on the original channel.
            const float u = c[ch];
            const float screen = 1.0f - (1.0f - u) * (1.0f - u);
            c[ch] = Mix(u, screen, s.screenOpacity);
            c[ch] = (c[ch] - 0.5f) * s.contrast + 0.5f + s.brightness;
        }
        // The luma is taken from values that contrast and brightness may have pushed outside 0..1;
        // the clamp after the saturation mix brings them back before selective colour weighs them.
        const float l = Luma601(c);
        for (int ch = 0; ch < 3; ++ch) {
            c[ch] = Clamp01(Mix(l, c[ch], s.saturation));
        }
        for (int type : s.colourTypes) {
            SelectiveColourPixel(c, type, s.cmyk);
        }
    });
}

FilmEmulationSettings HBFilmSettings() {
    FilmEmulationSettings s;
    s.softLightOpacity = 0.6f;
    s.screenOpacity = 0.2f;
    s.saturation = 0.8f;
    s.contrast = 1.0f;
    s.brightness = 0.0f;
    s.colourTypes = {1, 5};
    // With the three inks at 0, only the black step acts, and it lightens reds and blues.
    const float cmyk[4] = {0.0f, 0.0f, 0.0f, -0.7f};
    std::copy(cmyk, cmyk + 4, s.cmyk);
    return s;
}

FilmEmulationSettings C1FilmSettings() {
    FilmEmulationSettings s;
    // The fields not set here keep their defaults, so soft light, saturation, contrast and
    // brightness leave the colour as it is.
    s.screenOpacity = 0.4f;
    s.colourTypes = {1};
    const float cmyk[4] = {-1.0f, -0.2f, -0.2f, 0.0f};
    std::copy(cmyk, cmyk + 4, s.cmyk);
    return s;
}

namespace {

using Points = std::vector<uint8_t>;  // x0, y0, x1, y1, ...

Picture ComposedCurveImage(const Points& master, const Points& red, const Points& green, const Points& blue) {
    return ComposedCurvePicture(BuildToneTable(master), BuildToneTable(red), BuildToneTable(green),
                                BuildToneTable(blue));
}

}  // namespace

Picture HBFilmCurveImage() {
    return ComposedCurveImage({107, 114, 154, 165, 215, 217}, {20, 8, 52, 32, 80, 62, 133, 132, 205, 211},
                              {39, 41, 88, 78, 128, 128, 190, 190}, {32, 36, 82, 92, 128, 140, 158, 168, 204, 210});
}

Picture C1FilmCurveImage() {
    const Points diagonal = {22, 22, 45, 45, 84, 84, 104, 104, 120, 120, 168, 168, 216, 216};
    return ComposedCurveImage({52, 32, 90, 81, 169, 180},
                              {32, 5, 53, 19, 85, 63, 112, 101, 160, 153, 183, 185, 218, 240, 243, 254}, diagonal,
                              diagonal);
}

Picture HBFilmLook(const Picture& converted) {
    return CurveLookup(FilmEmulation(converted, HBFilmSettings()), HBFilmCurveImage());
}

Picture C1FilmLook(const Picture& converted) {
    return FilmEmulation(CurveLookup(converted, C1FilmCurveImage()), C1FilmSettings());
}
