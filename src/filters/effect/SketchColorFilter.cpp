#include "filters/effect/SketchColorFilter.h"

#include <cstdint>
#include <cstring>

#include "filter/FilterCreators.h"

namespace {

// The wash's saturation and contrast are these exact floats (not the floats
// nearest to 1.181 and 0.4).
constexpr uint32_t kSaturationBits = 0x3f972ac4u;  // 1.18099260
constexpr uint32_t kContrastBits = 0x3ecccccc;     // 0.399999976

float FloatFromBits(uint32_t bits) {
    float value;
    std::memcpy(&value, &bits, sizeof(value));
    return value;
}

}  // namespace

SketchColorFilter::SketchColorFilter(GLESBase* renderer)
    : SketchFilter(renderer, 4),
      m_nRadius(0),
      m_fSaturation(0.0f),
      m_fContrast(0.0f),
      m_fBrightness(0.0f) {
    AddPrograms(m_pFragSrc, {Shader01, Shader05, Shader05, Shader06, Shader07, Shader09, Shader10, Shader11, Shader12,
                             Shader13});
}

void SketchColorFilter::BuildPasses(std::vector<ProgramRecord>& passes) {
    m_fThreshold = 50.0f / 255.0f;
    m_nRadius = 3;
    AddBlurGreyMaximumPasses(passes, &m_nRadius, &m_nRadius, &m_nRadius);

    AddPass(passes).Previous("TextureSrc");

    m_fOpacity = 1.0f;
    AddPass(passes).Previous("TextureSrc").Previous("TextureLayer").Float("fOpacity", &m_fOpacity);

    m_fSaturation = FloatFromBits(kSaturationBits);
    m_fContrast = FloatFromBits(kContrastBits);
    m_fBrightness = 0.0f;
    AddColourAdjustPass(passes, &m_fSaturation, &m_fContrast, &m_fBrightness);

    AddPass(passes).Previous("TextureSrc").Previous("TextureLayer").Float("fOpacity", &m_fOpacity);

    m_nColorType = 7;
    m_fCMYKAdjust[0] = 0.0f;
    m_fCMYKAdjust[1] = 0.0f;
    m_fCMYKAdjust[2] = 0.0f;
    m_fCMYKAdjust[3] = 0.16f;
    m_nColorCount = 4;
    AddPass(passes)
        .Previous("TextureSrc")
        .Int("nColorType", &m_nColorType)
        .FloatArray("fCMYKAdjust", m_fCMYKAdjust, &m_nColorCount);
}

void SketchColorFilter::RenderPasses(const void* frame, void* output, const FrameInfo* /*info*/) {
    GLESBase* r = m_pRender;
    GLuint* t0 = TempTexture(0);
    GLuint* t1 = TempTexture(1);
    GLuint* t2 = TempTexture(2);
    GLuint* t3 = TempTexture(3);
    GLuint* inverted[1] = {t2};
    GLuint* sketch[2] = {t3, t2};
    // The camera planes, blurred along the rows in place and along the
    // columns into t0 (the blurred picture).
    r->Render(0, frame, nullptr, kSourcePicture, kTargetOutput, nullptr);
    r->Render(1, nullptr, nullptr, kSourcePicture, kTargetOutput, nullptr);
    r->Render(2, nullptr, t0, kSourcePicture, kTargetTexture, nullptr);
    // Grey into t1, its maximum into the output texture, inverted into t2.
    r->Render(3, t0, t1, kSourceTexture, kTargetTexture, nullptr);
    r->Render(4, t1, nullptr, kSourceTexture, kTargetOutput, nullptr);
    r->Render(5, nullptr, t2, kSourcePicture, kTargetTexture, nullptr);
    // The sketch: grey dodged by the inverted maximum, into t3.
    r->Render(6, t1, t3, kSourceTexture, kTargetTexture, inverted);
    // The wash from the blurred picture, the sketch over it (in place), the
    // selective colour (in place), read back.
    r->Render(7, t0, nullptr, kSourceTexture, kTargetOutput, nullptr);
    r->Render(8, nullptr, nullptr, kSourcePicture, kTargetOutput, sketch);
    r->Render(9, nullptr, output, kSourcePicture, kTargetOutput, nullptr);
}

IFilter* CreateSketchColorFilter(GLESBase* renderer) { return new SketchColorFilter(renderer); }
