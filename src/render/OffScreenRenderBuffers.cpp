// The renderer's fixed GPU objects and the filters' temporary textures.
#include "platform/Log.h"
#include "render/OffScreenRender.h"

void OffScreenRender::MakeTexture(GLuint* texture, GLenum format, int width, int height, GLenum filter) {
    glGenTextures(1, texture);
    glBindTexture(GL_TEXTURE_2D, *texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, static_cast<GLint>(filter));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, static_cast<GLint>(filter));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_MIRRORED_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_MIRRORED_REPEAT);
    glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(format), width, height, 0, format, GL_UNSIGNED_BYTE,
                 nullptr);
}

int OffScreenRender::InitBuffer() {
    if (Attach() != 0) {
        return 1;
    }
    GLuint* const vertexBuffers[3] = {&m_nQuadBuffer, &m_nTexCoordBuffer, &m_nPlaneTexCoordBuffer};
    const float* const vertexData[3] = {m_fQuad, m_fTexCoord, m_fPlaneTexCoord};
    for (int i = 0; i < 3; ++i) {
        glGenBuffers(1, vertexBuffers[i]);
        glBindBuffer(GL_ARRAY_BUFFER, *vertexBuffers[i]);
        glBufferData(GL_ARRAY_BUFFER, 8 * sizeof(float), vertexData[i], GL_STATIC_DRAW);
    }

    glGenBuffers(1, &m_nPixelBufferY);
    glGenBuffers(1, &m_nPixelBufferUV);
    glGenBuffers(1, &m_nPixelBufferV);
    glGenBuffers(1, &m_nPixelBufferU);
    glGenBuffers(1, &m_nPixelBufferOut);
    // New buffer names have no storage yet, whatever earlier buffers had.
    m_bStorageY = false;
    m_bStorageUV = false;
    m_bStorageOut = false;

    if (m_nInputFormat == kFormatPlanar) {
        MakeTexture(&m_nTextureY, GL_LUMINANCE, m_stTexY.nWidth, m_stTexY.nHeight, GL_NEAREST);
        MakeTexture(&m_nTextureU, GL_LUMINANCE, m_stTexU.nWidth, m_stTexU.nHeight, GL_NEAREST);
        MakeTexture(&m_nTextureV, GL_LUMINANCE, m_stTexV.nWidth, m_stTexV.nHeight, GL_NEAREST);
    } else if (m_nInputFormat == kFormatSemiPlanar) {
        MakeTexture(&m_nTextureY, GL_LUMINANCE, m_stTexY.nWidth, m_stTexY.nHeight, GL_NEAREST);
        MakeTexture(&m_nTextureUV, GL_LUMINANCE_ALPHA, m_stTexUV.nWidth, m_stTexUV.nHeight, GL_NEAREST);
    } else {
        // RGBA input: the picture itself goes into the luma texture.
        MakeTexture(&m_nTextureY, GL_RGBA, m_stTexY.nWidth, m_stTexY.nHeight, GL_NEAREST);
    }

    glGenTextures(8, m_nImageTextures);
    MakeTexture(&m_nOutputTexture, GL_RGBA, m_stTarget.nWidth, m_stTarget.nHeight, GL_NEAREST);
    MakeTexture(&m_nOutputTwin, GL_RGBA, m_stTarget.nWidth, m_stTarget.nHeight, GL_NEAREST);

    glGenFramebuffers(1, &m_nFrameBuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, m_nFrameBuffer);
    m_nAttachedTexture = 0;
    glViewport(0, 0, m_stTarget.nWidth, m_stTarget.nHeight);

    // The pixel buffers hold tight rows of any width.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    return Detach();
}

int OffScreenRender::FreeBuffer() {
    if (Attach() != 0) {
        return 1;
    }
    glDeleteBuffers(1, &m_nQuadBuffer);
    glDeleteBuffers(1, &m_nTexCoordBuffer);
    glDeleteBuffers(1, &m_nPlaneTexCoordBuffer);
    glDeleteBuffers(1, &m_nPixelBufferY);
    glDeleteBuffers(1, &m_nPixelBufferUV);
    glDeleteBuffers(1, &m_nPixelBufferV);
    glDeleteBuffers(1, &m_nPixelBufferU);
    glDeleteBuffers(1, &m_nPixelBufferOut);
    m_bStorageY = false;
    m_bStorageUV = false;
    m_bStorageOut = false;

    glDeleteTextures(1, &m_nTextureY);
    glDeleteTextures(1, &m_nTextureUV);
    glDeleteTextures(1, &m_nTextureV);
    glDeleteTextures(1, &m_nTextureU);

    glDeleteTextures(8, m_nImageTextures);
    glDeleteTextures(1, &m_nOutputTexture);
    glDeleteTextures(1, &m_nOutputTwin);
    m_nOutputTwin = 0;

    glDeleteFramebuffers(1, &m_nFrameBuffer);
    m_nAttachedTexture = 0;
    return Detach();
}

int OffScreenRender::CreateTempTex(int count) {
    if (Attach() != 0) {
        return 1;
    }
    // New textures go into new entries at the end of the list, each with
    // its twin.  They are sampled nearest: every pass reads a temporary
    // texture at texel centres (and whole texels away from them), where a
    // linear read gives the texel itself, and on a software GL a linear read
    // costs about two and a half nearest ones.
    for (int i = 0; i < count; ++i) {
        m_vecTempTextures.push_back(0);
        MakeTexture(&m_vecTempTextures.back(), GL_RGBA, m_stTarget.nWidth, m_stTarget.nHeight, GL_NEAREST);
        m_vecTempTwins.push_back(0);
        MakeTexture(&m_vecTempTwins.back(), GL_RGBA, m_stTarget.nWidth, m_stTarget.nHeight, GL_NEAREST);
    }
    return Detach();
}

int OffScreenRender::DestroyTempTex(int count) {
    if (Attach() != 0) {
        return 1;
    }
    int last = count;
    if (static_cast<size_t>(last < 0 ? 0 : last) > m_vecTempTextures.size()) {
        last = static_cast<int>(m_vecTempTextures.size());
    }
    for (int i = last - 1; i >= 0; --i) {
        glDeleteTextures(1, &m_vecTempTextures[static_cast<size_t>(i)]);
        m_vecTempTextures.pop_back();
    }
    std::vector<GLuint>().swap(m_vecTempTextures);
    // Every twin goes: nothing outside the renderer can name one.
    if (!m_vecTempTwins.empty()) {
        glDeleteTextures(static_cast<GLsizei>(m_vecTempTwins.size()), m_vecTempTwins.data());
    }
    std::vector<GLuint>().swap(m_vecTempTwins);
    return Detach();
}
