/*
 * Holds the curve control points as constants and works out the 256-entry tables from short knot
 * lists. The two grey ramps use straight runs, while the print tables use a monotone cubic from
 * the map-look code. All of them are filled together by the Tables constructor the first time an
 * accessor is called, and later calls hand out pointers into that one object. TimePosition is
 * separate arithmetic that turns an input level into an index for the time tables.
 */
#include "filters/effect/FilmTables.h"

#include <vector>

#include "filters/maplook/MapTables.h"

namespace filmfx {

namespace {


const uint8_t kAesMaster[] = {23, 33, 53, 74, 81, 106, 107, 129, 153, 168, 172, 185, 208, 216, 235, 238};
// Each point lies above the diagonal, so red is raised throughout, most strongly from the shadows
// to the middle (106 goes to 130).
const uint8_t kAesRed[] = {4,   9,   10,  23,  15,  31,  24,  44,  31,  51,  45,  61,  60,  78,  84,  107,
                           106, 130, 127, 149, 142, 161, 151, 167, 170, 183, 196, 204, 229, 232};
// Blue crosses the diagonal at 63: darker points are lowered and brighter ones raised.
const uint8_t kAesBlue[] = {24,  20,  34,  29,  50,  46,  63,  63,  75,  80,  91,  102, 114,
                            127, 140, 155, 169, 184, 182, 196, 207, 217, 215, 225, 242, 246};

const uint8_t kFilmMasterPoints[] = {21,  21,  47,  48,  70,  74,  82,  88,  103, 112, 118,
                                     128, 140, 151, 163, 174, 190, 199, 215, 222, 241, 243};
// Red sags in the middle, by 14 levels at 118 and 133, and meets the diagonal at both end points.
const uint8_t kFilmRedPoints[] = {15,  15,  33,  34,  40,  38,  64,  58,  97,  84,  118, 104,
                                  133, 119, 164, 153, 185, 176, 211, 207, 226, 224, 237, 237};
// Blue is raised below 132 and lowered above it, by up to 10 levels each way (75 goes to 85, 183
// to 173).
const uint8_t kFilmBluePoints[] = {8,   9,   17,  21,  23,  27,  40,  47,  60,  69,  75,
                                   85,  94,  102, 121, 123, 132, 132, 150, 148, 171, 164,
                                   183, 173, 203, 194, 212, 206, 235, 233, 245, 244};

struct Knot {
    int x;
    int y;
};

// Straight runs between the knots, rounded to the nearest level.  Where a run
// rises by at most one level per index (the ramps' runs all do), the table
// steps by 0 or 1.
void LinearRuns(const Knot* knots, int count, uint8_t table[256]) {
    for (int k = 0; k + 1 < count; ++k) {
        const Knot a = knots[k];
        const Knot b = knots[k + 1];
        // Neighbouring knots need increasing x, since equal positions would make the divisor below
        // zero.
        const int span = b.x - a.x;
        for (int i = a.x; i <= b.x; ++i) {
            // Adding span before dividing by 2 x span rounds to the nearest level, provided the
            // run does not fall, because integer division truncates toward zero. Between (6, 39)
            // and (16, 40), index 10 gives 18 / 20 = 0 and stays at 39, while index 11 gives 20 /
            // 20 = 1 and becomes 40.
            table[i] = static_cast<uint8_t>(a.y + (2 * (b.y - a.y) * (i - a.x) + span) / (2 * span));
        }
    }
}

// A monotone cubic through the knots (values between them are ours; each
// knot is met exactly).
void Smooth(std::vector<maplook::CurveKnot> knots, uint8_t table[256]) { maplook::InterpolateCurve(knots, table); }

struct Tables {
    uint8_t filmRamp[256];
    uint8_t bwRamp[256];
    uint8_t time[3][256];
    uint8_t blues[3][256];

