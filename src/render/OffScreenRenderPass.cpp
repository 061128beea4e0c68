// Drawing one pass: plane uploads, texture bindings, the draw and the
// read-back.
#include "platform/Log.h"
#include "render/OffScreenRender.h"

namespace {

// Plane-pointer entry that a plane binding reads: [0] luma, [1] V, [2] U or UV.
int PlaneEntry(int kind) {
    switch (kind) {
        case BindingKind::TextureY:
            return 0;
        case BindingKind::TextureV:
            return 1;
        default:
            return 2;
    }
}

bool IsPlaneKind(int kind) { return kind >= BindingKind::TextureY && kind <= BindingKind::TextureUV; }

}  // namespace

// 0 when the pass can be drawn, 3 when it cannot: no such program, no pass
// record, or a binding whose input is missing.
int OffScreenRender::CheckPass(int program, const void* source, const void* destination, int sourceKind,
                               int target, GLuint** textureList) const {
    if (program < 0 || static_cast<size_t>(program) >= m_vecPrograms.size() || program < m_nFirstRecordedProgram) {
        return 3;
    }
    if (target == kTargetTexture && destination == nullptr) {
        return 3;
    }
    const std::vector<BindingRecord>& bindings = m_vecPrograms[static_cast<size_t>(program)].vecBindings;
    for (size_t k = 0; k < bindings.size(); ++k) {
        const int kind = bindings[k].nKind;
        if (IsPlaneKind(kind)) {
            if (source == nullptr || static_cast<const void* const*>(source)[PlaneEntry(kind)] == nullptr) {
                return 3;
            }
        } else if (kind == BindingKind::Image) {
            if (k == 0) {
                if (sourceKind == kSourceTexture && source == nullptr) {
                    return 3;
                }
            } else if (textureList == nullptr || textureList[k - 1] == nullptr) {
                return 3;
            }
        }
    }
    return 0;
}

// Whether the pass binds `texture` on any unit.
bool OffScreenRender::PassSamples(int program, const void* source, int sourceKind, GLuint** textureList,
                                  GLuint texture) const {
    const std::vector<BindingRecord>& bindings = m_vecPrograms[static_cast<size_t>(program)].vecBindings;
    for (size_t k = 0; k < bindings.size(); ++k) {
        const BindingRecord& binding = bindings[k];
        if (binding.nKind != BindingKind::Image) {
            continue;
        }
        // The texture each position binds (see the Image case of Render).
        GLuint bound = 0;
        if (k > 0) {
            bound = *textureList[k - 1];
        } else if (sourceKind == kSourceTexture) {
            bound = *static_cast<const GLuint*>(source);
        } else if (sourceKind == kSourcePicture) {
            bound = source != nullptr ? binding.nTexture : m_nOutputTexture;
        }
        if (bound == texture) {
            return true;
        }
    }
    return false;
}

// The twin of a texture this renderer drew into as the output or a
// temporary texture; null for any other texture.
GLuint* OffScreenRender::TwinOf(GLuint texture) {
    if (texture == m_nOutputTexture) {
        return m_nOutputTwin != 0 ? &m_nOutputTwin : nullptr;
    }
    for (size_t i = 0; i < m_vecTempTextures.size() && i < m_vecTempTwins.size(); ++i) {
        if (m_vecTempTextures[i] == texture) {
            return m_vecTempTwins[i] != 0 ? &m_vecTempTwins[i] : nullptr;
        }
    }
    return nullptr;
}

// After a pass drew into the twin of `texture`: the twin's name takes the
// old name's place everywhere a filter can reach it (the output texture, the
// temporary-texture list, every binding record, so every slot pointer handed
// out keeps naming the current picture), and the old name becomes the twin.
void OffScreenRender::SwapWithTwin(GLuint* twin, GLuint texture) {
    const GLuint current = *twin;
    *twin = texture;
    if (m_nOutputTexture == texture) {
        m_nOutputTexture = current;
    }
    for (GLuint& entry : m_vecTempTextures) {
        if (entry == texture) {
            entry = current;
        }
    }
    for (ProgramRecord& record : m_vecPrograms) {
        for (BindingRecord& binding : record.vecBindings) {
            if (binding.nTexture == texture) {
                binding.nTexture = current;
            }
        }
    }
}

