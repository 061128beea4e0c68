/*
 * Builds the looks that need more than a single lookup: a shadows pass before it, a layer blended
 * after it, or a tone curve. The constructors register programs in pass order and prepare the
 * images. T1Filter and LightlyElegantFilter then bind and draw their own passes, in which the
 * frame enters at pass 0 and the result leaves at the last one. The curve looks only choose their
 * programs and images here and leave the rest to LookupThenCurveFilter.
 */
#include "filters/lut/LookupVariants.h"

#include "filter/ToneCurve.h"

// Every pass below starts from a record of its own (AddPass): the bindings
// of one pass are never carried into the next.

// ------------------------------------------------------------------ T1

T1Filter::T1Filter(GLESBase* renderer)
    : ShaderFilter(renderer, kMsgProgramFailedToCreate), m_pLookupImage(nullptr), m_pFragSource{},
      m_fIntensity(0.0f), m_fShadows(0.0f), m_fHighlights(0.0f) {
    // Added one by one because the middle text comes through AddOwnProgram. The order must stay
    // that of the passes: 0 converts, 1 adjusts the tones, 2 looks up.
    m_pFragSource[0] = AddProgram(Shader01);
    // The shadows-and-highlights pass is this class's own text, held
    // scrambled in the store like every other program.
    m_pFragSource[1] = AddOwnProgram(OwnShadowsHighlights);
    m_pFragSource[2] = AddProgram(Shader49);
    m_pLookupImage = LoadImage(kLookupPath);
}

void T1Filter::BuildPasses(std::vector<ProgramRecord>& passes) {
    AddInputPass(passes);
    // Complete this record before the next pass is appended: passes is a std::vector, and growing
    // it can move its elements.
    PassBuilder tone = AddPass(passes);
    tone.Previous("TextureSrc");
    m_fShadows = 0.1f;
    tone.Float("fShadows", &m_fShadows);
    m_fHighlights = 0.0f;
    tone.Float("fHighlights", &m_fHighlights);
    // Lower than the 1.0 that LookupFilter and LightlyElegantFilter give the same uniform.
    m_fIntensity = 0.8f;
    AddLookupPass(passes, m_pLookupImage, &m_fIntensity);
}

void T1Filter::RenderPasses(const void* frame, void* output, const FrameInfo* /*info*/) {
    // The lookup is pass 2 here, not pass 1 as in LookupFilter, because the tone pass comes before
    // it. Inserting or moving a pass means changing this index too.
    GLuint* lookup[1] = {m_pRender->GetBindingSlot(2, 1)};
    m_pRender->Render(0, frame, nullptr, kSourcePicture, kTargetOutput, nullptr);
    // Null source and null target: the pass reads the current picture and draws back to the output
    // texture. It binds no image of its own, hence the null texture list.
    m_pRender->Render(1, nullptr, nullptr, kSourcePicture, kTargetOutput, nullptr);
    m_pRender->Render(2, nullptr, output, kSourcePicture, kTargetOutput, lookup);
}

IFilter* CreateT1Filter(GLESBase* renderer) { return new T1Filter(renderer); }

// ------------------------------------------------------ lightly elegant

LightlyElegantFilter::LightlyElegantFilter(GLESBase* renderer)
    : ShaderFilter(renderer, kMsgProgramFailedToCreate), m_pLookupImage(nullptr), m_pLayerImage(nullptr),
      m_pFragSource{}, m_fIntensity(0.0f), m_fOpacity(0.0f) {
    // Shader04 is the text RetroFilter uses for its soft-light blend; here the layer is a loaded
    // image instead of an earlier frame.
    AddPrograms(m_pFragSource, {Shader01, Shader49, Shader04});
    m_pLookupImage = LoadImage(kLookupPath);
    m_pLayerImage = LoadImage(kLayerPath);
}

void LightlyElegantFilter::BuildPasses(std::vector<ProgramRecord>& passes) {
    AddInputPass(passes);
    m_fIntensity = 1.0f;
    AddLookupPass(passes, m_pLookupImage, &m_fIntensity);
    PassBuilder blend = AddPass(passes);
    // The order of these two bindings matters: TextureSrc becomes binding 0 and TextureLayer
    // binding 1, the number RenderPasses asks for.
    blend.Previous("TextureSrc").Image("TextureLayer", m_pLayerImage);
    m_fOpacity = 0.4f;
    blend.Float("fOpacity", &m_fOpacity);
}

// Each image goes only to the pass that samples it: the lookup to pass 1, the layer to pass 2. The
// layer is therefore blended over colours that are already mapped and does not go through the
// lookup itself.
void LightlyElegantFilter::RenderPasses(const void* frame, void* output, const FrameInfo* /*info*/) {
    GLuint* lookup[1] = {m_pRender->GetBindingSlot(1, 1)};
    GLuint* layer[1] = {m_pRender->GetBindingSlot(2, 1)};
    m_pRender->Render(0, frame, nullptr, kSourcePicture, kTargetOutput, nullptr);
    m_pRender->Render(1, nullptr, nullptr, kSourcePicture, kTargetOutput, lookup);
    m_pRender->Render(2, nullptr, output, kSourcePicture, kTargetOutput, layer);
}

