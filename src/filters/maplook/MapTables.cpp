#include "filters/maplook/MapTables.h"

#include <cmath>
#include <cstddef>

namespace maplook {

const int kCurveKnotIndices[9] = {0, 32, 64, 96, 128, 160, 192, 224, 255};

std::vector<CurveKnot> KnotsAtNine(const int (&values)[9]) {
    std::vector<CurveKnot> knots;
    knots.reserve(9);
    for (int k = 0; k < 9; ++k) {
        knots.push_back({kCurveKnotIndices[k], values[k]});
    }
    return knots;
}

namespace {

double Sign(double v) { return v > 0.0 ? 1.0 : (v < 0.0 ? -1.0 : 0.0); }

// End tangent of a monotone cubic: the three-point estimate, kept from
// overshooting the end interval.
double EndTangent(double h0, double h1, double d0, double d1) {
    const double m = ((2.0 * h0 + h1) * d0 - h0 * d1) / (h0 + h1);
    if (Sign(m) != Sign(d0)) {
        return 0.0;
    }
    if (Sign(d0) != Sign(d1) && std::fabs(m) > 3.0 * std::fabs(d0)) {
        return 3.0 * d0;
    }
    return m;
}

uint8_t ToEntry(double v) {
    const double r = std::floor(v + 0.5);
    return static_cast<uint8_t>(r < 0.0 ? 0.0 : (r > 255.0 ? 255.0 : r));
}

}  // namespace

void InterpolateCurve(const std::vector<CurveKnot>& knots, uint8_t curve[256]) {
    const size_t n = knots.size();
    if (n == 0) {
        return;
    }
    if (n == 1) {
        for (int i = 0; i < 256; ++i) {
            curve[i] = ToEntry(knots[0].y);
        }
        return;
    }
    std::vector<double> h(n - 1), d(n - 1), m(n, 0.0);
    for (size_t k = 0; k + 1 < n; ++k) {
        h[k] = knots[k + 1].x - knots[k].x;
        d[k] = (knots[k + 1].y - knots[k].y) / h[k];
    }
    if (n == 2) {
        m[0] = m[1] = d[0];
    } else {
        for (size_t k = 1; k + 1 < n; ++k) {
            if (d[k - 1] * d[k] <= 0.0) {
                m[k] = 0.0;  // a local extremum or a flat step: keep it flat
            } else {
                const double w1 = 2.0 * h[k] + h[k - 1];
                const double w2 = h[k] + 2.0 * h[k - 1];
                m[k] = (w1 + w2) / (w1 / d[k - 1] + w2 / d[k]);
            }
        }
        m[0] = EndTangent(h[0], h[1], d[0], d[1]);
        m[n - 1] = EndTangent(h[n - 2], h[n - 3], d[n - 2], d[n - 3]);
    }
    size_t k = 0;
    for (int x = 0; x < 256; ++x) {
        if (x <= knots[0].x) {
            curve[x] = ToEntry(knots[0].y);
            continue;
        }
        if (x >= knots[n - 1].x) {
            curve[x] = ToEntry(knots[n - 1].y);
            continue;
        }
        while (x > knots[k + 1].x) {
            ++k;
        }
        const double t = (x - knots[k].x) / h[k];
        const double t2 = t * t;
        const double t3 = t2 * t;
        const double v = (2.0 * t3 - 3.0 * t2 + 1.0) * knots[k].y + (t3 - 2.0 * t2 + t) * h[k] * m[k] +
                         (-2.0 * t3 + 3.0 * t2) * knots[k + 1].y + (t3 - t2) * h[k] * m[k + 1];
        curve[x] = ToEntry(v);
    }
}

std::vector<int32_t> OneRowTable(const uint8_t* red, const uint8_t* green, const uint8_t* blue) {
    std::vector<int32_t> table(256 * 4);
    for (int i = 0; i < 256; ++i) {
        int32_t* q = &table[static_cast<size_t>(i) * 4];
        q[0] = 255;
        q[1] = red[i];
        q[2] = green[i];
        q[3] = blue[i];
    }
    return table;
}

std::vector<int32_t> ThreeRowTable(const uint8_t* red, const uint8_t* green, const uint8_t* blue) {
    std::vector<int32_t> table(3 * 256 * 4);
    const uint8_t* curves[3] = {red, green, blue};
    for (int row = 0; row < 3; ++row) {
        for (int i = 0; i < 256; ++i) {
            int32_t* q = &table[(static_cast<size_t>(row) * 256 + i) * 4];
            q[0] = 255;
            for (int c = 0; c < 3; ++c) {
                q[1 + c] = c == row ? curves[c][i] : curves[c][0];
            }
        }
    }
    return table;
}

namespace {

struct Curves {
    uint8_t r[256], g[256], b[256];
};

Curves FromKnots(const std::vector<CurveKnot>& r, const std::vector<CurveKnot>& g,
                 const std::vector<CurveKnot>& b) {
    Curves c;
    InterpolateCurve(r, c.r);
    InterpolateCurve(g, c.g);
    InterpolateCurve(b, c.b);
    return c;
}

Curves FromNine(const int (&r)[9], const int (&g)[9], const int (&b)[9]) {
    return FromKnots(KnotsAtNine(r), KnotsAtNine(g), KnotsAtNine(b));
}

std::vector<int32_t> OneRow(const int (&r)[9], const int (&g)[9], const int (&b)[9]) {
    const Curves c = FromNine(r, g, b);
    return OneRowTable(c.r, c.g, c.b);
}

std::vector<int32_t> ThreeRows(const int (&r)[9], const int (&g)[9], const int (&b)[9]) {
    const Curves c = FromNine(r, g, b);
    return ThreeRowTable(c.r, c.g, c.b);
}

}  // namespace

// ------------------------------------------------------------------ LOFI group

// A strong S-curve on every channel: deep shadows, bright highlights.
const int32_t* LOFITable() {
    static const int kS[9] = {0, 13, 39, 77, 128, 178, 216, 242, 255};
    static const std::vector<int32_t> table = ThreeRows(kS, kS, kS);
    return table.data();
}

// Contrasty red and green, blue lifted in the shadows and held down in the
// highlights: the cross-processed cast (cyan-blue shadows, yellow highlights).
const int32_t* XproIITable() {
    static const int kRG[9] = {0, 19, 49, 87, 131, 173, 211, 239, 255};
    static const int kB[9] = {28, 53, 78, 104, 129, 153, 179, 204, 228};
    static const std::vector<int32_t> table = OneRow(kRG, kRG, kB);
    return table.data();
}

// Raised red and blue floors, soft highlights: a faded warm base.
const int32_t* ValenciaTable() {
    static const int kR[9] = {30, 66, 95, 121, 146, 170, 193, 217, 240};
    static const int kG[9] = {0, 49, 84, 114, 144, 171, 201, 228, 254};
    static const int kB[9] = {28, 59, 87, 113, 139, 162, 187, 210, 233};
    static const std::vector<int32_t> table = ThreeRows(kR, kG, kB);
    return table.data();
}

// Brightened mids with lifted green and blue floors: a washed, airy base.
const int32_t* WaldenTable() {
    static const int kR[9] = {11, 36, 83, 140, 185, 216, 236, 248, 253};
    static const int kG[9] = {39, 70, 109, 152, 182, 206, 225, 238, 246};
    static const int kB[9] = {90, 111, 137, 158, 176, 190, 203, 216, 226};
    static const std::vector<int32_t> table = ThreeRows(kR, kG, kB);
    return table.data();
}

// Flat, lifted shadows and clipped soft highlights: a milky pastel range.
const int32_t* ChildhoodTable() {
    static const int kR[9] = {81, 81, 96, 130, 164, 196, 225, 225, 225};
    static const int kG[9] = {57, 57, 61, 94, 126, 157, 190, 223, 254};
    static const int kB[9] = {64, 64, 64, 102, 139, 176, 212, 212, 212};
    static const std::vector<int32_t> table = OneRow(kR, kG, kB);
    return table.data();
}

// ------------------------------------------------------------- Daintily group

const int32_t* DaintilyTable() {
    static const int kR[9] = {22, 60, 104, 144, 168, 184, 199, 220, 254};
    static const int kG[9] = {22, 50, 86, 128, 160, 181, 201, 227, 254};
    static const int kB[9] = {32, 57, 83, 114, 141, 164, 186, 210, 254};
    static const std::vector<int32_t> table = ThreeRows(kR, kG, kB);
    return table.data();
}

const int32_t* SierraTable() {
    // Control values at every 16th index, plus four knots of our own on each
    // of red and blue where the two curves meet (106 to 111), so that they
    // cross exactly there.
    static const std::vector<CurveKnot> kR = {
        {0, 10}, {16, 25}, {32, 39}, {48, 54}, {64, 69}, {80, 83}, {96, 98},
        {106, 107}, {107, 108}, {110, 111}, {111, 112}, {112, 113}, {128, 128},
        {144, 142}, {160, 157}, {176, 172}, {192, 188}, {208, 203}, {224, 218},
        {240, 234}, {255, 248}};
    static const std::vector<CurveKnot> kG = {
        {0, 12}, {16, 26}, {32, 40}, {48, 54}, {64, 68}, {80, 82}, {96, 96},
        {112, 110}, {128, 123}, {144, 136}, {160, 150}, {176, 164}, {192, 178},
        {208, 192}, {224, 206}, {240, 220}, {255, 233}};
    static const std::vector<CurveKnot> kB = {
        {0, 27}, {16, 39}, {32, 51}, {48, 64}, {64, 76}, {80, 88}, {96, 100},
        {106, 108}, {107, 108}, {110, 111}, {111, 111}, {112, 112}, {128, 124},
        {144, 136}, {160, 148}, {176, 160}, {192, 172}, {208, 184}, {224, 197},
        {240, 209}, {255, 220}};
    static const std::vector<int32_t> table = [] {
        const Curves c = FromKnots(kR, kG, kB);
        return OneRowTable(c.r, c.g, c.b);
    }();
    return table.data();
}

const int32_t* AmaroTable() {
    static const int kR[9] = {27, 52, 83, 125, 161, 184, 202, 224, 254};
    static const int kG[9] = {0, 34, 74, 125, 167, 191, 210, 232, 254};
    static const int kB[9] = {26, 62, 101, 139, 162, 177, 192, 212, 253};
    static const std::vector<int32_t> table = ThreeRows(kR, kG, kB);
    return table.data();
}

// -------------------------------------------------------------------- Toaster

const int32_t* ToasterTable(int which) {
    // Map 2: the warm burn curve (red floor raised, blue shadows crushed).
    static const int kR2[9] = {59, 79, 101, 125, 154, 184, 212, 235, 254};
    static const int kG2[9] = {0, 23, 49, 78, 114, 154, 194, 226, 254};
    static const int kB2[9] = {0, 0, 12, 50, 95, 142, 187, 223, 254};
    // Map 4: the final colour shift (brighter mids, blue floor raised and
    // highlights held back).
    static const int kR4[9] = {0, 41, 82, 123, 164, 186, 209, 232, 254};
    static const int kG4[9] = {1, 42, 81, 121, 161, 184, 208, 231, 254};
    static const int kB4[9] = {60, 84, 108, 132, 154, 169, 185, 201, 216};
    static const std::vector<int32_t> tables[2] = {OneRow(kR2, kG2, kB2), OneRow(kR4, kG4, kB4)};
    return tables[which == 0 ? 0 : 1].data();
}

// ------------------------------------------------------------ Earlybird group

const int32_t* EarlybirdTable(int which) {
    static const int kLinear[9] = {0, 32, 64, 96, 128, 159, 191, 223, 254};
    // Map 0: blue held down to 80 %.
    static const int kB0[9] = {0, 26, 51, 77, 102, 127, 153, 178, 203};
    // Map 1: green and blue held down further (a sepia warmth).
    static const int kG1[9] = {0, 29, 57, 86, 114, 142, 171, 199, 227};
    static const int kB1[9] = {0, 24, 48, 72, 96, 119, 143, 167, 190};
    // Map 3: brightened mids with compressed highlights, on every channel.
    static const int kL3[9] = {0, 45, 90, 134, 179, 197, 217, 236, 254};
    // Map 4: red and blue floors raised (a faded, rosy finish).
    static const int kR4[9] = {29, 57, 86, 114, 142, 170, 198, 227, 254};
    static const int kB4[9] = {17, 47, 77, 107, 137, 165, 195, 225, 254};
    static const std::vector<int32_t> tables[4] = {
        OneRow(kLinear, kLinear, kB0), OneRow(kLinear, kG1, kB1), OneRow(kL3, kL3, kL3),
        OneRow(kR4, kLinear, kB4)};
    return tables[which < 0 ? 0 : (which > 3 ? 3 : which)].data();
}

const int32_t* BrannanTable(int which) {
    // Map 0: hard red contrast, soft green, lifted blue.
    static const int kR0[9] = {0, 11, 29, 59, 103, 155, 216, 255, 255};
    static const int kG0[9] = {0, 28, 60, 99, 142, 181, 214, 237, 254};
    static const int kB0[9] = {28, 52, 77, 101, 126, 150, 174, 199, 222};
    // Map 1: brightened shadows and mids, every channel.
    static const int kL1[9] = {0, 40, 79, 119, 158, 182, 206, 231, 254};
    // Map 2: an even S-curve, every channel.
    static const int kL2[9] = {0, 23, 52, 87, 128, 168, 203, 232, 254};
    // Map 3: strong contrast with crushed blue shadows.
    static const int kR3[9] = {0, 33, 75, 111, 151, 190, 226, 255, 255};
    static const int kG3[9] = {0, 20, 48, 84, 124, 163, 199, 231, 254};
    static const int kB3[9] = {0, 1, 11, 47, 87, 126, 162, 198, 253};
    // Map 4: the final tint, red and blue floors raised.
    static const int kR4[9] = {35, 63, 90, 118, 146, 172, 200, 227, 254};
    static const int kG4[9] = {0, 32, 64, 96, 128, 159, 191, 223, 254};
    static const int kB4[9] = {21, 50, 80, 109, 138, 167, 196, 226, 254};
    static const std::vector<int32_t> tables[5] = {
        OneRow(kR0, kG0, kB0), OneRow(kL1, kL1, kL1), OneRow(kL2, kL2, kL2),
        OneRow(kR3, kG3, kB3), OneRow(kR4, kG4, kB4)};
    return tables[which < 0 ? 0 : (which > 4 ? 4 : which)].data();
}

// ------------------------------------------------------- composed chains

namespace {

// A one-row table read at level v (0..255), linear between its entries.
double ReadLinear(const int32_t* table, int channel, double v) {
    const double f = v < 0.0 ? 0.0 : (v > 255.0 ? 255.0 : v);
    const int i0 = static_cast<int>(std::floor(f));
    const int i1 = i0 < 255 ? i0 + 1 : 255;
    const double t = f - i0;
    return table[i0 * 4 + 1 + channel] * (1.0 - t) + table[i1 * 4 + 1 + channel] * t;
}

// A one-row table of chain(channel, level).
template <typename Chain>
std::vector<int32_t> ChainTable(Chain chain) {
    std::vector<int32_t> table(256 * 4);
    for (int i = 0; i < 256; ++i) {
        table[static_cast<size_t>(i) * 4] = 255;
        for (int ch = 0; ch < 3; ++ch) {
            table[static_cast<size_t>(i) * 4 + 1 + static_cast<size_t>(ch)] = ToEntry(chain(ch, i));
        }
    }
    return table;
}

std::vector<int32_t> Composed(const int32_t* first, const int32_t* second) {
    return ChainTable([=](int ch, int i) { return ReadLinear(second, ch, ReadLinear(first, ch, i)); });
}

}  // namespace

const int32_t* EarlybirdChain(int which) {
    static const std::vector<int32_t> tables[2] = {Composed(EarlybirdTable(0), EarlybirdTable(1)),
                                                   Composed(EarlybirdTable(2), EarlybirdTable(3))};
    return tables[which == 0 ? 0 : 1].data();
}

const int32_t* BrannanChain() {
    static const std::vector<int32_t> table = ChainTable([](int ch, int i) {
        const double lifted = 0.6 * i + 0.4 * ReadLinear(BrannanTable(1), ch, i);
        return ReadLinear(BrannanTable(3), ch, ReadLinear(BrannanTable(2), ch, lifted));
    });
    return table.data();
}

void ApplyCurves(const int32_t* table, uint8_t* pixels, int width, int height, int stride) {
    for (int y = 0; y < height; ++y) {
        uint8_t* px = pixels + static_cast<size_t>(y) * static_cast<size_t>(stride);
        for (int x = 0; x < width; ++x, px += 4) {
            for (int ch = 0; ch < 3; ++ch) {
                px[ch] = static_cast<uint8_t>(table[px[ch] * 4 + 1 + ch]);
            }
        }
    }
}

// ------------------------------------------------------------------ Nashville

// Crushed red shadows rising steeply, soft green highlights and a blue floor
// at 65: pink-magenta shadows, creamy yellow highlights.
const int32_t* NashvilleTable() {
    static const int kR[9] = {0, 13, 26, 111, 157, 194, 226, 242, 255};
    static const int kG[9] = {0, 33, 83, 117, 147, 176, 205, 219, 231};
    static const int kB[9] = {65, 83, 105, 125, 146, 164, 183, 196, 208};
    static const std::vector<int32_t> table = ThreeRows(kR, kG, kB);
    return table.data();
}

}  // namespace maplook