void OffScreenRender::UploadPlane(const BindingRecord& binding, int unit, const void* const* planes) {
    const int kind = binding.nKind;
    GLuint buffer = 0;
    GLsizeiptr size = 0;
    const PlaneDesc* src = nullptr;
    const PlaneDesc* tex = nullptr;
    GLenum format = GL_LUMINANCE;
    bool* storage = nullptr;  // null: fresh storage at every use
    const char* failure = nullptr;
    int srcStride = 0;
    int texStride = 0;
    switch (kind) {
        case BindingKind::TextureY:
            buffer = m_nPixelBufferY;
            size = m_nSizeY;
            src = &m_stSrcY;
            tex = &m_stTexY;
            storage = &m_bStorageY;
            failure = "quorix, Y map failed";
            if (!IsYuvFormat(m_nInputFormat)) {
                // RGBA input: the configured stride counts pixels.
                format = GL_RGBA;
                srcStride = 4 * m_stSrcY.nWidth;
                texStride = 4 * m_stTexY.nWidth;
            }
            break;
        case BindingKind::TextureU:
            buffer = m_nPixelBufferU;
            size = m_nSizeU;
            src = &m_stSrcU;
            tex = &m_stTexU;
            failure = "quorix, U map failed";
            break;
        case BindingKind::TextureV:
            buffer = m_nPixelBufferV;
            size = m_nSizeV;
            src = &m_stSrcV;
            tex = &m_stTexV;
            failure = "quorix, V map failed";
            break;
        default:
            buffer = m_nPixelBufferUV;
            size = m_nSizeUV;
            src = &m_stSrcUV;
            tex = &m_stTexUV;
            format = GL_LUMINANCE_ALPHA;
            storage = &m_bStorageUV;
            failure = "quorix, UV map failed";
            break;
    }
    if (srcStride == 0) {
        srcStride = src->nStride;
        texStride = tex->nStride;
    }

    glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
    glBindTexture(GL_TEXTURE_2D, binding.nTexture);
    glBindBuffer(GL_PIXEL_UNPACK_BUFFER, buffer);
    GLbitfield access = GL_MAP_WRITE_BIT;
    if (storage == nullptr) {
        glBufferData(GL_PIXEL_UNPACK_BUFFER, size, nullptr, GL_STREAM_DRAW);
    } else {
        access |= GL_MAP_INVALIDATE_RANGE_BIT;
        if (m_bFirstReadBackDone == 0 || !*storage) {
            glBufferData(GL_PIXEL_UNPACK_BUFFER, size, nullptr, GL_STREAM_DRAW);
            *storage = true;
        }
    }
    void* mapped = glMapBufferRange(GL_PIXEL_UNPACK_BUFFER, 0, size, access);
    if (kind == BindingKind::TextureY) {
        m_pMappedY = mapped;
    } else if (kind == BindingKind::TextureUV) {
        m_pMappedUV = mapped;
    }
    if (mapped != nullptr) {
        CopyPlaneIn(planes[PlaneEntry(kind)], src->nWidth, src->nHeight, src->nBytesPerPixel, srcStride, mapped,
                    tex->nWidth, tex->nHeight, tex->nBytesPerPixel, texStride);
        glUnmapBuffer(GL_PIXEL_UNPACK_BUFFER);
    } else {
        LOGE("%s", failure);
    }
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, tex->nWidth, tex->nHeight, format, GL_UNSIGNED_BYTE, nullptr);
    glUniform1i(binding.nLocation, unit);
    glBindBuffer(GL_PIXEL_UNPACK_BUFFER, 0);
}

