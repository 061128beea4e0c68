/*
 * Supplies two gradient tables that turn a level into a colour. DrawTable interpolates three
 * channel curves through their knots and interleaves them with a fixed alpha; each accessor runs
 * it once and keeps the result.
 */
#include "filters/effect/GradeTables.h"

#include <cstddef>
#include <vector>

#include "filters/maplook/MapTables.h"

namespace grade {

namespace {

using maplook::CurveKnot;

// One row of 256 entries (alpha, three curves through their knots).
std::vector<int32_t> DrawTable(int32_t alpha, const std::vector<CurveKnot>& red, const std::vector<CurveKnot>& green,
                               const std::vector<CurveKnot>& blue) {
    // InterpolateCurve yields bytes, which are widened to int32 below to fit the packed layout.
    uint8_t curves[3][256];
    maplook::InterpolateCurve(red, curves[0]);
    maplook::InterpolateCurve(green, curves[1]);
    maplook::InterpolateCurve(blue, curves[2]);
    std::vector<int32_t> table(256 * 4);
    for (int i = 0; i < 256; ++i) {
        // Entry i starts at element 4 * i. In the purple table, level 128 is a knot in all three
        // channels, so elements 512 to 515 are 0, 149, 116, 147.
        int32_t* q = &table[static_cast<size_t>(i) * 4];
        q[0] = alpha;
        q[1] = curves[0][i];
        q[2] = curves[1][i];
        q[3] = curves[2][i];
    }
    return table;
}

}  // namespace

// The static vector is built on the first call and never resized, so the pointer stays valid until
// the program's statics are destroyed. Callers must not free it.
const int32_t* PurpleTable() {
    // The knots just before each channel's top keep it from rounding up to
    // the top one entry early.
    static const std::vector<int32_t> table = DrawTable(
        0,
        {{0, 42}, {32, 60}, {64, 85}, {96, 116}, {128, 149}, {160, 182}, {192, 212}, {224, 238}, {253, 254}, {254, 255}},
        {{0, 7}, {32, 25}, {64, 51}, {96, 82}, {128, 116}, {160, 150}, {192, 181}, {224, 207}, {252, 223}, {253, 224}},
        {{0, 69}, {32, 82}, {64, 101}, {96, 123}, {128, 147}, {160, 171}, {192, 193}, {224, 212}, {252, 223}, {253, 224}});
    return table.data();
}

// Red moves only from 210 to 239 while green climbs from 80 to 241, so it is mostly green that
// turns rose into cream.
const int32_t* PinkTable() {
    static const std::vector<int32_t> table = DrawTable(
        255,
        {{0, 210}, {32, 212}, {64, 216}, {96, 220}, {128, 225}, {160, 229}, {192, 233}, {224, 237}, {255, 239}},
        {{0, 80}, {32, 94}, {64, 113}, {96, 136}, {128, 161}, {160, 186}, {192, 209}, {224, 228}, {255, 241}},
        {{0, 140}, {32, 146}, {64, 156}, {96, 166}, {128, 178}, {160, 190}, {192, 201}, {224, 210}, {255, 216}});
    return table.data();
}

}  // namespace grade
