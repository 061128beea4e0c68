/*
 * Draws a high-contrast look with a dark border in five passes: input conversion, levels table,
 * tone curves, colour multiply and vignette. The constructor prepares the three images,
 * BuildPasses ties them and the uniforms to the passes, and RenderPasses runs the chain in order.
 * Each pass works on the result of the one before, so no temporary texture is used.
 */
#include "filters/effect/LomoFilter.h"

#include "filter/FilterCreators.h"
#include "filter/ToneCurve.h"

namespace {

// Holds the levels ramp, filled by its constructor in whole-number arithmetic. Level 128 gives (2
// * 98 * 255 + 225) / 450 = 111, and 255 gives exactly 255, so no upper clamp is needed.
struct LevelsTable {
    int32_t entry[256 * 4];
    LevelsTable() : entry{} {
        for (int i = 0; i < 256; ++i) {
            // round((i - 30) * 255 / 225); the quotient never ends in one half.
            const int grey = i <= 30 ? 0 : (2 * (i - 30) * 255 + 225) / 450;
            entry[i * 4 + 0] = 255;
            entry[i * 4 + 1] = grey;
            entry[i * 4 + 2] = grey;
            entry[i * 4 + 3] = grey;
        }
    }
};

// Every master point lies above the diagonal, such as (102, 128), which brightens what the levels
// pass has darkened. Input 120 becomes 102 in the levels table and 128 here.
const uint8_t kMasterPoints[] = {19, 21, 38, 45, 47, 57, 76, 94, 102, 128, 128, 161, 158, 191, 173, 205, 189, 217,
                                 210, 231};
// Red dips below the diagonal between 28 and 243, by as much as 15 at 74 and 86, while green and
// blue stay neutral; that gives the cyan shadows.
const uint8_t kRedPoints[] = {28, 28, 48, 42, 66, 53, 74, 59, 86, 71, 100, 86, 111, 101, 137, 130, 160, 153,
                              190, 185, 225, 224, 243, 243};

}  // namespace

const int32_t* LomoTable() {
    // Built on the first call and kept, so the returned pointer stays usable after the function
    // ends.
    static const LevelsTable table;
    return table.entry;
}

LomoFilter::LomoFilter(GLESBase* renderer)
    : BaseCurveFilter(renderer, kMsgCreateProgramIsFailed, 0),
      m_pTableImage(nullptr),
      m_pCurveImage(nullptr),
      m_pVignetteImage(nullptr),
      m_pFragSrc{},
      m_fOpacity{0.0f, 0.0f},
      m_fColor{},
      m_nColorCount(0) {
    AddPrograms(m_pFragSrc, {Shader01, Shader25, Shader18, Shader26, Shader23});

    m_pTableImage = TableImage(LomoTable(), 1);
    m_pCurveImage = ComposeCurveImage(kMasterPoints, kRedPoints, kNeutralCurvePoints, kNeutralCurvePoints);
    m_pVignetteImage = LoadImage("/system/res/vignette2.png");
}

void LomoFilter::BuildPasses(std::vector<ProgramRecord>& passes) {
    m_fOpacity[0] = 1.0f;
    m_fOpacity[1] = 0.9f;
    // About (220, 230, 200) on a 0 to 255 scale; green is the strongest, so the multiply tints the
    // picture pale green.
    m_fColor[0] = 0.863f;
    m_fColor[1] = 0.902f;
    m_fColor[2] = 0.784f;
    m_fColor[3] = 1.0f;
    m_nColorCount = 4;

    AddInputPass(passes);
    AddPass(passes).Previous("TextureSrc").Image("TextureLayer", m_pTableImage);
    AddPass(passes).Previous("TextureSrc").Image("TextureLayer", m_pCurveImage);
    AddPass(passes).Previous("TextureSrc").FloatArray("fColor", m_fColor, &m_nColorCount).Float("fOpacity", &m_fOpacity[0]);
    AddPass(passes).Previous("TextureSrc").Image("TextureLayer", m_pVignetteImage).Float("fOpacity", &m_fOpacity[1]);
}

void LomoFilter::RenderPasses(const void* frame, void* output, const FrameInfo* /*info*/) {
    // Passes 1, 2 and 4 each carry an image as their second binding. Pass 3 has only its colour
    // uniform, so its list is null.
    GLuint* table[] = {m_pRender->GetBindingSlot(1, 1)};
    GLuint* curve[] = {m_pRender->GetBindingSlot(2, 1)};
    // A vignette file that could not be read leaves its binding on the
    // output texture; the renderer then draws into the output's twin.
    GLuint* vignette[] = {m_pRender->GetBindingSlot(4, 1)};
    // Every pass draws into the output texture.
    m_pRender->Render(0, frame, nullptr, kSourcePicture, kTargetOutput, nullptr);
    m_pRender->Render(1, nullptr, nullptr, kSourcePicture, kTargetOutput, table);
    m_pRender->Render(2, nullptr, nullptr, kSourcePicture, kTargetOutput, curve);
    m_pRender->Render(3, nullptr, nullptr, kSourcePicture, kTargetOutput, nullptr);
    m_pRender->Render(4, nullptr, output, kSourcePicture, kTargetOutput, vignette);
}

IFilter* CreateLomoFilter(GLESBase* renderer) { return new LomoFilter(renderer); }
