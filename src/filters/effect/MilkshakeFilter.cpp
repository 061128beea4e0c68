/*
 * Produces a soft, pale look in six passes: input conversion, levels, a screen glow, reduced
 * saturation, a selective colour shift and a grey multiply. The levels table is computed at
 * compile time and turned into an image by the constructor. BuildPasses then sets the uniforms and
 * declares the passes that RenderPasses draws by index.
 */
#include "filters/effect/MilkshakeFilter.h"

#include <array>

#include "filter/FilterCreators.h"

namespace {

// Stretches levels 28 to 225 over the full range. Adding 197 before dividing by 394 rounds to
// nearest: 128 gives (51000 + 197) / 394 = 129. The upper clamp is needed because 226 would
// already give 256.
constexpr int32_t LevelsValue(int i) {
    // Nearest integer to (i - 28) * 255 / 197 (never exactly one half).
    return i <= 28 ? 0 : i >= 225 ? 255 : ((i - 28) * 255 * 2 + 197) / (2 * 197);
}

constexpr std::array<int32_t, 256 * 4> MakeLevelsTable() {
    // The braces zero the array first, since older language standards do not let a constexpr
    // function leave a local uninitialised.
    std::array<int32_t, 256 * 4> table{};
    for (int i = 0; i < 256; ++i) {
        const int32_t v = LevelsValue(i);
        // Alpha comes first, then the same value for red, green and blue, so the table changes
        // brightness and adds no tint of its own.
        table[static_cast<size_t>(i) * 4 + 0] = 255;
        table[static_cast<size_t>(i) * 4 + 1] = v;
        table[static_cast<size_t>(i) * 4 + 2] = v;
        table[static_cast<size_t>(i) * 4 + 3] = v;
    }
    return table;
}

constexpr std::array<int32_t, 256 * 4> kLevelsTable = MakeLevelsTable();

}  // namespace

// The table has static storage, so the pointer is valid for the whole run and callers must not
// free it.
const int32_t* MilkshakeLevelsTable() { return kLevelsTable.data(); }

MilkshakeFilter::MilkshakeFilter(GLESBase* renderer)
    : ShaderFilter(renderer, kMsgCreateProgramIsFailed, 1),
      m_pTableImage(nullptr),
      m_fSaturation(0.0f),
      m_fContrast(0.0f),
      m_fBrightness(0.0f),
      m_nColorType(0),
      m_fCMYKAdjust{},
      m_nColorCount(0),
      m_fColor{},
      m_fOpacity{} {
    AddPrograms(m_pFragSrc, {Shader01, Shader25, Shader02, Shader11, Shader13, Shader26});
    m_pTableImage = TableImage(MilkshakeLevelsTable(), 1);
}

void MilkshakeFilter::BuildPasses(std::vector<ProgramRecord>& passes) {
    m_fSaturation = 0.68f;
    m_fContrast = 1.0f;
    m_fBrightness = 0.0f;
    m_nColorType = 1;
    m_fCMYKAdjust[0] = 1.0f;
    m_fCMYKAdjust[1] = 0.0f;
    m_fCMYKAdjust[2] = 0.0f;
    m_fCMYKAdjust[3] = 0.0f;
    // This count is used for both fCMYKAdjust and fColor, so both arrays must keep four elements.
    m_nColorCount = 4;
    // Nearly neutral, about (217, 215, 216) on a 0 to 255 scale, so the multiply mostly darkens.
    m_fColor[0] = 0.851f;
    m_fColor[1] = 0.843f;
    m_fColor[2] = 0.847f;
    m_fColor[3] = 1.0f;
    // Index 0 belongs to the glow in pass 2 and index 1 to the multiply in pass 5.
    m_fOpacity[0] = 0.6f;
    m_fOpacity[1] = 1.0f;

    AddInputPass(passes);
    AddPass(passes).Previous("TextureSrc").Image("TextureLayer", m_pTableImage);
    AddPass(passes).Previous("TextureSrc").Previous("TextureLayer").Float("fOpacity", &m_fOpacity[0]);
    AddColourAdjustPass(passes, &m_fSaturation, &m_fContrast, &m_fBrightness);
    AddPass(passes)
        .Previous("TextureSrc")
        .Int("nColorType", &m_nColorType)
        .FloatArray("fCMYKAdjust", m_fCMYKAdjust, &m_nColorCount);
    AddPass(passes)
        .Previous("TextureSrc")
        .FloatArray("fColor", m_fColor, &m_nColorCount)
        .Float("fOpacity", &m_fOpacity[1]);
}

void MilkshakeFilter::RenderPasses(const void* frame, void* output, const FrameInfo* /*info*/) {
    GLESBase* r = m_pRender;
    GLuint* levels[1] = {r->GetBindingSlot(1, 1)};
    GLuint* t0 = TempTexture(0);
    // The glow uses t0 both as source and as layer, which is why the levels result goes to a
    // texture of its own first.
    GLuint* glow[1] = {t0};
    r->Render(0, frame, nullptr, kSourcePicture, kTargetOutput, nullptr);
    // Levels into t0, then t0 screened over itself into the output texture.
    r->Render(1, nullptr, t0, kSourcePicture, kTargetTexture, levels);
    r->Render(2, t0, nullptr, kSourceTexture, kTargetOutput, glow);
    // Saturation, selective colour and the grey multiply in place, read back.
    r->Render(3, nullptr, nullptr, kSourcePicture, kTargetOutput, nullptr);
    r->Render(4, nullptr, nullptr, kSourcePicture, kTargetOutput, nullptr);
    // Only this last call is given the caller's buffer; the earlier ones pass null or t0.
    r->Render(5, nullptr, output, kSourcePicture, kTargetOutput, nullptr);
}

IFilter* CreateMilkshakeFilter(GLESBase* renderer) { return new MilkshakeFilter(renderer); }