    Tables() {
        // The knots must start at 0 and end at 255, because LinearRuns writes nothing outside
        // them.
        const Knot film[] = {{0, 38},    {5, 38},    {6, 39},    {16, 40},   {32, 48},   {64, 72},   {96, 101},
                             {128, 132}, {160, 163}, {192, 194}, {224, 226}, {240, 242}, {253, 255}, {255, 255}};
        LinearRuns(film, static_cast<int>(sizeof(film) / sizeof(film[0])), filmRamp);
        const Knot bw[] = {{0, 81},    {11, 81},   {12, 82},   {32, 85},   {64, 100},  {96, 122},  {128, 147},
                           {160, 175}, {192, 205}, {224, 235}, {240, 250}, {245, 255}, {255, 255}};
        LinearRuns(bw, static_cast<int>(sizeof(bw) / sizeof(bw[0])), bwRamp);

        // Print tables: the listed positions plus those the stretched index
        // reads for the levels 32, 64, ..., 224 (36, 72, 108, 145, 181, 217,
        // 227, 254), position 226 (just below level 200's 227), and one knot
        // just short of each channel's top run.
        Smooth({{0, 2},     {32, 17},   {36, 20},   {64, 48},   {72, 59},   {96, 96},
                {108, 117}, {128, 157}, {145, 173}, {160, 185}, {181, 206}, {192, 216},
                {217, 231}, {224, 236}, {226, 236}, {227, 238}, {253, 254}, {254, 255}, {255, 255}},
               time[0]);
        Smooth({{0, 5},     {32, 29},   {36, 32},   {64, 56},   {72, 66},   {96, 91},
                {108, 104}, {128, 129}, {145, 151}, {160, 162}, {181, 178}, {192, 185},
                {217, 206}, {224, 213}, {226, 213}, {227, 214}, {252, 235}, {253, 236}, {255, 236}},
               time[1]);
        // Blue runs only from 78 to 193, so black turns bluish and white, with green ending at
        // 236, turns yellow.
        Smooth({{0, 78},    {32, 97},   {36, 99},   {64, 115},  {72, 119},  {96, 133},
                {108, 141}, {128, 151}, {145, 157}, {160, 161}, {181, 169}, {192, 173},
                {217, 181}, {224, 184}, {226, 184}, {227, 185}, {251, 192}, {252, 193}, {255, 193}},
               time[2]);

        // At each listed level up to 192 red is lowest and blue highest; at 96 they are 104 and
        // 169. The gap closes toward white, where all three reach 255.
        Smooth({{0, 1}, {32, 14}, {64, 45}, {96, 104}, {128, 170}, {160, 202}, {192, 229}, {223, 253},
                {224, 255}, {255, 255}},
               blues[0]);
        Smooth({{0, 4}, {32, 32}, {64, 73}, {96, 136}, {128, 183}, {160, 212}, {192, 235}, {223, 254},
                {224, 255}, {255, 255}},
               blues[1]);
        Smooth({{0, 20}, {32, 60}, {64, 109}, {96, 169}, {128, 201}, {160, 222}, {192, 239}, {223, 254},
                {224, 254}, {225, 255}, {255, 255}},
               blues[2]);
    }
};

// The local static is built once, on the first call, even if several threads arrive together, and
// stays in place until the program ends. Pointers into it can therefore be kept and must not be
// freed.
const Tables& AllTables() {
    static const Tables tables;
    return tables;
}

// Out-of-range channels go to the nearest valid one, so -1 reads red and 7 reads blue.
int Channel(int channel) { return channel < 0 ? 0 : (channel > 2 ? 2 : channel); }

}  // namespace

// The count is in points, half the number of bytes in the array, and must be updated along with
// it.
const ToneCurvePoints kAestheticismMaster = {8, kAesMaster};
const ToneCurvePoints kAestheticismRed = {15, kAesRed};
const ToneCurvePoints kAestheticismBlue = {13, kAesBlue};
const ToneCurvePoints kFilmMaster = {11, kFilmMasterPoints};
const ToneCurvePoints kFilmRed = {12, kFilmRedPoints};
const ToneCurvePoints kFilmBlue = {16, kFilmBluePoints};

const uint8_t* FilmRamp() { return AllTables().filmRamp; }
const uint8_t* BWFilmRamp() { return AllTables().bwRamp; }
const uint8_t* TimeTable(int channel) { return AllTables().time[Channel(channel)]; }
const uint8_t* BluesTable(int channel) { return AllTables().blues[Channel(channel)]; }

int TimePosition(int level) {
    // The product stays in single precision: 200 x 1.135f is exactly 227.
    const float product = static_cast<float>(level) * 1.135f;
    // The cast drops the fraction: level 100 gives 113.5 and so 113. A negative level would give a
    // negative index, so callers must start at 0.
    const int position = static_cast<int>(product);
    // The cap first matters at level 226, whose product truncates to 256; level 255 would reach
    // 289, well past the table.
    return position >= 255 ? 255 : position;
}

}  // namespace filmfx
