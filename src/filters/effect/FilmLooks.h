// The film and print looks of the multi-pass effect family.
//   AestheticismFilter (10): navy exclusion, tone curves, a soft screen of
//     the result over itself: soft film with a navy tint.
//   FilmFilter (15, 74): colour adjustment, soft light of the picture over
//     itself, a lifted grey ramp, tone curves: matte colour film.
//   BWFilmFilter (31, 76): the film chain with its own ramp, then grey:
//     matte black and white.
//   TimeFilter (16): one curve pass through stretched built-in tables: an
//     aged, yellowed print.
//   BluesFilter (17, 83): one curve pass through built-in tables: cool and
//     bright.
#ifndef OLPO_FILTERS_EFFECT_FILM_LOOKS_H
#define OLPO_FILTERS_EFFECT_FILM_LOOKS_H

#include <vector>

#include "filter/ShaderFilter.h"

class AestheticismFilter : public BaseCurveFilter {
public:
    explicit AestheticismFilter(GLESBase* renderer);

    ImageBuffer* m_pCurveImage;  // 256 x 1, the composed curves
    const char* m_pFragSrc[4];   // Shader01, Shader20, Shader18, Shader02
    float m_fOpacity[2];         // pass 1, pass 3
    float m_fColor[4];
    int m_nColorCount;

protected:
    void BuildPasses(std::vector<ProgramRecord>& passes) override;
    void RenderPasses(const void* frame, void* output, const FrameInfo* info) override;
};

// The chain FilmFilter and BWFilmFilter share: input, colour adjustment into
// t0, t0 soft light over itself, the grey ramp, the tone curves and, for the
// black-and-white look, grey.
class FilmChainFilter : public BaseCurveFilter {
public:
    ImageBuffer* m_pRampImage;   // 256 x 1 grey ramp
    ImageBuffer* m_pCurveImage;  // 256 x 1, the composed curves
    const char* m_pFragSrc[6];   // Shader01, Shader11, Shader04, Shader28, Shader18 (, Shader03)
    float m_fOpacity;
    float m_fSaturation;
    float m_fContrast;
    float m_fBrightness;

    int ProgramCount() const { return m_bGrey ? 6 : 5; }

protected:
    FilmChainFilter(GLESBase* renderer, const uint8_t* ramp, bool grey);

    void BuildPasses(std::vector<ProgramRecord>& passes) override;
    void RenderPasses(const void* frame, void* output, const FrameInfo* info) override;

private:
    bool m_bGrey;
};

class FilmFilter : public FilmChainFilter {
public:
    explicit FilmFilter(GLESBase* renderer);
};

class BWFilmFilter : public FilmChainFilter {
public:
    explicit BWFilmFilter(GLESBase* renderer);
};

// The design TimeFilter and BluesFilter share: input, then the curve pass of
// Shader18 with the filter's curve image.
class PrintCurveFilter : public BaseCurveFilter {
public:
    ImageBuffer* m_pCurveImage = nullptr;
    const char* m_pFragSrc[2];  // Shader01, Shader18

protected:
    explicit PrintCurveFilter(GLESBase* renderer);

    void BuildPasses(std::vector<ProgramRecord>& passes) override;
    void RenderPasses(const void* frame, void* output, const FrameInfo* info) override;
};

class TimeFilter : public PrintCurveFilter {
public:
    explicit TimeFilter(GLESBase* renderer);
};

class BluesFilter : public PrintCurveFilter {
public:
    explicit BluesFilter(GLESBase* renderer);
};

#endif  // OLPO_FILTERS_EFFECT_FILM_LOOKS_H
