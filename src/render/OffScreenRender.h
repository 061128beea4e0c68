// The renderer: an EGL pbuffer surface with an OpenGL ES 3 context.
#ifndef OLPO_RENDER_OFFSCREEN_RENDER_H
#define OLPO_RENDER_OFFSCREEN_RENDER_H

#include "render/GLESBase.h"

class OffScreenRender : public virtual GLESBase {
public:
    OffScreenRender();
    ~OffScreenRender() override;

    int InitEGL() override;
    int FreeEGL() override;
    int CopyPlaneIn(const void* source, int sourceWidth, int sourceHeight, int sourceBpp,
                    int sourceStride, void* destination, int destinationWidth, int destinationHeight,
                    int destinationBpp, int destinationStride) override;
    int CopyPlaneOut(const void* source, int sourceWidth, int sourceHeight, int sourceBpp,
                     int sourceStride, void* destination, int destinationWidth, int destinationHeight,
                     int destinationBpp, int destinationStride) override;
    int Init(const RenderConfig* config) override;
    int InitBuffer() override;
    int CreateProgram(int count, const char** fragmentSources) override;
    int CreateTempTex(int count) override;
    int SetProgramParams(std::vector<ProgramRecord>* passes) override;
    GLuint* GetBindingSlot(int program, int binding) override;
    int SetValue(int program, int binding, int kind, int element, const void* source) override;
    int SetMirror(const FrameInfo* info) override;
    int Render(int program, const void* source, void* destination, int sourceKind, int target,
               GLuint** textureList) override;
    int DestroyProgram() override;
    int DestroyTempTex(int count) override;
    int FreeBuffer() override;
    int Release() override;

    GLuint m_nFrameBuffer;
    int32_t m_bFirstReadBackDone;

private:
    int Attach();
    int Detach();
};

#endif  // OLPO_RENDER_OFFSCREEN_RENDER_H
