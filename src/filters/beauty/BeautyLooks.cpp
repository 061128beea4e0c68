#include "filters/beauty/BeautyLooks.h"

#include "filter/FilterCreators.h"
#include "filters/maplook/MapTables.h"

// ------------------------------------------------------------------- tables

namespace beauty {

namespace {

struct Knot {
    int x;
    int y;
};

// Straight runs between the knots, in integers: each step between two knots
// rises by the floor or the ceiling of the run's slope, so a run that rises
// less than its length has exactly (length - rise) level steps and one that
// rises more has (rise - length) steps of two.  roundUp picks the ceiling of
// each value on the run instead of the floor.
void Runs(const Knot* knots, int count, bool roundUp, int out[256]) {
    for (int k = 0; k + 1 < count; ++k) {
        const Knot a = knots[k];
        const Knot b = knots[k + 1];
        const int n = b.x - a.x;
        const int d = b.y - a.y;
        for (int i = 0; i <= n; ++i) {
            out[a.x + i] = a.y + (i * d + (roundUp ? n - 1 : 0)) / n;
        }
    }
}

}  // namespace

const int32_t* ModernTable() {
    // Red and green: the sample rows at every 16th index, the rise held back
    // to 249 so that blue stays above until both meet the diagonal at 251.
    static const Knot kRedGreen[] = {
        {0, 0},      {16, 12},    {32, 25},    {48, 40},    {64, 55},    {80, 70},    {96, 86},
        {112, 102},  {128, 119},  {144, 135},  {160, 152},  {176, 169},  {192, 186},  {208, 203},
        {224, 221},  {240, 238},  {249, 247},  {251, 251},  {255, 255}};
    // Blue: the sample rows, level from 240 to 242, then onto the diagonal.
    static const Knot kBlue[] = {
        {0, 0},      {16, 22},    {32, 40},    {48, 57},    {64, 74},    {80, 91},    {96, 107},
        {112, 122},  {128, 138},  {144, 153},  {160, 168},  {176, 183},  {192, 198},  {208, 213},
        {224, 227},  {240, 242},  {242, 242},  {251, 251},  {255, 255}};
    static const std::vector<int32_t> table = [] {
        int rg[256];
        int b[256];
        Runs(kRedGreen, static_cast<int>(sizeof(kRedGreen) / sizeof(kRedGreen[0])), false, rg);
        Runs(kBlue, static_cast<int>(sizeof(kBlue) / sizeof(kBlue[0])), true, b);
        std::vector<int32_t> t(256 * 4);
        for (int i = 0; i < 256; ++i) {
            t[i * 4 + 0] = 255;
            t[i * 4 + 1] = rg[i];
            t[i * 4 + 2] = rg[i];
            t[i * 4 + 3] = b[i];
        }
        return t;
    }();
    return table.data();
}

}  // namespace beauty

// ------------------------------------------------------------------- Modern

ModernFilter::ModernFilter(GLESBase* renderer)
    : ShaderFilter(renderer, kMsgCreateProgramIsFailed),
      m_pCurveImage(nullptr),
      m_pVignetteImage(nullptr),
      m_pFragSource{nullptr, nullptr, nullptr},
      m_fOpacity(0.0f) {
    AddPrograms(m_pFragSource, {Shader01, Shader46, Shader23});
    m_pCurveImage = TableImage(beauty::ModernTable(), 1);
    m_pVignetteImage = LoadImage("/system/res/vignette3.png");
}

void ModernFilter::BuildPasses(std::vector<ProgramRecord>& passes) {
    AddInputPass(passes);
    AddPass(passes).Previous("TextureSrc").Image("TextureLayer", m_pCurveImage);
    // The vignette pass starts from a record of its own.
    m_fOpacity = 1.0f;
    AddPass(passes).Previous("TextureSrc").Image("TextureLayer", m_pVignetteImage).Float("fOpacity", &m_fOpacity);
}

void ModernFilter::RenderPasses(const void* frame, void* output, const FrameInfo* /*info*/) {
    GLuint* curve = m_pRender->GetBindingSlot(1, 1);
    GLuint* vignette = m_pRender->GetBindingSlot(2, 1);
    GLuint* curveList[1] = {curve};
    GLuint* vignetteList[2] = {vignette, curve};
    m_pRender->Render(0, frame, nullptr, kSourcePicture, kTargetOutput, nullptr);
    m_pRender->Render(1, nullptr, nullptr, kSourcePicture, kTargetOutput, curveList);
    m_pRender->Render(2, nullptr, output, kSourcePicture, kTargetOutput, vignetteList);
}

// ---------------------------------------------------------------- Freshness

FreshnessFilter::FreshnessFilter(GLESBase* renderer)
    : ShaderFilter(renderer, kFreshnessMessages, 2),
      m_pLayerImage(nullptr),
      m_pFragSource{nullptr, nullptr, nullptr, nullptr},
      m_fMirrorOriX(0.0f),
      m_fMirrorOriY(0.0f),
      m_fOpacity(0.0f) {
    AddPrograms(m_pFragSource, {Shader01, Shader47, Shader02, Shader04});
    m_pLayerImage = LoadImage("/system/res/f9.png");
}

