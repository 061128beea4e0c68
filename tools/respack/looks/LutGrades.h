// The colour grades of the lookup-table looks, one per lookup file.
//
// A grade is a short chain of ordinary grading steps with its own settings:
// a contrast curve, saturation, a small hue turn, per-channel levels (black
// point, gamma, white point) and a split tone that tints the shadows and the
// highlights.  The resource pack bakes each grade into its lookup image
// (LutLayout.h); the tests check rendered pictures against the same grades.
#ifndef OLPO_LOOKS_LUT_GRADES_H
#define OLPO_LOOKS_LUT_GRADES_H

#include <string>
#include <vector>

#include "LookMath.h"

namespace looks {

struct GradeParams {
    float contrast;    // S-curve per channel: > 0 more, < 0 less contrast (-1..1)
    float saturation;  // around the pixel's luma, 1 = unchanged
    float hueDegrees;  // turn around the grey axis
    Rgb lift;          // output level of black, per channel
    Rgb gamma;         // per-channel gamma (< 1 brightens the mid-tones)
    Rgb gain;          // output level of white, per channel
    Rgb shadowTint;    // added in the shadows, fading out by mid grey
    Rgb highlightTint; // added in the highlights, fading in from mid grey
};

// Applies a grade to a colour (components 0..1); the result is clamped to 0..1.
Rgb ApplyGrade(const GradeParams& params, const Rgb& colour);

struct LutLook {
    const char* file;       // name under "<pack>/filter/" ("f12")
    const char* character;  // what the grade does, in words
    GradeParams params;
};

// Every grade of the pack, one per lookup file of the lookup-table looks.
const std::vector<LutLook>& LutLooks();
// The grade of a file name ("f12"), or null.
const LutLook* FindLutLook(const std::string& file);

// The grades of the lookup looks that add a pass to the lookup (T1, lightly
// elegant, quietly elegant, filmic, passion), a list of their own beside the
// twenty-six.  Their files lie below the pack root at `path`.
struct LutVariantLook {
    const char* path;       // below the pack root ("filter/f15", "T1")
    const char* character;  // what the grade does, in words
    GradeParams params;
};

const std::vector<LutVariantLook>& LutVariantLooks();
// The grade of a path below the pack root ("filter/f20", "T1"), or null.
const LutVariantLook* FindLutVariantLook(const std::string& path);

// The file name of the identity lookup image (not read by any filter).
extern const char kIdentityLutFile[];

}  // namespace looks

#endif  // OLPO_LOOKS_LUT_GRADES_H
