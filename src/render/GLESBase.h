// The renderer interface that the engine and every filter use, and the
// renderer's state.  OffScreenRender implements it with an EGL pbuffer and an
// OpenGL ES 3 context.
#ifndef OLPO_RENDER_GLESBASE_H
#define OLPO_RENDER_GLESBASE_H

#include <EGL/egl.h>
#include <GLES3/gl3.h>

#include <cstdint>
#include <vector>

#include "IPhoto.h"

// Input format codes.
enum InputFormat : int32_t {
    kFormatSemiPlanar = 4,  // luma plane + interleaved chroma plane (U first)
    kFormatRGBA = 5,        // an RGBA picture in plane 0
    kFormatPlanar = 6,      // luma, V and U planes
    kFormatRGBA2 = 7,       // an RGBA picture in plane 0
};

inline bool IsYuvFormat(int format) { return format == kFormatSemiPlanar || format == kFormatPlanar; }

// One plane or picture.
struct PlaneDesc {
    int32_t nWidth;          // pixels
    int32_t nHeight;         // rows
    int32_t nBytesPerPixel;
    int32_t nStride;         // bytes per row
};

// What GLESBase::Init receives (filled by FilterEngine::Init).
struct RenderConfig {
    int32_t nInputFormat;
    int32_t nReserved[4];
    PlaneDesc stSrcY;        // the caller's luma plane: {stride, scanline, 1, stride}
    PlaneDesc stTexY;        // the luma texture: {width, height, 1, width}
    PlaneDesc stTarget;      // render target: {width, height, 4, 4 x width}
    PlaneDesc stReadBack;    // read-back rectangle: {outWidth, outHeight, 4, 4 x outWidth}
    PlaneDesc stOutput;      // the caller's output buffer, like the read-back
    uint8_t bCreateBuffers;  // non-zero: Init makes the buffers, Release frees them
    int32_t nTrailing;
};

// Binding kinds of a BindingRecord.
namespace BindingKind {
enum : int {
    Int = 1,         // values[0] -> int
    Float = 2,       // values[0] -> float
    IntArray = 3,    // values[0] -> first int, values[1] -> int count
    FloatArray = 4,  // values[0] -> first float, values[1] -> int count
    Image = 5,       // values[0] = RGBA pixels or null (previous result), values[1] -> width, values[2] -> height
    TextureY = 6,    // luma plane (frame plane 0); for RGBA input the RGBA picture
    TextureU = 7,    // U plane (frame plane 2)
    TextureV = 8,    // V plane (frame plane 1)
    TextureUV = 9,   // interleaved chroma plane (frame plane 2)
};
}  // namespace BindingKind

// One uniform or sampler of a program.  Its position in the list is its
// texture unit.
struct BindingRecord {
    int nKind = 0;
    const char* pName = nullptr;
    GLuint nTexture = 0;     // set by SetProgramParams for kinds 5 to 9
    GLint nLocation = 0;     // set by SetProgramParams
    std::vector<void*> vecValues;
};

struct AttribEntry {
    int nKind = 0;           // not read
    const char* pName = nullptr;
    GLint nLocation = 0;
};

// One program of a pass.
struct ProgramRecord {
    GLuint nProgram = 0;
    GLuint nVertexShader = 0;
    GLuint nFragmentShader = 0;
    AttribEntry stPosition;  // "vPosition"
    AttribEntry stTexCoord;  // "vTexCoord"
    std::vector<BindingRecord> vecBindings;
};

// Source kinds and targets of GLESBase::Render.
enum RenderSourceKind : int { kSourcePicture = 0, kSourceTexture = 1 };
enum RenderTarget : int { kTargetOutput = 0, kTargetTexture = 1 };

class GLESBase {
public:
    GLESBase();
    virtual ~GLESBase();

    virtual int CheckGLError(const char* operationName);
    virtual int InitEGL() = 0;
    virtual int FreeEGL() = 0;
    virtual int CopyPlaneIn(const void* source, int sourceWidth, int sourceHeight, int sourceBpp,
                            int sourceStride, void* destination, int destinationWidth,
                            int destinationHeight, int destinationBpp, int destinationStride) = 0;
    virtual int CopyPlaneOut(const void* source, int sourceWidth, int sourceHeight, int sourceBpp,
                             int sourceStride, void* destination, int destinationWidth,
                             int destinationHeight, int destinationBpp, int destinationStride) = 0;
    virtual int Init(const RenderConfig* config) = 0;
    virtual int InitBuffer() = 0;
    virtual int CreateProgram(int count, const char** fragmentSources) = 0;
    virtual int CreateTempTex(int count) = 0;
    virtual int SetProgramParams(std::vector<ProgramRecord>* passes) = 0;
    // Address of the texture field of a binding in the renderer's copy of the
    // pass list; null when the program or binding does not exist.
    virtual GLuint* GetBindingSlot(int program, int binding) = 0;
    virtual int SetValue(int program, int binding, int kind, int element, const void* source) = 0;
    virtual int SetMirror(const FrameInfo* info) = 0;
    virtual int Render(int program, const void* source, void* destination, int sourceKind,
                       int target, GLuint** textureList) = 0;
    virtual int DestroyProgram() = 0;
    virtual int DestroyTempTex(int count) = 0;
    virtual int FreeBuffer() = 0;
    virtual int Release() = 0;

    // Step 1 of Init: copies the configuration into the members and works out
    // the chroma descriptors (halves truncated) and the pixel-buffer sizes.
    void StoreConfig(const RenderConfig& config);

    // ---- state (read by filters and by the renderer itself) ----
    EGLDisplay m_pDisplay;
    EGLSurface m_pSurface;
    EGLContext m_pContext;

    float m_fQuad[8];
    float m_fTexCoord[8];
    float m_fPlaneTexCoord[8];

    GLuint m_nQuadBuffer;
    GLuint m_nTexCoordBuffer;
    GLuint m_nPlaneTexCoordBuffer;

    GLuint m_nTextureY;
    GLuint m_nTextureUV;
    GLuint m_nTextureV;
    GLuint m_nTextureU;

    GLuint m_nImageTextures[8];
    int32_t m_nImageTextureCount;

    GLuint m_nOutputTexture;

    GLuint m_nPixelBufferY;
    GLuint m_nPixelBufferUV;
    GLuint m_nPixelBufferV;
    GLuint m_nPixelBufferU;
    GLuint m_nPixelBufferOut;

    void* m_pMappedY;
    void* m_pMappedUV;
    void* m_pMappedOut;

    int32_t m_nProgramCount;
    std::vector<ProgramRecord> m_vecPrograms;

    int32_t m_nInputFormat;

    PlaneDesc m_stSrcY;
    PlaneDesc m_stSrcUV;
    PlaneDesc m_stSrcV;
    PlaneDesc m_stSrcU;

    PlaneDesc m_stTexY;
    int32_t m_nSizeY;
    PlaneDesc m_stTexUV;
    int32_t m_nSizeUV;
    PlaneDesc m_stTexV;
    int32_t m_nSizeV;
    PlaneDesc m_stTexU;
    int32_t m_nSizeU;

    PlaneDesc m_stTarget;
    PlaneDesc m_stReadBack;
    int32_t m_nSizeReadBack;
    PlaneDesc m_stOutput;

    float m_fMirror;
    float m_fFactor;

    uint8_t m_bCreateBuffers;
    uint8_t m_bAttached;

    std::vector<GLuint> m_vecTempTextures;

    int32_t m_nLastError;
};

#endif  // OLPO_RENDER_GLESBASE_H
