// Tone curves from control points.
//
// The curve through the points is a chain of cubic Bezier segments in the
// output value; each inner control value follows the slope of the line
// between the point's two neighbours, and doubled end points shape the ends.
// Every step is single precision as written below, except the sums marked
// as double, so the tables come out the same bit for bit on every build.
#include "filter/ToneCurve.h"

#include <cstddef>
#include <new>
#include <vector>

const uint8_t kNeutralCurvePoints[7 * 2] = {22, 22, 45, 45, 84, 84, 104, 104, 120, 120, 168, 168, 216, 216};

namespace {

struct CurvePoint {
    int x;
    int y;
};

const float kUnit = 1.0f / 255.0f;        // the float nearest 1/255
const float kThird = 1.0f / 765.0f;       // the float nearest 1/765
const float kTwoThirds = 2.0f / 765.0f;   // the float nearest 2/765

// base + step / 3, the product and the sum in double, rounded to float.
inline float AddThird(float base, float step) {
    return static_cast<float>(static_cast<double>(base) + static_cast<double>(step) * (1.0 / 3.0));
}

// base + (other - base) / 2: the difference in float, the product and the
// sum in double, rounded to float.
inline float HalfWay(float base, float other) {
    const float difference = other - base;
    return static_cast<float>(static_cast<double>(base) + static_cast<double>(difference) * 0.5);
}

// v x 255 truncated toward zero and kept within 0..255.  The bounds are
// checked before the conversion, so no value outside the int range (nor a
// NaN) is ever converted.
inline uint8_t ToLevel(float v) {
    const float w = v * 255.0f;
    if (w >= 255.0f) {
        return 255;
    }
    if (w > 0.0f) {
        return static_cast<uint8_t>(static_cast<int>(w));
    }
    return 0;
}

void FillSegment(const CurvePoint& p0, const CurvePoint& p1, const CurvePoint& p2, const CurvePoint& p3,
                 uint8_t* table) {
    const int dx = p2.x - p1.x;
    // A falling segment covers no entries.  Two points at the same x span
    // nothing either: the segment would divide by its zero width.
    if (dx <= 0) {
        return;
    }
    const float y1n = static_cast<float>(p1.y) * kUnit;
    const float y2n = static_cast<float>(p2.y) * kUnit;
    const float dxn = static_cast<float>(dx) * kUnit;

    const bool openStart = p0.x != p1.x;
    const bool openEnd = p2.x != p3.x;
    float c1 = 0.0f;
    float c2 = 0.0f;
    if (openStart) {
        const float slope = (static_cast<float>(p2.y - p0.y) * kUnit) / (static_cast<float>(p2.x - p0.x) * kUnit);
        c1 = AddThird(y1n, slope * dxn);
    }
    if (openEnd) {
        const float slope = (static_cast<float>(p1.y - p3.y) * kUnit) / (static_cast<float>(p3.x - p1.x) * kUnit);
        c2 = AddThird(y2n, slope * dxn);
    }
    if (!openStart && openEnd) {
        c1 = HalfWay(y1n, c2);
    } else if (openStart && !openEnd) {
        c2 = HalfWay(y2n, c1);
    } else if (!openStart && !openEnd) {
        const float rise = static_cast<float>(p2.y - p1.y);
        c1 = rise * kThird + y1n;
        c2 = rise * kTwoThirds + y1n;
    }

    const float inv = 1.0f / static_cast<float>(dx);
    const float c1x3 = 3.0f * c1;
    const float c2x3 = 3.0f * c2;
    uint8_t* entry = table + p1.x;
    for (int j = 0; j <= dx; ++j) {
        const float t = static_cast<float>(j) * inv;
        const float u = 1.0f - t;
        const float a = u * y1n + c1x3 * t;
        const float b = c2x3 * u + t * y2n;
        const float v = (u * u) * a + (t * t) * b;
        entry[j] = ToLevel(v);
    }
}

}  // namespace

void BuildToneCurve(int n, const uint8_t* points, uint8_t* table) {
    if (n <= 0 || points == nullptr || table == nullptr) {
        return;
    }
    std::vector<CurvePoint> list;
    try {
        list.reserve(static_cast<size_t>(n) + 4);
    } catch (const std::bad_alloc&) {
        return;
    }
    const CurvePoint first{points[0], points[1]};
    const CurvePoint last{points[2 * (n - 1)], points[2 * (n - 1) + 1]};
    if (first.x != 0) {
        list.push_back(CurvePoint{0, 0});
    }
    for (int i = 0; i < n; ++i) {
        list.push_back(CurvePoint{points[2 * i], points[2 * i + 1]});
    }
    if (last.x != 255) {
        list.push_back(CurvePoint{255, 255});
    }
    const CurvePoint front = list.front();
    const CurvePoint back = list.back();
    list.insert(list.begin(), front);
    list.push_back(back);

    // Segments in order: at an inner point the later segment's value stays.
    const size_t m = list.size();
    for (size_t i = 0; i + 3 < m; ++i) {
        FillSegment(list[i], list[i + 1], list[i + 2], list[i + 3], table);
    }
}
