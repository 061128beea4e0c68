/*
 * Three programs run in sequence for each frame: conversion, curve lookup and film. The
 * constructor loads them and composes the curve image, BuildPasses describes their inputs, and
 * RenderPasses draws them in that same order. Only the last draw is handed the caller's output.
 */
#include "filters/beauty/C1FilmFilter.h"

#include "filter/ToneCurve.h"

const uint8_t C1FilmFilter::kMasterPoints[] = {52, 32, 90, 81, 169, 180};
// Red drops below the diagonal in the dark range (32 gives about 5) and rises above it in the
// bright range (218 gives about 240).
const uint8_t C1FilmFilter::kRedPoints[] = {32, 5, 53, 19, 85, 63, 112, 101, 160, 153, 183, 185, 218, 240, 243, 254};

C1FilmFilter::C1FilmFilter(GLESBase* renderer)
    : BaseCurveFilter(renderer, kMsgCreateProgramIsFailed),
      m_pCurveImage(nullptr),
      m_pFragSource{nullptr, nullptr, nullptr},
      m_nColorType{0},
      m_fCMYKAdjust{0.0f, 0.0f, 0.0f, 0.0f},
      m_nColorTypeCount(0),
      m_nCMYKAdjustCount(0),
      m_fScreenOpacity(0.0f) {
    AddPrograms(m_pFragSource, {Shader01, Shader18, Shader45});
    m_pCurveImage = ComposeCurveImage(kMasterPoints, kRedPoints, kNeutralCurvePoints, kNeutralCurvePoints);
}

void C1FilmFilter::BuildPasses(std::vector<ProgramRecord>& passes) {
    AddInputPass(passes);

    AddPass(passes).Previous("TextureSrc").Image("TextureLayer", m_pCurveImage);

    PassBuilder film = AddPass(passes);
    film.Previous("TextureSrc");
    m_nColorType[0] = 1;  // reds
    m_nColorTypeCount = 1;
    // The binding gets the addresses of the array and its count, so both are members that outlive
    // this call.
    film.IntArray("nColorType", m_nColorType, &m_nColorTypeCount);
    m_fCMYKAdjust[0] = -1.0f;
    m_fCMYKAdjust[1] = -0.2f;
    m_fCMYKAdjust[2] = -0.2f;
    m_fCMYKAdjust[3] = 0.0f;
    m_nCMYKAdjustCount = 4;
    film.FloatArray("fCMYKAdjust", m_fCMYKAdjust, &m_nCMYKAdjustCount);
    m_fScreenOpacity = 0.4f;
    film.Float("fScreenOpacity", &m_fScreenOpacity);
}

void C1FilmFilter::RenderPasses(const void* frame, void* output, const FrameInfo* /*info*/) {
    // Slot 1 of pass 1 is TextureLayer, because Previous took slot 0.
    GLuint* curve[1] = {m_pRender->GetBindingSlot(1, 1)};
    m_pRender->Render(0, frame, nullptr, kSourcePicture, kTargetOutput, nullptr);
    m_pRender->Render(1, nullptr, nullptr, kSourcePicture, kTargetOutput, curve);
    m_pRender->Render(2, nullptr, output, kSourcePicture, kTargetOutput, nullptr);
}

IFilter* CreateC1FilmFilter(GLESBase* renderer) { return new C1FilmFilter(renderer); }
