// The modern, freshness and portrait looks.
//
//   ModernFilter (36):     input conversion, the built-in cool curve
//                          (Shader46), a multiply vignette (Shader23) read
//                          from "/system/res/vignette3.png".
//   FreshnessFilter (66):  input conversion into temporary texture 0, the
//                          wash layer of "/system/res/f9.png" (Shader47) into
//                          temporary texture 1, the frame screened with that
//                          layer (Shader02), then soft light of the result
//                          with the frame (Shader04).
//   PortraitFilter (56):   input conversion into a temporary texture, soft
//                          light of the frame with itself at 0.4 (Shader04),
//                          then SierraFilter's map look (Shader32) with its
//                          maps f2 and f1 and its curve table.
#ifndef OLPO_FILTERS_BEAUTY_BEAUTY_LOOKS_H
#define OLPO_FILTERS_BEAUTY_BEAUTY_LOOKS_H

#include <cstdint>
#include <vector>

#include "filter/ShaderFilter.h"

namespace beauty {

// ModernFilter's curve table: 256 entries of (A, R, G, B), red equal to
// green, blue lifted above them from index 1 to 250, all three equal to
// their index from 251 on.
const int32_t* ModernTable();

}  // namespace beauty

class ModernFilter : public ShaderFilter {
public:
    explicit ModernFilter(GLESBase* renderer);

    ImageBuffer* m_pCurveImage;     // 256 x 1, packed from beauty::ModernTable()
    ImageBuffer* m_pVignetteImage;  // "/system/res/vignette3.png"; all zero when unreadable
    const char* m_pFragSource[3];   // Shader01, Shader46, Shader23
    float m_fOpacity;               // "fOpacity" of the vignette pass: 1.0

protected:
    void BuildPasses(std::vector<ProgramRecord>& passes) override;
    void RenderPasses(const void* frame, void* output, const FrameInfo* info) override;
};

class FreshnessFilter : public ShaderFilter {
public:
    explicit FreshnessFilter(GLESBase* renderer);

    ImageBuffer* m_pLayerImage;    // "/system/res/f9.png"; all zero when unreadable
    const char* m_pFragSource[4];  // Shader01, Shader47, Shader02, Shader04
    float m_fMirrorOriX;           // 0.0
    float m_fMirrorOriY;           // 0.0
    float m_fOpacity;              // 1.0, both blend passes

protected:
    void BuildPasses(std::vector<ProgramRecord>& passes) override;
    void RenderPasses(const void* frame, void* output, const FrameInfo* info) override;
};

class PortraitFilter : public ShaderFilter {
public:
    explicit PortraitFilter(GLESBase* renderer);

    ImageBuffer* m_pMapImage2;     // "/system/res/f2.png", bound as "inputTexture2"
    ImageBuffer* m_pMapImage3;     // "/system/res/f1.png", bound as "inputTexture3"
    ImageBuffer* m_pCurveImage;    // SierraFilter's table, bound as "inputTexture4"
    const char* m_pFragSource[3];  // Shader01, Shader04, Shader32
    float m_fOpacity;              // "fOpacity" of the blend pass: 0.4

protected:
    void BuildPasses(std::vector<ProgramRecord>& passes) override;
    void RenderPasses(const void* frame, void* output, const FrameInfo* info) override;
};

#endif  // OLPO_FILTERS_BEAUTY_BEAUTY_LOOKS_H
