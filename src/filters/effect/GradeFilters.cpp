/*
 * Builds five colour looks, each as a numbered chain of shader passes whose pass 0 takes in the
 * frame. A constructor lists the shaders and prepares the curve or table images, BuildPasses sets
 * the uniform values and declares the passes, and RenderPasses draws them by index. The shader
 * list, the declared passes and the Render indices match by position, so a pass inserted in one
 * must go into all three, and the GetBindingSlot numbers after it shift too. Between passes the
 * picture stays in the renderer's output texture, or in temporary textures where a later pass
 * blends two layers.
 */
#include "filters/effect/GradeFilters.h"

#include <cstdint>

#include "filter/FilterCreators.h"
#include "filter/ToneCurve.h"
#include "filters/effect/GradeTables.h"

namespace {

// Curve points are flat (input, output) pairs with rising inputs. Here (0, 17) lifts black, (73,
// 58) darkens the lower tones, (128, 128) holds the middle and (160, 167) brightens the upper
// ones.
const uint8_t kMovieMaster[] = {0, 17, 25, 26, 73, 58, 101, 91, 128, 128, 160, 167, 180, 190, 230, 237};
// Raises the shadows, 49 to 57, and returns to the diagonal at 128 and 184, so the tint stays in
// the dark tones.
const uint8_t kMovieBlue[] = {0, 14, 49, 57, 128, 128, 184, 184};

const uint8_t kJapanMaster[] = {39, 64, 69, 109, 100, 149, 140, 189, 192, 225, 229, 245};
// The cool cast comes from the three channel curves together: at input 128 red drops to 99 and
// green to 96, while blue rises to 167.
const uint8_t kJapanRed[] = {16, 1, 32, 10, 64, 36, 96, 65, 128, 99, 160, 135, 192, 174, 224, 213};
const uint8_t kJapanGreen[] = {32, 0, 64, 26, 96, 58, 128, 96, 160, 136, 192, 177, 224, 220};
const uint8_t kJapanBlue[] = {16, 32, 32, 56, 64, 97, 96, 133, 128, 167, 160, 198, 192, 229, 224, 255};

const uint8_t kFairMaster[] = {28, 39, 54, 76, 89, 120, 118, 152, 151, 183, 191, 214, 222, 235};
// The channel shifts are small here: 128 becomes 123 in red, 130 in green and 133 in blue.
const uint8_t kFairRed[] = {16, 14, 32, 29, 64, 60, 96, 91, 128, 123, 160, 156, 192, 189, 224, 222};
const uint8_t kFairGreen[] = {16, 17, 32, 33, 64, 66, 96, 98, 128, 130, 160, 161, 192, 193, 224, 225};
const uint8_t kFairBlue[] = {16, 19, 32, 36, 64, 69, 96, 101, 128, 133, 160, 164, 192, 195, 224, 226};

const uint8_t kPinkMaster[] = {14,  14,  24,  26,  46,  52,  68,  75,  93,  103, 118,
                               128, 142, 152, 169, 178, 198, 204, 220, 225, 243, 245};
// These points all lie on the diagonal, so red keeps the master's result. The tint comes from
// green, where 127 falls to 101 and the picture leans towards magenta.
const uint8_t kPinkRed[] = {20, 20, 75, 75, 128, 128, 173, 173, 221, 221};
const uint8_t kPinkGreen[] = {7,   1,   16,  4,   34,  12,  50,  25,  68,  42,  84,  60,
                              91,  65,  107, 83,  120, 94,  127, 101, 131, 105, 135, 108,
                              142, 115, 170, 144, 195, 174, 212, 197, 231, 221, 246, 243};

}  // namespace

// ---------------------------------------------------------------- Movie

MovieFilter::MovieFilter(GLESBase* renderer)
    : BaseCurveFilter(renderer, kMsgProgramFailedToCreate),
      m_pCurveImage(nullptr),
      m_pCurveImage2(nullptr),
      m_pFragSrc{},
      m_fOpacity(0.0f) {
    AddPrograms(m_pFragSrc, {Shader01, Shader14, Shader15});

    // The master curve, then the diagonal on every channel.
    m_pCurveImage = ComposeCurveImage(kMovieMaster, kNeutralCurvePoints, kNeutralCurvePoints, kNeutralCurvePoints);

    // The same with the blue curve on blue: cooler shadows.
    m_pCurveImage2 = ComposeCurveImage(kMovieMaster, kNeutralCurvePoints, kNeutralCurvePoints, kMovieBlue);
}