void FreshnessFilter::BuildPasses(std::vector<ProgramRecord>& passes) {
    AddInputPass(passes);
    m_fMirrorOriX = 0.0f;
    m_fMirrorOriY = 0.0f;
    AddPass(passes)
        .Previous("TextureSrc")
        .Image("TextureLayer", m_pLayerImage)
        .Float("fMirrorOriX", &m_fMirrorOriX)
        .Float("fMirrorOriY", &m_fMirrorOriY);
    // Each blend pass starts from a record of its own.
    m_fOpacity = 1.0f;
    AddPass(passes).Previous("TextureSrc").Image("TextureLayer", m_pLayerImage).Float("fOpacity", &m_fOpacity);
    AddPass(passes).Previous("TextureSrc").Previous("TextureLayer").Float("fOpacity", &m_fOpacity);
}

void FreshnessFilter::RenderPasses(const void* frame, void* output, const FrameInfo* info) {
    GLuint* frameTex = TempTexture(0);
    GLuint* washTex = TempTexture(1);
    GLuint* layer = m_pRender->GetBindingSlot(1, 1);
    if (m_pLayerImage->nWidth <= 0 || m_pLayerImage->nHeight <= 0) {
        // No wash image: its binding would name the output texture, which
        // still holds the previous frame when the layer pass runs.  The layer
        // pass reads the converted frame instead.
        layer = frameTex;
    }
    if (info != nullptr && info->bFlag != 0) {
        // The layer keeps its origin at the top: written from a value of its
        // own, never from the variable the binding points at.
        const float origin = 0.0f;
        m_fMirrorOriY = origin;
        m_pRender->SetValue(1, 3, BindingKind::Float, 0, &origin);
    }
    GLuint* layerList[1] = {layer};
    GLuint* screenList[2] = {washTex, layer};
    GLuint* softLightList[3] = {frameTex, washTex, layer};
    // The converted frame into temporary 0, the wash layer into temporary 1.
    m_pRender->Render(0, frame, frameTex, kSourcePicture, kTargetTexture, nullptr);
    m_pRender->Render(1, frameTex, washTex, kSourceTexture, kTargetTexture, layerList);
    // The frame screened with the wash into the output texture, then soft
    // light of that with the frame, read back.
    m_pRender->Render(2, frameTex, nullptr, kSourceTexture, kTargetOutput, screenList);
    m_pRender->Render(3, nullptr, output, kSourcePicture, kTargetOutput, softLightList);
}

// ----------------------------------------------------------------- Portrait

PortraitFilter::PortraitFilter(GLESBase* renderer)
    : ShaderFilter(renderer, kPortraitMessages, 1),
      m_pMapImage2(nullptr),
      m_pMapImage3(nullptr),
      m_pCurveImage(nullptr),
      m_pFragSource{nullptr, nullptr, nullptr},
      m_fOpacity(0.0f) {
    AddPrograms(m_pFragSource, {Shader01, Shader04, Shader32});
    m_pMapImage2 = LoadImage("/system/res/f2.png");
    m_pMapImage3 = LoadImage("/system/res/f1.png");
    m_pCurveImage = TableImage(maplook::SierraTable(), 1);
}

void PortraitFilter::BuildPasses(std::vector<ProgramRecord>& passes) {
    AddInputPass(passes);
    m_fOpacity = 0.4f;
    AddPass(passes).Previous("TextureSrc").Previous("TextureLayer").Float("fOpacity", &m_fOpacity);
    // The map look starts from a record of its own.
    AddPass(passes)
        .Previous("TextureSrc")
        .Image("inputTexture2", m_pMapImage2)
        .Image("inputTexture3", m_pMapImage3)
        .Image("inputTexture4", m_pCurveImage);
}

void PortraitFilter::RenderPasses(const void* frame, void* output, const FrameInfo* /*info*/) {
    GLuint* frameTex = TempTexture(0);
    GLuint* map2 = m_pRender->GetBindingSlot(2, 1);
    GLuint* map3 = m_pRender->GetBindingSlot(2, 2);
    GLuint* curve = m_pRender->GetBindingSlot(2, 3);
    GLuint* blendList[4] = {frameTex, map2, map3, curve};
    GLuint* lookList[3] = {map2, map3, curve};
    // The converted frame into the temporary texture; soft light of it with
    // itself into the output texture; the map look, read back.
    m_pRender->Render(0, frame, frameTex, kSourcePicture, kTargetTexture, nullptr);
    m_pRender->Render(1, frameTex, nullptr, kSourceTexture, kTargetOutput, blendList);
    m_pRender->Render(2, nullptr, output, kSourcePicture, kTargetOutput, lookList);
}

// ---------------------------------------------------------------- factories

IFilter* CreateModernFilter(GLESBase* renderer) { return new ModernFilter(renderer); }
IFilter* CreateFreshnessFilter(GLESBase* renderer) { return new FreshnessFilter(renderer); }
IFilter* CreatePortraitFilter(GLESBase* renderer) { return new PortraitFilter(renderer); }
