/*
 * Builds two complete looks by handing each stage the picture the previous one returned; a stage
 * given the same picture twice blends it with itself.
 */
#include "FilmFxModels.h"

#include <algorithm>

#include "StageModels.h"

Picture AestheticismChainModel(const Picture& src, const Picture& curveImage) {
    const float navy[4] = {0.024f, 0.071f, 0.196f, 1.0f};
    const Picture tinted = ExcludeColor(src, navy, 0.8f);
    const Picture curved = CurveLookup(tinted, curveImage);
    return ScreenBlend(curved, curved, 0.4f);
}

Picture FilmChainModel(const Picture& src, const Picture& rampImage, const Picture& curveImage, bool grey) {
    const Picture adjusted = ColourAdjustModel(src, 0.9f, 1.0f, 0.025f);
    const Picture lit = SoftLightBlend(adjusted, adjusted, 1.0f);
    const Picture ramped = ToneLookup(lit, rampImage);
    const Picture curved = CurveLookup(ramped, curveImage);
    // Grey comes last, so the curve image still works on the separate channels.
    return grey ? GreyBT601(curved) : curved;
}
