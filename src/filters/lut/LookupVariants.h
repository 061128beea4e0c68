// The colour-lookup looks with a pass more than the template: a
// shadows-and-highlights pass before the lookup (T1, built only through its
// factory), a soft-light layer after it (lightly elegant), a tone curve after
// it (quietly elegant, filmic) and a one-row tone table after it (passion).
// Each lookup pass is the template's: the lookup image read from its file,
// "fIntensity" bound after it.
#ifndef OLPO_FILTERS_LUT_LOOKUP_VARIANTS_H
#define OLPO_FILTERS_LUT_LOOKUP_VARIANTS_H

#include <cstdint>

#include "filter/FilterCreators.h"
#include "filter/ShaderFilter.h"

// T1: open shadows and soft contrast.  The picture's shadows are lifted
// ("fShadows" 0.1, "fHighlights" 0.0), then it goes through the clean,
// neutral-warm lookup "/system/res/T1" at an intensity of 0.8.  No filter
// id selects it.
class T1Filter final : public ShaderFilter {
public:
    static constexpr const char* kLookupPath = "/system/res/T1";

    explicit T1Filter(GLESBase* renderer);

    ImageBuffer* m_pLookupImage;   // owned; empty when the file cannot be read
    const char* m_pFragSource[3];  // conversion, shadows and highlights, lookup
    float m_fIntensity;            // "fIntensity": 0.8 once the passes are set up
    float m_fShadows;              // "fShadows": 0.1
    float m_fHighlights;           // "fHighlights": 0.0

protected:
    void BuildPasses(std::vector<ProgramRecord>& passes) override;
    void RenderPasses(const void* frame, void* output, const FrameInfo* info) override;
};

// Lightly elegant (id 63): luminous, airy pastel.  The pastel lookup
// "/system/res/filter/f14-0", then the soft centre glow
// "/system/res/filter/f14-1" laid over it by soft light at 0.4.
class LightlyElegantFilter final : public ShaderFilter {
public:
    static constexpr int kFilterId = 63;
    static constexpr const char* kLookupPath = "/system/res/filter/f14-0";
    static constexpr const char* kLayerPath = "/system/res/filter/f14-1";

    explicit LightlyElegantFilter(GLESBase* renderer);

    ImageBuffer* m_pLookupImage;   // owned; empty when the file cannot be read
    ImageBuffer* m_pLayerImage;    // owned; empty when the file cannot be read
    const char* m_pFragSource[3];  // conversion, lookup, soft-light blend
    float m_fIntensity;            // "fIntensity": 1.0
    float m_fOpacity;              // "fOpacity": 0.4

protected:
    void BuildPasses(std::vector<ProgramRecord>& passes) override;
    void RenderPasses(const void* frame, void* output, const FrameInfo* info) override;
};

// The lookup (intensity 1.0) followed by a pass through a one-row curve
// image: a tone curve or a tone table.  Base is ShaderFilter or
// BaseCurveFilter; the class makes its programs and images.
template <class Base>
class LookupThenCurveFilter : public Base {
public:
    ImageBuffer* m_pLookupImage = nullptr;  // owned; empty when the file cannot be read
    ImageBuffer* m_pCurveImage = nullptr;   // owned, 256 x 1
    float m_fIntensity = 0.0f;              // "fIntensity": 1.0

protected:
    using Base::Base;

    void BuildPasses(std::vector<ProgramRecord>& passes) override {
        this->AddInputPass(passes);
        m_fIntensity = 1.0f;
        this->AddLookupPass(passes, m_pLookupImage, &m_fIntensity);
        this->AddPass(passes).Previous("TextureSrc").Image("TextureLayer", m_pCurveImage);
    }

    void RenderPasses(const void* frame, void* output, const FrameInfo* /*info*/) override {
        GLESBase* r = this->m_pRender;
        GLuint* lookupSlot = r->GetBindingSlot(1, 1);
        GLuint* curveSlot = r->GetBindingSlot(2, 1);
        GLuint* lookup[1] = {lookupSlot};
        // Only the first entry is read: the curve pass has one image after its source.
        GLuint* curve[2] = {curveSlot, lookupSlot};
        r->Render(0, frame, nullptr, kSourcePicture, kTargetOutput, nullptr);
        r->Render(1, nullptr, nullptr, kSourcePicture, kTargetOutput, lookup);
        r->Render(2, nullptr, output, kSourcePicture, kTargetOutput, curve);
    }
};

// The lookup followed by one tone curve, the same for both looks: a master
// curve from (0, 64) up to (241, 247), which lifts the blacks into a matte
// floor, composed with the neutral channel curve.
class ToneCurveLookupFilter : public LookupThenCurveFilter<BaseCurveFilter> {
public:
    // The curve's control points, (x, y) pairs.
    static const uint8_t kMasterPoints[15 * 2];

    // m_pCurveImage: pixel i = composed (R, G, B)[i], 255.
    const char* m_pFragSource[3];  // conversion, lookup, curve

protected:
    ToneCurveLookupFilter(GLESBase* renderer, const char* lookupPath);
};

// Quietly elegant (ids 8 and 64): muted, cool and matte.
class QuietlyElegantFilter final : public ToneCurveLookupFilter {
public:
    static constexpr int kFilterId = 64;
    static constexpr int kAliasFilterId = 8;
    static constexpr const char* kLookupPath = "/system/res/filter/f15";
    explicit QuietlyElegantFilter(GLESBase* renderer) : ToneCurveLookupFilter(renderer, kLookupPath) {}
};

// Filmic (id 75): film print, warm highlights over teal shadows.
class FilmicFilter final : public ToneCurveLookupFilter {
public:
    static constexpr int kFilterId = 75;
    static constexpr const char* kLookupPath = "/system/res/filter/f20";
    explicit FilmicFilter(GLESBase* renderer) : ToneCurveLookupFilter(renderer, kLookupPath) {}
};

// Passion (id 73): warm, vivid but faded.  The warm lookup
// "/system/res/filter/f21", then a one-row tone table that lifts the dark
// levels to 48.
class PassionFilter final : public LookupThenCurveFilter<ShaderFilter> {
public:
    static constexpr int kFilterId = 73;
    static constexpr const char* kLookupPath = "/system/res/filter/f21";

    // The tone table: entry 0 is 48; each next entry is the same or one more
    // (flat at 48 listed steps), 255 from index 252 on.
    static const uint8_t kToneTable[256];

    explicit PassionFilter(GLESBase* renderer);

    // m_pCurveImage: pixel i = (table[i] x 3, 255).
    const char* m_pFragSource[3];  // conversion, lookup, tone
};

#endif  // OLPO_FILTERS_LUT_LOOKUP_VARIANTS_H
