// CPU models for the lookup looks with a pass more and the grey-curve looks:
// the colour lookup of the 1204-byte lookup program at an intensity, the
// tables those looks build, and reading a pack file as a picture.  Chains
// are put together from these and the stage models (StageModels.h).
#ifndef OLPO_TESTS_LUT_VARIANT_MODELS_H
#define OLPO_TESTS_LUT_VARIANT_MODELS_H

#include <array>
#include <cstdint>
#include <string>

#include "TestSupport.h"

// The lookup program: each pixel's colour looked up in a 512 x 512 lookup
// picture (linear between cell centres, the two blue tiles blended), mixed
// with the pixel by intensity.  An empty picture when the lookup picture is
// not of the lookup layout's size.
Picture LutVariantLookup(const Picture& src, const Picture& lookup, float intensity);


// The quietly elegant / filmic tone curve composed from its control points
// with BuildToneCurve: channel curve applied after the master curve.
struct LutVariantCurves {
    std::array<uint8_t, 256> master{};
    std::array<uint8_t, 256> channel{};
    std::array<uint8_t, 256> composed{};
};
LutVariantCurves LutVariantToneCurves();

// The passion tone table as its definition gives it: 48 at entry 0, then
// one level more at every step but the listed flat ones.
std::array<uint8_t, 256> LutVariantPassionTable();

#endif  // OLPO_TESTS_LUT_VARIANT_MODELS_H
