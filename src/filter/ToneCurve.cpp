// Tone curves from control points.
#include "filter/ToneCurve.h"

void BuildToneCurve(int n, const uint8_t* points, uint8_t* table) {
    (void)n;
    (void)points;
    (void)table;
}