// Pass 2 works on what pass 1 wrote, so the master curve acts twice in the chain, the second time
// followed by the blue curve.
void MovieFilter::BuildPasses(std::vector<ProgramRecord>& passes) {
    AddInputPass(passes);
    // The passes are given this field's address, not a number, so the value lives in the filter
    // rather than in a local. Both passes share the one field.
    m_fOpacity = 1.0f;
    AddPass(passes).Previous("TextureSrc").Image("TextureLayer", m_pCurveImage).Float("fOpacity", &m_fOpacity);
    m_fOpacity = 1.0f;
    AddPass(passes).Previous("TextureSrc").Image("TextureLayer", m_pCurveImage2).Float("fOpacity", &m_fOpacity);
}

// GetBindingSlot takes a pass and a binding: 0 is TextureSrc, 1 the TextureLayer declared after
// it. A null source with kSourcePicture reads the output texture left by the pass before, and only
// the last call is given the caller's buffer.
void MovieFilter::RenderPasses(const void* frame, void* output, const FrameInfo* /*info*/) {
    GLuint* curve1[] = {m_pRender->GetBindingSlot(1, 1)};
    GLuint* curve2[] = {m_pRender->GetBindingSlot(2, 1)};
    m_pRender->Render(0, frame, nullptr, kSourcePicture, kTargetOutput, nullptr);
    m_pRender->Render(1, nullptr, nullptr, kSourcePicture, kTargetOutput, curve1);
    m_pRender->Render(2, nullptr, output, kSourcePicture, kTargetOutput, curve2);
}

// --------------------------------------------------------------- Purple

PurpleFilter::PurpleFilter(GLESBase* renderer)
    : ShaderFilter(renderer, kMsgProgramFailedToCreate, 2), m_pTableImage(nullptr), m_pFragSrc{}, m_fOpacity(0.0f) {
    AddPrograms(m_pFragSrc, {Shader01, Shader16, Shader17});
    m_pTableImage = TableImage(grade::PurpleTable(), 1);
}

// Pass 1 looks colours up in the table image. Pass 2 declares both of its textures with Previous
// because RenderPasses supplies them, the picture and its duotone, at draw time.
void PurpleFilter::BuildPasses(std::vector<ProgramRecord>& passes) {
    AddInputPass(passes);
    AddPass(passes).Previous("TextureSrc").Image("TextureLayer", m_pTableImage);
    m_fOpacity = 0.9f;
    AddPass(passes).Previous("TextureSrc").Previous("TextureLayer").Float("fOpacity", &m_fOpacity);
}

void PurpleFilter::RenderPasses(const void* frame, void* output, const FrameInfo* /*info*/) {
    GLuint* t0 = TempTexture(0);
    GLuint* t1 = TempTexture(1);
    GLuint* table = m_pRender->GetBindingSlot(1, 1);
    GLuint* duotone[] = {table};
    GLuint* over[] = {t1, table};
    // The converted picture into t0, its duotone into t1, the duotone over
    // the picture into the caller's buffer.
    m_pRender->Render(0, frame, t0, kSourcePicture, kTargetTexture, nullptr);
    // The duotone goes to t1 because pass 2 still needs the unchanged picture in t0; drawing over
    // t0 would leave nothing to blend with.
    m_pRender->Render(1, t0, t1, kSourceTexture, kTargetTexture, duotone);
    m_pRender->Render(2, t0, output, kSourceTexture, kTargetOutput, over);
}

// ------------------------------------------- Japan style, fair skinned

LiftedCurveFilter::LiftedCurveFilter(GLESBase* renderer, const SkeletonMessages& messages, int tempTextures)
    : BaseCurveFilter(renderer, messages, tempTextures),
      m_pCurveImage(nullptr),
      m_fSaturation(0.0f),
      m_fContrast(0.0f),
      m_fBrightness(0.0f) {}

// Folds three lookups into one image, so the shader needs a single curve pass. For the Japan look
// (33, 222), input 77 lifts to 33 + 67 = 100, and the master point (100, 149) sends it to 149,
// which then indexes all three channel curves. Call it from the constructor:
// AddAdjustAndCurvePasses hands m_pCurveImage on as it stands.
void LiftedCurveFilter::MakeLiftedCurveImage(int floor, int slope, ToneCurvePoints master, ToneCurvePoints red,
                                             ToneCurvePoints green, ToneCurvePoints blue) {
    // The master goes into m_pCurve2, since m_pMasterCurve holds the lift despite its name. All
    // four curves must be built before the composing loop reads them.
    BuildToneCurve(master.count, master.points, m_pCurve2);
    BuildToneCurve(red.count, red.points, m_pCurveR);
    BuildToneCurve(green.count, green.points, m_pCurveG);
    BuildToneCurve(blue.count, blue.points, m_pCurveB);
    // Entry i = floor + ((slope i + 128) >> 8) for i up to 254, entry 255 = 255.
    m_pMasterCurve[255] = 255;
    // Stops at 254 because the formula would give 254 at 255 for both (33, 222) and (12, 243), and
    // white has to stay 255. Other values must keep floor + ((slope * 254 + 128) >> 8) at 255 or
    // less, or the cast wraps; both present pairs reach 253.
    for (int i = 0; i < 255; ++i) {
        m_pMasterCurve[i] = static_cast<uint8_t>(floor + ((slope * i + 128) >> 8));
    }
    // composed X[i] = curve X[second[first[i]]].
    for (int i = 0; i < 256; ++i) {
        // The order matters: the lift comes first, so the master curve is entered at the floor or
        // above, and the channel curves see only master results.
        const uint8_t m = m_pCurve2[m_pMasterCurve[i]];
        m_pComposedR[i] = m_pCurveR[m];
        m_pComposedG[i] = m_pCurveG[m];
        m_pComposedB[i] = m_pCurveB[m];
    }
    m_pCurveImage = CurveImage(m_pComposedR, m_pComposedG, m_pComposedB);
}

