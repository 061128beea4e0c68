// The vignette maps of the fleeting-time and lomo looks, drawn by code.  Both
// are 256 x 256, 8-bit RGBA, alpha 255, round about the middle:
//
//   vignette1  soft glow (FleetingTimeFilter): soft-lit over the picture,
//              then multiplied in.  About 0.86 in the middle (soft light
//              brightens the middle, the multiply keeps it near its level),
//              falling gently to about 0.62 in the corners, with a hint of
//              warmth (red a little above blue).
//   vignette2  lomo vignette (LomoFilter): multiplied in.  White in the
//              middle, falling steeply to about 0.15 in the corners.
#ifndef OLPO_LOOKS_TONE_FX_DRAWINGS_H
#define OLPO_LOOKS_TONE_FX_DRAWINGS_H

#include "MapDrawings.h"

namespace looks {

MapImage DrawGlowVignette();  // vignette1
MapImage DrawLomoVignette();  // vignette2

}  // namespace looks

#endif  // OLPO_LOOKS_TONE_FX_DRAWINGS_H
