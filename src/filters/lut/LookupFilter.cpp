/*
 * Runs a look in two passes: the camera frame is converted into the output texture, then mapped
 * through the lookup image and read back. The constructor registers both programs and loads the
 * image, BuildPasses binds them, and RenderPasses draws by pass index. The macro list in the
 * header generates the factories and the table.
 */
#include "filters/lut/LookupFilter.h"

LookupFilter::LookupFilter(GLESBase* renderer, const char* lookupPath)
    : ShaderFilter(renderer, kMsgProgramFailedToCreate), m_pLookupImage(nullptr),
      m_pFragSource{nullptr, nullptr}, m_fIntensity(0.0f), m_pLookupPath(lookupPath) {
    AddPrograms(m_pFragSource, {Shader01, Shader49});
    m_pLookupImage = LoadImage(lookupPath);
}

void LookupFilter::BuildPasses(std::vector<ProgramRecord>& passes) {
    AddInputPass(passes);
    m_fIntensity = 1.0f;
    AddLookupPass(passes, m_pLookupImage, &m_fIntensity);
}

void LookupFilter::RenderPasses(const void* frame, void* output, const FrameInfo* /*info*/) {
    // Pass 1, binding 1: the slot of the lookup image.
    GLuint* textures[1] = {m_pRender->GetBindingSlot(1, 1)};
    m_pRender->Render(0, frame, nullptr, kSourcePicture, kTargetOutput, nullptr);
    m_pRender->Render(1, nullptr, output, kSourcePicture, kTargetOutput, textures);
}

#define OLPO_DEFINE_LOOKUP_LOOK(Class, id, path) \
    IFilter* Create##Class(GLESBase* renderer) { return new Class(renderer); }
OLPO_LOOKUP_LOOKS(OLPO_DEFINE_LOOKUP_LOOK)
#undef OLPO_DEFINE_LOOKUP_LOOK

#define OLPO_LOOKUP_LOOK_ROW(Class, id, path) {#Class, id, path, &Create##Class},
const LookupLook kLookupLooks[] = {OLPO_LOOKUP_LOOKS(OLPO_LOOKUP_LOOK_ROW)};
#undef OLPO_LOOKUP_LOOK_ROW
// Derived from the rows, so a look added to the list is counted without an edit here.
const int kLookupLookCount = static_cast<int>(sizeof(kLookupLooks) / sizeof(kLookupLooks[0]));