IFilter* CreateLightlyElegantFilter(GLESBase* renderer) { return new LightlyElegantFilter(renderer); }

// ------------------------------------------- quietly elegant and filmic

const uint8_t ToneCurveLookupFilter::kMasterPoints[15 * 2] = {
    0,   64,  17,  72,  23,  75,  42,  86,  53,  92,  65,  100, 76,  111, 98,  131,
    112, 145, 132, 163, 152, 183, 171, 200, 197, 218, 214, 229, 241, 247,
};

// The lookup file is the caller's choice while the curve points are fixed, so objects of this
// class share one curve whatever path they are given. The points are input and output pairs: (132,
// 163) lifts a mid level by 31, (241, 247) a bright one by only 6. The three channel curves are
// neutral, which leaves the shaping to the master curve.
ToneCurveLookupFilter::ToneCurveLookupFilter(GLESBase* renderer, const char* lookupPath)
    : LookupThenCurveFilter(renderer, kMsgProgramFailedToCreate), m_pFragSource{} {
    AddPrograms(m_pFragSource, {Shader01, Shader49, Shader18});
    m_pLookupImage = LoadImage(lookupPath);
    // The master curve starts at (0, 64): only (255, 255) is added, so the
    // blacks stay lifted.
    m_pCurveImage = ComposeCurveImage(kMasterPoints, kNeutralCurvePoints, kNeutralCurvePoints, kNeutralCurvePoints);
}

IFilter* CreateQuietlyElegantFilter(GLESBase* renderer) { return new QuietlyElegantFilter(renderer); }
IFilter* CreateFilmicFilter(GLESBase* renderer) { return new FilmicFilter(renderer); }

// ------------------------------------------------------------- passion

const uint8_t PassionFilter::kToneTable[256] = {
     48,  48,  48,  48,  48,  48,  48,  48,  48,  49,  49,  49,  49,  49,  49,  49,
     50,  50,  50,  50,  51,  51,  51,  52,  52,  53,  53,  53,  54,  54,  55,  55,
     56,  56,  57,  57,  58,  59,  59,  60,  60,  61,  62,  62,  63,  64,  64,  65,
     66,  66,  67,  68,  68,  69,  70,  71,  71,  72,  73,  74,  74,  75,  76,  77,
     77,  78,  79,  80,  81,  82,  82,  83,  84,  85,  86,  87,  87,  88,  89,  90,
     91,  92,  92,  93,  94,  95,  96,  97,  98,  99, 100, 100, 101, 102, 103, 104,
    105, 106, 107, 108, 108, 109, 110, 111, 112, 113, 114, 115, 116, 117, 118, 119,
    119, 120, 121, 122, 123, 124, 125, 126, 127, 128, 129, 130, 131, 132, 133, 133,
    134, 135, 136, 137, 138, 139, 140, 141, 142, 143, 144, 145, 146, 147, 148, 149,
    150, 151, 152, 152, 153, 154, 155, 156, 157, 158, 159, 160, 161, 162, 163, 164,
    165, 166, 167, 168, 169, 170, 171, 172, 173, 174, 175, 176, 177, 178, 179, 179,
    180, 181, 182, 183, 184, 185, 186, 187, 188, 189, 190, 191, 192, 193, 194, 195,
    196, 197, 198, 199, 200, 201, 202, 203, 204, 205, 206, 207, 208, 209, 210, 211,
    212, 213, 214, 215, 216, 217, 218, 219, 219, 220, 221, 222, 223, 224, 225, 226,
    227, 228, 229, 230, 231, 232, 233, 234, 235, 236, 237, 238, 239, 240, 241, 242,
    243, 244, 245, 246, 247, 248, 249, 250, 251, 252, 253, 254, 255, 255, 255, 255,
};

// The table is indexed by level and already holds all 256 outputs, so it goes to CurveImage
// directly, with no points to compose as in ToneCurveLookupFilter. Levels 0 to 8 give 48, level
// 128 gives 134, and 252 to 255 give 255: blacks are lifted and the top clips slightly early.
PassionFilter::PassionFilter(GLESBase* renderer)
    : LookupThenCurveFilter(renderer, kMsgProgramFailedToCreate), m_pFragSource{} {
    AddPrograms(m_pFragSource, {Shader01, Shader49, Shader28});
    m_pLookupImage = LoadImage(kLookupPath);
    // One table for red, green and blue, so equal channels stay equal through the curve and any
    // colour cast comes from the lookup.
    m_pCurveImage = CurveImage(kToneTable, kToneTable, kToneTable);
}

IFilter* CreatePassionFilter(GLESBase* renderer) { return new PassionFilter(renderer); }