void OffScreenRender::ReadBack(void* destination) {
    glBindBuffer(GL_PIXEL_PACK_BUFFER, m_nPixelBufferOut);
    if (m_bFirstReadBackDone == 0 || !m_bStorageOut) {
        glBufferData(GL_PIXEL_PACK_BUFFER, m_nSizeReadBack, nullptr, GL_STREAM_READ);
        m_bStorageOut = true;
    }
    glReadPixels(0, 0, m_stReadBack.nWidth, m_stReadBack.nHeight, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // Mapping for reading waits for the pixels: no glFinish of its own.
    m_pMappedOut = glMapBufferRange(GL_PIXEL_PACK_BUFFER, 0, m_nSizeReadBack, GL_MAP_READ_BIT);
    if (m_pMappedOut != nullptr) {
        CopyPlaneOut(m_pMappedOut, m_stReadBack.nWidth, m_stReadBack.nHeight, m_stReadBack.nBytesPerPixel,
                     m_stReadBack.nStride, destination, m_stOutput.nWidth, m_stOutput.nHeight,
                     m_stOutput.nBytesPerPixel, m_stOutput.nStride);
        glUnmapBuffer(GL_PIXEL_PACK_BUFFER);
    } else {
        LOGE("quorix, Output map failed");
    }
    glBindBuffer(GL_PIXEL_PACK_BUFFER, 0);
    m_bFirstReadBackDone = 1;
    m_bAttached = 0;
}

// The pass's program, its bindings and the full-screen draw.
void OffScreenRender::BindAndDraw(const ProgramRecord& record, const void* source, int sourceKind,
                                  GLuint** textureList) {
    glUseProgram(record.nProgram);
    const GLint position = record.stPosition.nLocation;
    const GLint texCoord = record.stTexCoord.nLocation;
    glBindBuffer(GL_ARRAY_BUFFER, m_nQuadBuffer);
    if (position >= 0) {
        glVertexAttribPointer(static_cast<GLuint>(position), 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    }

    const auto* planes = static_cast<const void* const*>(source);
    for (size_t k = 0; k < record.vecBindings.size(); ++k) {
        const BindingRecord& binding = record.vecBindings[k];
        const int unit = static_cast<int>(k);
        switch (binding.nKind) {
            case BindingKind::Int:
                glUniform1i(binding.nLocation, *static_cast<const int*>(binding.vecValues[0]));
                break;
            case BindingKind::Float:
                glUniform1f(binding.nLocation, *static_cast<const float*>(binding.vecValues[0]));
                break;
            case BindingKind::IntArray:
                glUniform1iv(binding.nLocation, *static_cast<const int*>(binding.vecValues[1]),
                             static_cast<const GLint*>(binding.vecValues[0]));
                break;
            case BindingKind::FloatArray:
                glUniform1fv(binding.nLocation, *static_cast<const int*>(binding.vecValues[1]),
                             static_cast<const GLfloat*>(binding.vecValues[0]));
                break;
            case BindingKind::Image:
                glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
                if (k > 0) {
                    glBindTexture(GL_TEXTURE_2D, *textureList[k - 1]);
                } else {
                    glBindBuffer(GL_ARRAY_BUFFER, m_nTexCoordBuffer);
                    if (texCoord >= 0) {
                        glVertexAttribPointer(static_cast<GLuint>(texCoord), 2, GL_FLOAT, GL_FALSE, 0, nullptr);
                    }
                    if (sourceKind == kSourceTexture) {
                        glBindTexture(GL_TEXTURE_2D, *static_cast<const GLuint*>(source));
                    } else if (sourceKind == kSourcePicture && source != nullptr) {
                        glBindTexture(GL_TEXTURE_2D, binding.nTexture);
                        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, m_stTarget.nWidth, m_stTarget.nHeight, GL_RGBA,
                                        GL_UNSIGNED_BYTE, source);
                    } else if (sourceKind == kSourcePicture) {
                        glBindTexture(GL_TEXTURE_2D, m_nOutputTexture);
                    }
                }
                glUniform1i(binding.nLocation, unit);
                break;
            case BindingKind::TextureY:
            case BindingKind::TextureU:
            case BindingKind::TextureV:
            case BindingKind::TextureUV:
                // The interleaved chroma plane keeps the coordinates that the
                // luma binding before it set.
                if (binding.nKind != BindingKind::TextureUV) {
                    glBindBuffer(GL_ARRAY_BUFFER, m_nPlaneTexCoordBuffer);
                    if (texCoord >= 0) {
                        glVertexAttribPointer(static_cast<GLuint>(texCoord), 2, GL_FLOAT, GL_FALSE, 0, nullptr);
                    }
                }
                UploadPlane(binding, unit, planes);
                break;
            default:
                break;
        }
    }

    if (position >= 0) {
        glEnableVertexAttribArray(static_cast<GLuint>(position));
    }
    if (texCoord >= 0) {
        glEnableVertexAttribArray(static_cast<GLuint>(texCoord));
    }
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
}

int OffScreenRender::Render(int program, const void* source, void* destination, int sourceKind, int target,
                            GLuint** textureList) {
    if (CheckPass(program, source, destination, sourceKind, target, textureList) != 0) {
        // Nothing is drawn; a sequence that held the context lets it go.
        if (m_bAttached != 0) {
            m_bAttached = 0;
            Detach();
        }
        return 3;
    }
    if (m_bAttached == 0) {
        if (Attach() != 0) {
            return 1;
        }
        m_bAttached = 1;
    }

    // The texture this pass renders into.
    GLuint targetTexture = m_nAttachedTexture;
    if (target == kTargetOutput) {
        targetTexture = m_nOutputTexture;
    } else if (target == kTargetTexture) {
        targetTexture = *static_cast<const GLuint*>(destination);
    }
    // A pass never samples the texture it draws into.  It then draws into the
    // target's twin, which takes the target's place after the draw; a target
    // without a twin (not the output or a temporary texture) gets the picture
    // copied in from the output texture's twin.
    const bool feedback = targetTexture != 0 && PassSamples(program, source, sourceKind, textureList, targetTexture);
    GLuint* twin = feedback ? TwinOf(targetTexture) : nullptr;
    const bool viaCopy = feedback && twin == nullptr && m_nOutputTwin != 0;
    if (twin != nullptr) {
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, *twin, 0);
        m_nAttachedTexture = *twin;
    } else if (viaCopy) {
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, m_nOutputTwin, 0);
    } else if (target == kTargetOutput || target == kTargetTexture) {
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, targetTexture, 0);
        m_nAttachedTexture = targetTexture;
    }

    // The full-screen quad covers every pixel of the target, so a pass
    // whose program linked does not clear first: on a software GL the clear
    // is one more write of the whole picture, and the quad overwrites it.  A
    // program that did not link draws nothing; its pass leaves the clear
    // colour in the target.
    const size_t index = static_cast<size_t>(program);
    if (index < m_vecLinked.size() && m_vecLinked[index]) {
        BindAndDraw(m_vecPrograms[index], source, sourceKind, textureList);
    } else {
        glClearColor(1.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
    }

    if (twin != nullptr) {
        SwapWithTwin(twin, targetTexture);
    } else if (viaCopy) {
        glBindTexture(GL_TEXTURE_2D, targetTexture);
        glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 0, 0, m_stTarget.nWidth, m_stTarget.nHeight);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, targetTexture, 0);
        m_nAttachedTexture = targetTexture;
    }
    // No glFinish after the pass: later passes are ordered after it by the
    // GL itself, the frame's pixels were copied into pixel buffers (or by
    // glTexSubImage2D) before the calls returned, and the read-back's mapping
    // waits for the picture.
    if (destination != nullptr && target == kTargetOutput) {
        // Reads the attached texture, the one this pass drew.
        ReadBack(destination);
    }

    if (m_bAttached != 0) {
        return 0;
    }
    if (Detach() != 0) {
        return 2;
    }
    return 0;
}
