// The renderer's fixed GPU objects and the filters' temporary textures.
#include "platform/Log.h"
#include "render/OffScreenRender.h"

void OffScreenRender::MakeTexture(GLuint* texture, GLenum format, int width, int height, GLenum filter) {
    glGenTextures(1, texture);
    SpecifyTexture(*texture, format, width, height, filter);
}

void OffScreenRender::SpecifyTexture(GLuint texture, GLenum format, int width, int height, GLenum filter) {
    glBindTexture(GL_TEXTURE_2D, texture);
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
    // Over objects that still exist (TimeFilter's Release keeps them for the
    // next filter's Init) the names stay and are made afresh: new names would
    // leave the old objects behind, and pass records hold the old names.
    const bool reuse = m_bBuffersLive;
    const auto texture = [this, reuse](GLuint* name, GLenum format, int width, int height) {
        if (reuse) {
            SpecifyTexture(*name, format, width, height, GL_NEAREST);
        } else {
            MakeTexture(name, format, width, height, GL_NEAREST);
        }
    };

    GLuint* const vertexBuffers[3] = {&m_nQuadBuffer, &m_nTexCoordBuffer, &m_nPlaneTexCoordBuffer};
    const float* const vertexData[3] = {m_fQuad, m_fTexCoord, m_fPlaneTexCoord};
    for (int i = 0; i < 3; ++i) {
        if (!reuse) {
            glGenBuffers(1, vertexBuffers[i]);
        }
        glBindBuffer(GL_ARRAY_BUFFER, *vertexBuffers[i]);
        glBufferData(GL_ARRAY_BUFFER, 8 * sizeof(float), vertexData[i], GL_STATIC_DRAW);
    }

    if (!reuse) {
        glGenBuffers(1, &m_nPixelBufferY);
        glGenBuffers(1, &m_nPixelBufferUV);
        glGenBuffers(1, &m_nPixelBufferV);
        glGenBuffers(1, &m_nPixelBufferU);
        glGenBuffers(1, &m_nPixelBufferOut);
    }
    // New buffer names have no storage yet, whatever earlier buffers had;
    // kept ones get theirs again at their next use.
    m_bStorageY = false;
    m_bStorageUV = false;
    m_bStorageOut = false;

    if (m_nInputFormat == kFormatPlanar) {
        texture(&m_nTextureY, GL_LUMINANCE, m_stTexY.nWidth, m_stTexY.nHeight);
        texture(&m_nTextureU, GL_LUMINANCE, m_stTexU.nWidth, m_stTexU.nHeight);
        texture(&m_nTextureV, GL_LUMINANCE, m_stTexV.nWidth, m_stTexV.nHeight);
    } else if (m_nInputFormat == kFormatSemiPlanar) {
        texture(&m_nTextureY, GL_LUMINANCE, m_stTexY.nWidth, m_stTexY.nHeight);
        texture(&m_nTextureUV, GL_LUMINANCE_ALPHA, m_stTexUV.nWidth, m_stTexUV.nHeight);
    } else {
        // RGBA input: the picture itself goes into the luma texture.
        texture(&m_nTextureY, GL_RGBA, m_stTexY.nWidth, m_stTexY.nHeight);
    }

    // Kept pool textures keep their images until SetProgramParams drops them.
    if (!reuse) {
        glGenTextures(8, m_nImageTextures);
    }
    texture(&m_nOutputTexture, GL_RGBA, m_stTarget.nWidth, m_stTarget.nHeight);
    texture(&m_nOutputTwin, GL_RGBA, m_stTarget.nWidth, m_stTarget.nHeight);

    if (!reuse) {
        glGenFramebuffers(1, &m_nFrameBuffer);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, m_nFrameBuffer);
    m_nAttachedTexture = 0;
    glViewport(0, 0, m_stTarget.nWidth, m_stTarget.nHeight);

    // The pixel buffers hold tight rows of any width.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    m_bBuffersLive = true;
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
    // The members keep their ids, which GL may hand out again from here on.
    m_bBuffersLive = false;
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
