/*
 * Draws the source picture to the output with a single Render call, using the program and input
 * pass registered beforehand.
 */
#include "filter/NoneFilter.h"

#include "filter/FilterCreators.h"

// The ShaderFilter base is constructed first, so AddProgram runs on a ready base.
NoneFilter::NoneFilter(GLESBase* renderer)
    : ShaderFilter(renderer, kMsgProgramFailedToCreate), m_pFragSrc(AddProgram(Shader01)) {}

void NoneFilter::BuildPasses(std::vector<ProgramRecord>& passes) { AddInputPass(passes); }

void NoneFilter::RenderPasses(const void* frame, void* output, const FrameInfo* /*info*/) {
    m_pRender->Render(0, frame, output, kSourcePicture, kTargetOutput, nullptr);
}

IFilter* CreateNoneFilter(GLESBase* renderer) { return new NoneFilter(renderer); }
