#include "filters/beauty/GreyCurveLook.h"

GreyCurveLook::GreyCurveLook(GLESBase* renderer, const int32_t* table)
    : ShaderFilter(renderer, kMsgProgramFailedToCreate), m_pCurveImage(nullptr), m_pFragSource{} {
    AddPrograms(m_pFragSource, {Shader01, Shader03, Shader48});
    m_pCurveImage = TableImage(table, 1);
}

void GreyCurveLook::BuildPasses(std::vector<ProgramRecord>& passes) {
    AddInputPass(passes);
    // Each pass gets a record of its own: no binding of one pass is carried
    // into the next.
    AddPass(passes).Previous("TextureSrc");
    AddPass(passes).Previous("TextureSrc").Image("TextureLayer", m_pCurveImage);
}

void GreyCurveLook::RenderPasses(const void* frame, void* output, const FrameInfo* /*info*/) {
    GLuint* curve[1] = {m_pRender->GetBindingSlot(2, 1)};
    m_pRender->Render(0, frame, nullptr, kSourcePicture, kTargetOutput, nullptr);
    m_pRender->Render(1, nullptr, nullptr, kSourcePicture, kTargetOutput, nullptr);
    m_pRender->Render(2, nullptr, output, kSourcePicture, kTargetOutput, curve);
}
