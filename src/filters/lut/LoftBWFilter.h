// Loft black and white (filter id 87): bright, punchy, high-key grey.  The
// grey picture goes through one S-shaped curve, the same in R, G and B: the
// deep shadows are pressed down, the rest is lifted well above its level.
#ifndef OLPO_FILTERS_LUT_LOFT_BW_FILTER_H
#define OLPO_FILTERS_LUT_LOFT_BW_FILTER_H

#include <cstdint>

#include "filter/FilterCreators.h"
#include "filters/beauty/GreyCurveLook.h"

// The curve: 256 entries of four int32 (A, R, G, B), R = G = B.  It never
// falls, lies below the identity up to 60, meets it at 62 to 64 and lies
// above it from 69 to 254.
const int32_t* LoftBWCurveTable();

class LoftBWFilter final : public GreyCurveLook {
public:
    static constexpr int kFilterId = 87;
    explicit LoftBWFilter(GLESBase* renderer) : GreyCurveLook(renderer, LoftBWCurveTable()) {}
};

#endif  // OLPO_FILTERS_LUT_LOFT_BW_FILTER_H
