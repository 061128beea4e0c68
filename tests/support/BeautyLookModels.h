// CPU models of the modern, freshness and portrait looks' own steps
// (shaders/Shader46, Shader47 and the portrait map look, Shader32), in the
// conventions of StageModels.h: bytes read as b / 255, results stored as
// round(clamp(v) * 255), alpha 255, pictures sampled bilinearly with
// mirrored repeat at the output pixel's texture coordinate.
#ifndef OLPO_TESTS_BEAUTY_LOOK_MODELS_H
#define OLPO_TESTS_BEAUTY_LOOK_MODELS_H

#include <cstdint>

#include "MapDrawings.h"
#include "TestSupport.h"


// Shader46: each channel through its channel of row 0 of a 256-wide curve
// image at the entry round(v * 255), then saturation 0.85 about the BT.601
// luma.
Picture BeautyLookModernCurve(const Picture& src, const Picture& curve);

// Shader47: the layer sampled at |origin - coordinate|, times
// 1 - 0.4 luma(src), plus half of what each channel of src lacks of the
// luma (max(luma - channel, 0) / 2).
Picture BeautyLookFreshnessLayer(const Picture& src, const Picture& layer, float originX, float originY);

// Shader32 (the map look PortraitFilter shares with SierraFilter): each
// channel through row 0 of the table at its own level, then soft light read
// from softLightMap at (curve level, amount), amount being the red of
// lightMap at the pixel; then saturation 0.8 about the BT.601 luma.  The
// maps are sampled bilinearly (nearest: at the texel the coordinate falls
// in, as the renderer's output texture is read) with texel-centre
// coordinates, as GL does.
Picture BeautyLookPortraitMapLook(const Picture& src, const Picture& lightMap, const Picture& softLightMap,
                                  const Picture& table, bool nearest = false);

#endif  // OLPO_TESTS_BEAUTY_LOOK_MODELS_H
