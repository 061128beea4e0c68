/*
 * Implements five looks on three pass chains, each ending in or passing through a curve image that
 * its constructor prepares. BuildPasses ties programs, images and uniforms to pass numbers, and
 * RenderPasses uses the same numbers both to draw and to fetch binding slots, so adding or moving
 * a pass means changing both. A temporary texture is used where a pass needs the same picture at
 * two samplers. The shared chains leave the tables or the image to their derived classes.
 */
#include "filters/effect/FilmLooks.h"

#include "filter/FilterCreators.h"
#include "filters/effect/FilmTables.h"

// ------------------------------------------------------------ Aestheticism

AestheticismFilter::AestheticismFilter(GLESBase* renderer)
    : BaseCurveFilter(renderer, kMsgCreateProgramIsFailed, 1),
      m_pCurveImage(nullptr),
      m_pFragSrc{},
      m_fOpacity{},
      m_fColor{},
      m_nColorCount(0) {
    AddPrograms(m_pFragSrc, {Shader01, Shader20, Shader18, Shader02});
    // The neutral points stand in for green, so green is shaped by the master curve alone.
    m_pCurveImage = ComposeCurveImage(filmfx::kAestheticismMaster, filmfx::kAestheticismRed,
                                      kNeutralCurvePoints, filmfx::kAestheticismBlue);
}

void AestheticismFilter::BuildPasses(std::vector<ProgramRecord>& passes) {
    m_fOpacity[0] = 0.8f;
    m_fOpacity[1] = 0.4f;
    // In 8-bit levels this is about (6, 18, 50), a navy.
    m_fColor[0] = 0.024f;
    m_fColor[1] = 0.071f;
    m_fColor[2] = 0.196f;
    m_fColor[3] = 1.0f;
    m_nColorCount = 4;
    AddInputPass(passes);
    AddPass(passes)
        .Previous("TextureSrc")
        .FloatArray("fColor", m_fColor, &m_nColorCount)
        .Float("fOpacity", &m_fOpacity[0]);
    AddPass(passes).Previous("TextureSrc").Image("TextureLayer", m_pCurveImage);
    AddPass(passes).Previous("TextureSrc").Previous("TextureLayer").Float("fOpacity", &m_fOpacity[1]);
}

void AestheticismFilter::RenderPasses(const void* frame, void* output, const FrameInfo* /*info*/) {
    GLuint* t0 = TempTexture(0);
    GLuint* curve = m_pRender->GetBindingSlot(2, 1);
    GLuint* curveList[1] = {curve};
    GLuint* blendList[2] = {t0, curve};
    m_pRender->Render(0, frame, nullptr, kSourcePicture, kTargetOutput, nullptr);
    m_pRender->Render(1, nullptr, nullptr, kSourcePicture, kTargetOutput, nullptr);
    // The result goes to t0 instead of the output texture, so that the last pass can read it at
    // two samplers while drawing into the output texture.
    m_pRender->Render(2, nullptr, t0, kSourcePicture, kTargetTexture, curveList);
    // t0 at both samplers: the curve-mapped picture screened over itself.
    m_pRender->Render(3, t0, output, kSourceTexture, kTargetOutput, blendList);
}

// --------------------------------------------------------------- film chain

FilmChainFilter::FilmChainFilter(GLESBase* renderer, const uint8_t* ramp, bool grey)
    : BaseCurveFilter(renderer, kMsgCreateProgramIsFailed, 1),
      m_pRampImage(nullptr),
      m_pCurveImage(nullptr),
      m_pFragSrc{},
      m_fOpacity(0.0f),
      m_fSaturation(0.0f),
      m_fContrast(0.0f),
      m_fBrightness(0.0f),
      m_bGrey(grey) {
    AddPrograms(m_pFragSrc, {Shader01, Shader11, Shader04, Shader28, Shader18});
    // The same flag decides the sixth program here, the sixth pass in BuildPasses and
    // RenderPasses, and ProgramCount, so these four places must change together.
    if (grey) {
        m_pFragSrc[5] = AddProgram(Shader03);
    }
    // The ramp serves as red, green and blue alike, which keeps each entry neutral: entry 0 is
    // (38, 38, 38) for FilmFilter and (81, 81, 81) for BWFilmFilter.
    m_pRampImage = CurveImage(ramp, ramp, ramp);
    m_pCurveImage = ComposeCurveImage(filmfx::kFilmMaster, filmfx::kFilmRed,
                                      kNeutralCurvePoints, filmfx::kFilmBlue);
}

void FilmChainFilter::BuildPasses(std::vector<ProgramRecord>& passes) {
    m_fOpacity = 1.0f;
    m_fSaturation = 0.9f;
    m_fContrast = 1.0f;
    m_fBrightness = 0.025f;
    AddInputPass(passes);
    AddColourAdjustPass(passes, &m_fSaturation, &m_fContrast, &m_fBrightness);
    // TextureSrc and TextureLayer are both fed from earlier passes; RenderPasses puts t0 in each.
    AddPass(passes).Previous("TextureSrc").Previous("TextureLayer").Float("fOpacity", &m_fOpacity);
    AddPass(passes).Previous("TextureSrc").Image("TextureLayer", m_pRampImage);
    AddPass(passes).Previous("TextureSrc").Image("TextureLayer", m_pCurveImage);
    if (m_bGrey) {
        AddPass(passes).Previous("TextureSrc");
    }
}