// Adds passes 0 to 2, so anything a subclass appends starts at pass 3 and the curve binding is
// always slot (2, 1).
void LiftedCurveFilter::AddAdjustAndCurvePasses(std::vector<ProgramRecord>& passes) {
    AddInputPass(passes);
    AddColourAdjustPass(passes, &m_fSaturation, &m_fContrast, &m_fBrightness);
    AddPass(passes).Previous("TextureSrc").Image("TextureLayer", m_pCurveImage);
}

// Asks for no temporary textures, as each pass needs only the result of the one before it.
JapanStyleFilter::JapanStyleFilter(GLESBase* renderer)
    : LiftedCurveFilter(renderer, DefaultSkeletonMessages(kMsgProgramFailedToCreate), 0), m_pFragSrc{} {
    AddPrograms(m_pFragSrc, {Shader01, Shader11, Shader18});

    MakeLiftedCurveImage(33, 222, kJapanMaster, kJapanRed, kJapanGreen, kJapanBlue);
}

void JapanStyleFilter::BuildPasses(std::vector<ProgramRecord>& passes) {
    // The values are in place before their addresses go into the passes; until then the fields
    // hold 0, which would mean no saturation and no contrast.
    m_fSaturation = 0.88f;
    m_fContrast = 1.0f;
    m_fBrightness = 0.0f;
    AddAdjustAndCurvePasses(passes);
}

void JapanStyleFilter::RenderPasses(const void* frame, void* output, const FrameInfo* /*info*/) {
    // Only pass 2 has an extra texture, so pass 1 is drawn with a null list.
    GLuint* curve[] = {m_pRender->GetBindingSlot(2, 1)};
    m_pRender->Render(0, frame, nullptr, kSourcePicture, kTargetOutput, nullptr);
    m_pRender->Render(1, nullptr, nullptr, kSourcePicture, kTargetOutput, nullptr);
    m_pRender->Render(2, nullptr, output, kSourcePicture, kTargetOutput, curve);
}

// Asks for one temporary texture, the t0 that RenderPasses fills with the curved picture.
FairSkinnedFilter::FairSkinnedFilter(GLESBase* renderer)
    : LiftedCurveFilter(renderer, kFairSkinnedMessages, 1), m_pFragSrc{}, m_fOpacity(0.0f) {
    AddPrograms(m_pFragSrc, {Shader01, Shader11, Shader18, Shader04});

    MakeLiftedCurveImage(12, 243, kFairMaster, kFairRed, kFairGreen, kFairBlue);
}

void FairSkinnedFilter::BuildPasses(std::vector<ProgramRecord>& passes) {
    m_fSaturation = 0.8f;
    m_fContrast = 1.0f;
    m_fBrightness = 0.0f;
    m_fOpacity = 0.5f;
    AddAdjustAndCurvePasses(passes);
    // Pass 3 follows the three shared passes and declares both textures with Previous, because the
    // two layers are the same picture.
    AddPass(passes).Previous("TextureSrc").Previous("TextureLayer").Float("fOpacity", &m_fOpacity);
}

void FairSkinnedFilter::RenderPasses(const void* frame, void* output, const FrameInfo* /*info*/) {
    GLuint* t0 = TempTexture(0);
    GLuint* curveSlot = m_pRender->GetBindingSlot(2, 1);
    GLuint* curve[] = {curveSlot};
    GLuint* glow[] = {t0, curveSlot};
    m_pRender->Render(0, frame, nullptr, kSourcePicture, kTargetOutput, nullptr);
    m_pRender->Render(1, nullptr, nullptr, kSourcePicture, kTargetOutput, nullptr);
    // The curved picture goes to t0 instead of the output texture so that pass 3 can bind it as
    // source and as layer.
    m_pRender->Render(2, nullptr, t0, kSourcePicture, kTargetTexture, curve);
    // The curved picture in soft light over itself: t0 at units 0 and 1.
    m_pRender->Render(3, t0, output, kSourceTexture, kTargetOutput, glow);
}

