// The renderer: an EGL pbuffer surface with an OpenGL ES 3 context.
#ifndef OLPO_RENDER_OFFSCREEN_RENDER_H
#define OLPO_RENDER_OFFSCREEN_RENDER_H

#include <string>

#include "render/GLESBase.h"

// The line CreateProgram puts before every fragment text: the renderer's
// input format, so that the conversion text compiles for that one layout.
std::string InputFormatDefine(int format);

// Whether InitEGL takes a frame of stride x scanline: both at most the
// largest pbuffer width of the renderer's config.
bool FrameFitsPbuffer(EGLint largestPbufferWidth, int stride, int scanline);

// The largest pbuffer width of the config a renderer chooses, asked of EGL
// without making a renderer.  False when EGL cannot tell (no display, no such
// config).
bool QueryLargestPbufferWidth(EGLint* largest);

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
    // Render's steps.
    int CheckPass(int program, const void* source, const void* destination, int sourceKind,
                  int target, GLuint** textureList) const;
    bool PassSamples(int program, const void* source, int sourceKind, GLuint** textureList,
                     GLuint texture) const;
    void UploadPlane(const BindingRecord& binding, int unit, const void* const* planes);
    void BindAndDraw(const ProgramRecord& record, const void* source, int sourceKind, GLuint** textureList);
    void ReadBack(void* destination);
    void MakeTexture(GLuint* texture, GLenum format, int width, int height, GLenum filter);
    // MakeTexture's parameters and storage on a texture that exists.
    void SpecifyTexture(GLuint texture, GLenum format, int width, int height, GLenum filter);

    // A pass that samples its own target draws into the target's twin, and
    // the two then trade places (see SwapWithTwin).
    GLuint* TwinOf(GLuint texture);
    void SwapWithTwin(GLuint* twin, GLuint texture);

    GLuint m_nOutputTwin;            // twin of m_nOutputTexture
    std::vector<GLuint> m_vecTempTwins;  // twin of each m_vecTempTextures entry
    GLuint m_nAttachedTexture;       // the colour texture attached last
    int32_t m_nFirstRecordedProgram; // programs below this index have no pass record
    std::vector<bool> m_vecLinked;   // per program of m_vecPrograms: it compiled and linked
    bool m_bStorageY;                // the current pixel buffers have storage
    bool m_bStorageUV;
    bool m_bStorageOut;
    bool m_bBuffersLive;             // InitBuffer's objects exist (no FreeBuffer or FreeEGL since)
};

#endif  // OLPO_RENDER_OFFSCREEN_RENDER_H