void FilmChainFilter::RenderPasses(const void* frame, void* output, const FrameInfo* /*info*/) {
    GLuint* t0 = TempTexture(0);
    // The slots follow the order of BuildPasses: the ramp belongs to pass 3 and the curves to pass
    // 4, each at slot 1 behind TextureSrc.
    GLuint* rampList[1] = {m_pRender->GetBindingSlot(3, 1)};
    GLuint* curveList[1] = {m_pRender->GetBindingSlot(4, 1)};
    GLuint* selfList[1] = {t0};
    m_pRender->Render(0, frame, nullptr, kSourcePicture, kTargetOutput, nullptr);
    m_pRender->Render(1, nullptr, t0, kSourcePicture, kTargetTexture, nullptr);
    // The adjusted picture soft-lit by itself.
    m_pRender->Render(2, t0, nullptr, kSourceTexture, kTargetOutput, selfList);
    m_pRender->Render(3, nullptr, nullptr, kSourcePicture, kTargetOutput, rampList);
    // The caller's output goes to whichever pass is last: this one for the colour look, pass 5 for
    // the grey look.
    m_pRender->Render(4, nullptr, m_bGrey ? nullptr : output, kSourcePicture, kTargetOutput, curveList);
    if (m_bGrey) {
        m_pRender->Render(5, nullptr, output, kSourcePicture, kTargetOutput, nullptr);
    }
}

FilmFilter::FilmFilter(GLESBase* renderer) : FilmChainFilter(renderer, filmfx::FilmRamp(), false) {}

BWFilmFilter::BWFilmFilter(GLESBase* renderer) : FilmChainFilter(renderer, filmfx::BWFilmRamp(), true) {}

// ------------------------------------------------------------ print curves

PrintCurveFilter::PrintCurveFilter(GLESBase* renderer)
    : BaseCurveFilter(renderer, kMsgCreateProgramIsFailed, 0), m_pFragSrc{} {
    // The curve image is still null after this constructor. A derived constructor has to fill
    // m_pCurveImage before BuildPasses binds it.
    AddPrograms(m_pFragSrc, {Shader01, Shader18});
}

void PrintCurveFilter::BuildPasses(std::vector<ProgramRecord>& passes) {
    AddInputPass(passes);
    AddPass(passes).Previous("TextureSrc").Image("TextureLayer", m_pCurveImage);
}

void PrintCurveFilter::RenderPasses(const void* frame, void* output, const FrameInfo* /*info*/) {
    GLuint* curveList[1] = {m_pRender->GetBindingSlot(1, 1)};
    m_pRender->Render(0, frame, nullptr, kSourcePicture, kTargetOutput, nullptr);
    m_pRender->Render(1, nullptr, output, kSourcePicture, kTargetOutput, curveList);
}

TimeFilter::TimeFilter(GLESBase* renderer) : PrintCurveFilter(renderer) {
    // Release leaves the renderer's buffers alone.
    m_bFreeBuffersOnRelease = false;
    // The tables are resampled at stretched positions, so input level 100 takes entry 113 and
    // level 200 takes entry 227. Levels 225 to 255 all land on entry 255, which makes the
    // brightest part of the picture a flat (255, 236, 193).
    for (int i = 0; i < 256; ++i) {
        const int k = filmfx::TimePosition(i);
        m_pComposedR[i] = filmfx::TimeTable(0)[k];
        m_pComposedG[i] = filmfx::TimeTable(1)[k];
        m_pComposedB[i] = filmfx::TimeTable(2)[k];
    }
    m_pCurveImage = CurveImage(m_pComposedR, m_pComposedG, m_pComposedB);
}

BluesFilter::BluesFilter(GLESBase* renderer) : PrintCurveFilter(renderer) {
    // Row 0 holds the three tables as they stand; row 1 stays (0, 0, 0, 0).
    std::vector<int32_t> entries(static_cast<size_t>(2) * 256 * 4, 0);
    // Each entry is four integers in the order A, R, G, B, so level 128 starts at index 512 and
    // holds 255, 170, 183, 201.
    for (int i = 0; i < 256; ++i) {
        int32_t* entry = &entries[static_cast<size_t>(i) * 4];
        entry[0] = 255;
        entry[1] = filmfx::BluesTable(0)[i];
        entry[2] = filmfx::BluesTable(1)[i];
        entry[3] = filmfx::BluesTable(2)[i];
    }
    // The row count must match the 2 in the size of the vector, which provides 2 x 256 x 4
    // integers.
    m_pCurveImage = TableImage(entries.data(), 2);
}

IFilter* CreateAestheticismFilter(GLESBase* renderer) { return new AestheticismFilter(renderer); }
IFilter* CreateFilmFilter(GLESBase* renderer) { return new FilmFilter(renderer); }
IFilter* CreateBWFilmFilter(GLESBase* renderer) { return new BWFilmFilter(renderer); }
IFilter* CreateTimeFilter(GLESBase* renderer) { return new TimeFilter(renderer); }
IFilter* CreateBluesFilter(GLESBase* renderer) { return new BluesFilter(renderer); }
