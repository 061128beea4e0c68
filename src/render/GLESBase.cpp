/*
 * Gives a renderer its empty starting state and turns a configuration into plane layouts. The
 * constructor fills the vertex arrays that InitBuffer later uploads. StoreConfig has to run before
 * InitEGL and InitBuffer, which read the sizes it stores.
 */
#include "render/GLESBase.h"

#include <cstring>

#include "platform/Log.h"

namespace {
// x, y pairs: bottom left, bottom right, top left, top right. kTexCoord lists its corners in the
// same order, so (-1, -1) samples (0, 0).
const float kQuad[8] = {-1.0f, -1.0f, 1.0f, -1.0f, -1.0f, 1.0f, 1.0f, 1.0f};
const float kTexCoord[8] = {0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 1.0f, 1.0f, 1.0f};
}  // namespace

// Makes no GL or EGL call, so no context is needed yet. Names left at 0, such as the UV texture
// for planar input, are ignored by glDelete calls.
GLESBase::GLESBase()
    : m_pDisplay(EGL_NO_DISPLAY),
      m_pSurface(EGL_NO_SURFACE),
      m_pContext(EGL_NO_CONTEXT),
      m_nQuadBuffer(0),
      m_nTexCoordBuffer(0),
      m_nPlaneTexCoordBuffer(0),
      m_nTextureY(0),
      m_nTextureUV(0),
      m_nTextureV(0),
      m_nTextureU(0),
      m_nImageTextures{},
      m_nImageTextureCount(0),
      m_nOutputTexture(0),
      m_nPixelBufferY(0),
      m_nPixelBufferUV(0),
      m_nPixelBufferV(0),
      m_nPixelBufferU(0),
      m_nPixelBufferOut(0),
      m_pMappedY(nullptr),
      m_pMappedUV(nullptr),
      m_pMappedOut(nullptr),
      m_nProgramCount(0),
      m_nInputFormat(0),
      m_stSrcY{},
      m_stSrcUV{},
      m_stSrcV{},
      m_stSrcU{},
      m_stTexY{},
      m_nSizeY(0),
      m_stTexUV{},
      m_nSizeUV(0),
      m_stTexV{},
      m_nSizeV(0),
      m_stTexU{},
      m_nSizeU(0),
      m_stTarget{},
      m_stReadBack{},
      m_nSizeReadBack(0),
      m_stOutput{},
      m_fMirror(0.0f),
      m_fFactor(0.0f),
      m_bCreateBuffers(1),
      m_bAttached(0),
      m_nLastError(0) {
    std::memcpy(m_fQuad, kQuad, sizeof(m_fQuad));
    std::memcpy(m_fTexCoord, kTexCoord, sizeof(m_fTexCoord));
    std::memcpy(m_fPlaneTexCoord, kTexCoord, sizeof(m_fPlaneTexCoord));
}

// Frees only memory: GL and EGL objects are released by explicit operations.
GLESBase::~GLESBase() = default;

// GL can hold several error flags, so the loop reads until none is left; the result is 0 even when
// errors were logged.
int GLESBase::CheckGLError(const char* operationName) {
    for (GLenum error = glGetError(); error != GL_NO_ERROR; error = glGetError()) {
        LOGE("quorix, after %s() glError (0x%x)\n", operationName, error);
    }
    return 0;
}

void GLESBase::StoreConfig(const RenderConfig& config) {
    m_nInputFormat = config.nInputFormat;
    m_stSrcY = config.stSrcY;
    m_stTexY = config.stTexY;
    m_stTarget = config.stTarget;
    m_stReadBack = config.stReadBack;
    m_stOutput = config.stOutput;
    m_bCreateBuffers = config.bCreateBuffers;

    const PlaneDesc& src = m_stSrcY;
    // Chroma strides come from the halved width, not from nStride: a 5-pixel luma row at 1 byte
    // gives 2 UV pairs, 4 bytes.
    m_stSrcUV = {src.nWidth / 2, src.nHeight / 2, 2 * src.nBytesPerPixel, (src.nWidth / 2) * 2 * src.nBytesPerPixel};
    m_stSrcV = {src.nWidth / 2, src.nHeight / 2, src.nBytesPerPixel, (src.nWidth / 2) * src.nBytesPerPixel};
    m_stSrcU = m_stSrcV;

    const PlaneDesc& tex = m_stTexY;
    m_stTexUV = {tex.nWidth / 2, tex.nHeight / 2, 2 * tex.nBytesPerPixel, (tex.nWidth / 2) * 2 * tex.nBytesPerPixel};
    m_stTexV = {tex.nWidth / 2, tex.nHeight / 2, tex.nBytesPerPixel, (tex.nWidth / 2) * tex.nBytesPerPixel};
    m_stTexU = m_stTexV;

    // For RGBA input the luma texture holds the picture: 4 bytes per pixel.
    m_nSizeY = IsYuvFormat(m_nInputFormat) ? tex.nHeight * tex.nStride : tex.nHeight * 4 * tex.nWidth;
    // Both chroma layouts are sized whatever the format: a 1280x720 texture gives UV 360 * 1280 =
    // 460800 bytes, V and U 230400 each.
    m_nSizeUV = m_stTexUV.nHeight * m_stTexUV.nStride;
    m_nSizeV = m_stTexV.nHeight * m_stTexV.nStride;
    m_nSizeU = m_stTexU.nHeight * m_stTexU.nStride;
    m_nSizeReadBack = m_stReadBack.nHeight * m_stReadBack.nStride;
}
