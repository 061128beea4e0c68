/*
 * Builds and runs a three-pass film look: input conversion, a film pass driven by uniforms, and a
 * lookup through one composed curve image. The constructor prepares the programs and the image,
 * BuildPasses binds them, and RenderPasses runs the passes by number, so all three must keep the
 * same pass order. Each pass draws into the renderer's output texture, and the next one picks the
 * picture up from there.
 */
#include "filters/beauty/HBFilmFilter.h"

#include "filter/ToneCurve.h"

const uint8_t HBFilmFilter::kMasterPoints[] = {107, 114, 154, 165, 215, 217};
// Red dips in the shadows (52 goes to 32) and rises near the top (205 goes to 211).
const uint8_t HBFilmFilter::kRedPoints[] = {20, 8, 52, 32, 80, 62, 133, 132, 205, 211};
const uint8_t HBFilmFilter::kGreenPoints[] = {39, 41, 88, 78, 128, 128, 190, 190};
const uint8_t HBFilmFilter::kBluePoints[] = {32, 36, 82, 92, 128, 140, 158, 168, 204, 210};

HBFilmFilter::HBFilmFilter(GLESBase* renderer)
    : BaseCurveFilter(renderer, kMsgCreateProgramIsFailed),
      m_pCurveImage(nullptr),
      m_pFragSource{nullptr, nullptr, nullptr},
      m_fSoftLightOpacity(0.0f),
      m_fScreenOpacity(0.0f),
      m_nColorType{0, 0},
      m_fCMYKAdjust{0.0f, 0.0f, 0.0f, 0.0f},
      m_fSaturation(0.0f),
      m_fContrast(0.0f),
      m_fBrightness(0.0f),
      m_nColorTypeCount(0),
      m_nCMYKAdjustCount(0) {
    AddPrograms(m_pFragSource, {Shader01, Shader44, Shader18});
    m_pCurveImage = ComposeCurveImage(kMasterPoints, kRedPoints, kGreenPoints, kBluePoints);
}

void HBFilmFilter::BuildPasses(std::vector<ProgramRecord>& passes) {
    AddInputPass(passes);

    PassBuilder film = AddPass(passes);
    film.Previous("TextureSrc");
    m_fSoftLightOpacity = 0.6f;
    film.Float("fSoftLightOpacity", &m_fSoftLightOpacity);
    m_fScreenOpacity = 0.2f;
    film.Float("fScreenOpacity", &m_fScreenOpacity);
    m_fSaturation = 0.8f;
    m_fContrast = 1.0f;
    m_fBrightness = 0.0f;
    film.ColourAdjust(&m_fSaturation, &m_fContrast, &m_fBrightness);
    m_nColorType[0] = 1;  // reds
    m_nColorType[1] = 5;  // blues
    m_nColorTypeCount = 2;
    film.IntArray("nColorType", m_nColorType, &m_nColorTypeCount);
    m_fCMYKAdjust[0] = 0.0f;
    m_fCMYKAdjust[1] = 0.0f;
    m_fCMYKAdjust[2] = 0.0f;
    // Black is the one component that changes, and this single set of four serves both colour
    // ranges chosen above.
    m_fCMYKAdjust[3] = -0.7f;
    m_nCMYKAdjustCount = 4;
    film.FloatArray("fCMYKAdjust", m_fCMYKAdjust, &m_nCMYKAdjustCount);

    AddPass(passes).Previous("TextureSrc").Image("TextureLayer", m_pCurveImage);
}

void HBFilmFilter::RenderPasses(const void* frame, void* output, const FrameInfo* /*info*/) {
    // Slot 1 of pass 2 is TextureLayer, because TextureSrc was bound first and took slot 0.
    GLuint* curve[1] = {m_pRender->GetBindingSlot(2, 1)};
    m_pRender->Render(0, frame, nullptr, kSourcePicture, kTargetOutput, nullptr);
    m_pRender->Render(1, nullptr, nullptr, kSourcePicture, kTargetOutput, nullptr);
    m_pRender->Render(2, nullptr, output, kSourcePicture, kTargetOutput, curve);
}

IFilter* CreateHBFilmFilter(GLESBase* renderer) { return new HBFilmFilter(renderer); }
