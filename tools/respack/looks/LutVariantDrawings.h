// The layer image of the lightly elegant look, drawn by code:
//
//   filter/f14-1  soft centre glow (512 x 512, 8-bit RGBA, alpha 255): a
//                 soft-light amount, 0.5 being neutral; a warm-white glow of
//                 about 0.8 in the middle that fades smoothly to 0.5 before
//                 the rim, where the picture is left as it is.
#ifndef OLPO_LOOKS_LUT_VARIANT_DRAWINGS_H
#define OLPO_LOOKS_LUT_VARIANT_DRAWINGS_H

#include "MapDrawings.h"

namespace looks {

constexpr int kGlowLayerSize = 512;

MapImage DrawGlowLayer();

}  // namespace looks

#endif  // OLPO_LOOKS_LUT_VARIANT_DRAWINGS_H
