#include "FilmFxModels.h"

#include <algorithm>

#include "StageModels.h"

Picture ColourAdjustModel(const Picture& src, float saturation, float contrast, float brightness) {
    Picture out(src.width, src.height);
    for (size_t i = 0; i < src.rgba.size(); i += 4) {
        float p[3];
        for (int c = 0; c < 3; ++c) {
            p[c] = (src.rgba[i + c] / 255.0f - 0.5f) * contrast + 0.5f + brightness;
        }
        const float l = 0.299f * p[0] + 0.587f * p[1] + 0.114f * p[2];
        for (int c = 0; c < 3; ++c) {
            out.rgba[i + c] = ToByte(l + (p[c] - l) * saturation);
        }
        out.rgba[i + 3] = 255;
    }
    return out;
}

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
    return grey ? GreyBT601(curved) : curved;
}
