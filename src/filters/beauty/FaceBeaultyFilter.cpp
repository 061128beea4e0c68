/*
 * One base class does all the work, and the two looks only hand it a different set of strengths.
 * The constructor copies that set, loads the programs and composes the curve image. BuildPasses
 * then moves the strengths into the members that the uniforms are bound to, and RenderPasses draws
 * the input pass followed by the smoothing pass.
 */
#include "filters/beauty/FaceBeaultyFilter.h"

#include "filter/ShaderStore.h"
#include "filter/ToneCurve.h"

const uint8_t kSkinMasterPoints[9 * 2] = {16, 16, 76, 76, 100, 103, 134, 140, 155, 163,
                                          174, 183, 183, 191, 210, 216, 235, 238};
// Red is pulled down furthest, by 17 levels at 178, while green loses at most 6 at its control
// points.
const uint8_t kSkinRedPoints[9 * 2] = {18, 16, 35, 31, 58, 51, 90, 80, 128, 115,
                                       152, 136, 178, 161, 203, 187, 229, 220};
const uint8_t kSkinGreenPoints[9 * 2] = {10, 10, 50, 50, 90, 90, 109, 107, 144, 141,
                                         168, 164, 186, 180, 216, 211, 243, 240};
// The neutral channel curve: seven points on the diagonal.

const SkinSmoothingLevel FaceBeaultyFilter::kLevel = {Shader42, 4, 0.1f, 0.4f};
const SkinSmoothingLevel FaceBeaultyLevelFilter::kLevel = {Shader43, 6, 0.12f, 0.6f};

SkinSmoothingFilter::SkinSmoothingFilter(GLESBase* renderer, const SkinSmoothingLevel& level)
    : BaseCurveFilter(renderer, kMsgCreateProgramIsFailed),
      m_pCurveImage(nullptr),
      m_pFragSource{nullptr, nullptr},
      m_fWidthStep(0.0f),
      m_fHeightStep(0.0f),
      m_fThreshold(0.0f),
      m_nRadius(0),
      m_fOpacity(0.0f),
      m_stLevel(level) {
    // The order matches the passes: entry 0 serves the input pass, entry 1 the smoothing pass.
    AddPrograms(m_pFragSource, {Shader41, level.nSmoothingProgram});

    m_pCurveImage = ComposeCurveImage(kSkinMasterPoints, kSkinRedPoints, kSkinGreenPoints, kNeutralCurvePoints);
}

// The image itself belongs to the skeleton, which frees it.
SkinSmoothingFilter::~SkinSmoothingFilter() { m_pCurveImage = nullptr; }

void SkinSmoothingFilter::BuildPasses(std::vector<ProgramRecord>& passes) {
    // The camera planes, through the class's own input program.
    AddInputPass(passes);

    // The smoothing pass gets a record of its own: nothing of the input
    // pass's bindings carries over.
    m_fWidthStep = TexelStep(m_pRender->m_stTarget.nWidth);
    // Both steps come from the render target's size at this moment, so the target must be set up
    // before the passes are built; a height of 1280 gives 1/1280.
    m_fHeightStep = TexelStep(m_pRender->m_stTarget.nHeight);
    // The bindings below point at these members, not at m_stLevel, so the copies must be made for
    // the level to take effect.
    m_nRadius = m_stLevel.nRadius;
    m_fThreshold = m_stLevel.fThreshold;
    m_fOpacity = m_stLevel.fOpacity;
    AddPass(passes)
        .Previous("TextureSrc")
        .Image("TextureLayer", m_pCurveImage)
        .Float("fWidthStep", &m_fWidthStep)
        .Float("fHeightStep", &m_fHeightStep)
        .Int("nRadius", &m_nRadius)
        .Float("fThreshold", &m_fThreshold)
        .Float("fOpacity", &m_fOpacity);
}

void SkinSmoothingFilter::RenderPasses(const void* frame, void* output, const FrameInfo* /*info*/) {
    // Unit 1 of the smoothing pass: the curve texture.
    GLuint* textures[1] = {m_pRender->GetBindingSlot(1, 1)};
    m_pRender->Render(0, frame, nullptr, kSourcePicture, kTargetOutput, nullptr);
    // This pass works on what pass 0 left in the output texture, so the two draws cannot be
    // swapped.
    m_pRender->Render(1, nullptr, output, kSourcePicture, kTargetOutput, textures);
}

// kLevel is static, so it can be passed before the derived object exists.
FaceBeaultyFilter::FaceBeaultyFilter(GLESBase* renderer) : SkinSmoothingFilter(renderer, kLevel) {}

FaceBeaultyLevelFilter::FaceBeaultyLevelFilter(GLESBase* renderer) : SkinSmoothingFilter(renderer, kLevel) {}

IFilter* CreateFaceBeaultyFilter(GLESBase* renderer) { return new FaceBeaultyFilter(renderer); }
IFilter* CreateFaceBeaultyLevelFilter(GLESBase* renderer) { return new FaceBeaultyLevelFilter(renderer); }
