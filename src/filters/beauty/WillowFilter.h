// Willow (filter id 52): soft, silvery black and white with a split tone.
// Grey through a curve that lifts the blacks, lowers the whites, keeps the
// shadows slightly blue and warms the highlights.
#ifndef OLPO_FILTERS_BEAUTY_WILLOW_FILTER_H
#define OLPO_FILTERS_BEAUTY_WILLOW_FILTER_H

#include <cstdint>

#include "filter/FilterCreators.h"
#include "filters/beauty/GreyCurveLook.h"

// The curve: 256 entries of four int32 (A, R, G, B).  The curves rise as a
// whole but fall by a level or two at a few steps (green 186 at 127, 185 at
// 128); blue lies above red up to index 87 and red above blue from 88 on.
const int32_t* WillowCurveTable();

class WillowFilter final : public GreyCurveLook {
public:
    static constexpr int kFilterId = 52;
    explicit WillowFilter(GLESBase* renderer) : GreyCurveLook(renderer, WillowCurveTable()) {}
};

#endif  // OLPO_FILTERS_BEAUTY_WILLOW_FILTER_H
