// Tone curves from control points.
#ifndef OLPO_FILTER_TONE_CURVE_H
#define OLPO_FILTER_TONE_CURVE_H

#include <cstddef>
#include <cstdint>

// The control points of one tone curve as BuildToneCurve takes them: count
// (x, y) byte pairs.
struct ToneCurvePoints {
    constexpr ToneCurvePoints(int n, const uint8_t* pairs) : count(n), points(pairs) {}
    // Every pair of the array.
    template <std::size_t N>
    constexpr ToneCurvePoints(const uint8_t (&pairs)[N]) : count(static_cast<int>(N / 2)), points(pairs) {}

    int count;
    const uint8_t* points;
};

// The neutral channel curve: seven points on the diagonal, (22, 22) to
// (216, 216); a channel given it keeps its levels.
extern const uint8_t kNeutralCurvePoints[7 * 2];

// points: n pairs x0, y0, x1, y1, ... with increasing x; writes the entries of
// table (256 bytes) that the curve covers.  n = 0 writes nothing.
void BuildToneCurve(int n, const uint8_t* points, uint8_t* table);

#endif  // OLPO_FILTER_TONE_CURVE_H