// ----------------------------------------------------------------- Pink

PinkFilter::PinkFilter(GLESBase* renderer)
    : BaseCurveFilter(renderer, kMsgCreateProgramIsFailed, 2),
      m_pTableImage(nullptr),
      m_pCurveImage(nullptr),
      m_pFragSrc{},
      m_fOpacity{},
      m_fColor{},
      m_nColorCount(0) {
    // Six shaders for passes 0 to 5: the colour blend, the gradient lookup, the multiply, the
    // cream soft light and the curve follow the input conversion.
    AddPrograms(m_pFragSrc, {Shader01, Shader22, Shader16, Shader23, Shader24, Shader18});

    m_pTableImage = TableImage(grade::PinkTable(), 1);

    m_pCurveImage = ComposeCurveImage(kPinkMaster, kPinkRed, kPinkGreen, kNeutralCurvePoints);
}

void PinkFilter::BuildPasses(std::vector<ProgramRecord>& passes) {
    // On a 0 to 255 scale these are about (198, 145, 169), the dusty pink of pass 1, and (249,
    // 240, 228), the cream of pass 4.
    static const float kColors[2][4] = {{0.776f, 0.569f, 0.663f, 1.0f}, {0.976f, 0.941f, 0.894f, 1.0f}};
    for (int c = 0; c < 2; ++c) {
        for (int k = 0; k < 4; ++k) {
            m_fColor[c][k] = kColors[c][k];
        }
    }
    // The three opacities belong to passes 1, 3 and 4 in that order, so the index is not the pass
    // number.
    m_fOpacity[0] = 0.6f;
    m_fOpacity[1] = 0.8f;
    m_fOpacity[2] = 0.4f;
    // One count serves both colours, so both arrays must keep four elements.
    m_nColorCount = 4;

    AddInputPass(passes);
    AddPass(passes)
        .Previous("TextureSrc")
        .FloatArray("fColor", m_fColor[0], &m_nColorCount)
        .Float("fOpacity", &m_fOpacity[0]);
    AddPass(passes).Previous("TextureSrc").Image("TextureLayer", m_pTableImage);
    AddPass(passes).Previous("TextureSrc").Previous("TextureLayer").Float("fOpacity", &m_fOpacity[1]);
    AddPass(passes)
        .Previous("TextureSrc")
        .FloatArray("fColor", m_fColor[1], &m_nColorCount)
        .Float("fOpacity", &m_fOpacity[2]);
    AddPass(passes).Previous("TextureSrc").Image("TextureLayer", m_pCurveImage);
}

void PinkFilter::RenderPasses(const void* frame, void* output, const FrameInfo* /*info*/) {
    GLuint* t0 = TempTexture(0);
    GLuint* t1 = TempTexture(1);
    // The table belongs to pass 2 and the curve to pass 5. Passes 1 and 4 take their colour from
    // uniforms and need no extra texture.
    GLuint* table[] = {m_pRender->GetBindingSlot(2, 1)};
    GLuint* curve[] = {m_pRender->GetBindingSlot(5, 1)};
    GLuint* gradient[] = {t1};
    m_pRender->Render(0, frame, nullptr, kSourcePicture, kTargetOutput, nullptr);
    // The dusty-pink colour into t0, its rose gradient into t1.
    m_pRender->Render(1, nullptr, t0, kSourcePicture, kTargetTexture, nullptr);
    // t0 is read here and again in pass 3, so it must not be overwritten in between.
    m_pRender->Render(2, t0, t1, kSourceTexture, kTargetTexture, table);
    // t0 multiplied by the gradient, then the cream soft light and the curve.
    m_pRender->Render(3, t0, nullptr, kSourceTexture, kTargetOutput, gradient);
    // From here on the picture is back in the output texture, where pass 3 left it, and the
    // temporary textures are no longer needed.
    m_pRender->Render(4, nullptr, nullptr, kSourcePicture, kTargetOutput, nullptr);
    m_pRender->Render(5, nullptr, output, kSourcePicture, kTargetOutput, curve);
}

// ------------------------------------------------------------ factories

IFilter* CreateMovieFilter(GLESBase* renderer) { return new MovieFilter(renderer); }
// The factories keep no pointer to the filter, so deleting it falls to the caller. Construction
// already prepares the images; the passes are declared later, in BuildPasses.
IFilter* CreatePurpleFilter(GLESBase* renderer) { return new PurpleFilter(renderer); }
IFilter* CreateJapanStyleFilter(GLESBase* renderer) { return new JapanStyleFilter(renderer); }
IFilter* CreateFairSkinnedFilter(GLESBase* renderer) { return new FairSkinnedFilter(renderer); }
IFilter* CreatePinkFilter(GLESBase* renderer) { return new PinkFilter(renderer); }
