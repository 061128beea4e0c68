// Tone curves from control points.
#ifndef OLPO_FILTER_TONE_CURVE_H
#define OLPO_FILTER_TONE_CURVE_H

#include <cstdint>

// points: n pairs x0, y0, x1, y1, ... with increasing x; writes the entries of
// table (256 bytes) that the curve covers.  n = 0 writes nothing.
void BuildToneCurve(int n, const uint8_t* points, uint8_t* table);

#endif  // OLPO_FILTER_TONE_CURVE_H
