// The map images of the modern and freshness looks, drawn by code.  Each is
// 8-bit RGBA with alpha 255, 256 x 256.
//
//   vignette3  modern vignette: a multiplier, 1 over the middle of the
//              picture, falling along an oval to a dark slate blue (about
//              0.28, 0.31, 0.38) in the corners.
//   f9         freshness wash: a pale mint-cyan tint, stronger at the
//              bottom, with a soft warm-white light leak from the top left
//              corner; screened over the picture, so its darkness is the
//              strength of the wash.
#ifndef OLPO_LOOKS_BEAUTY_DRAWINGS_H
#define OLPO_LOOKS_BEAUTY_DRAWINGS_H

#include "MapDrawings.h"

namespace looks {

MapImage DrawModernVignette();  // vignette3.png
MapImage DrawFreshnessWash();   // f9.png

}  // namespace looks

#endif  // OLPO_LOOKS_BEAUTY_DRAWINGS_H
