#include "filter/ShaderStore.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "filter/ShaderScramble.h"

// Written by the build (tools/shaderpack): the scrambled texts back to back,
// with each program's offset and length, index 0 unused.
extern const unsigned char g_storedShaders[];
extern const int g_storedShaderOffsets[kStoredShaderCount + 1];
extern const int g_storedShaderLengths[kStoredShaderCount + 1];
// The plain-text buffers, zero-initialised, back to back in storage order.
extern char g_shaderBuffers[];
// The same for the classes' own programs, with their catalogue names.
extern const int g_ownShaderCount;
extern const unsigned char g_ownShaders[];
extern const int g_ownShaderOffsets[];
extern const int g_ownShaderLengths[];
extern const char* const g_ownShaderNames[];
extern char g_ownShaderBuffers[];

int UnscrambleShaderSource(const void* stored, int storedLength, void* destination,
                           int destinationLength) {
    if (stored == nullptr || destination == nullptr || storedLength < 0 ||
        destinationLength < storedLength) {
        return -1;
    }
    auto* key = static_cast<uint8_t*>(std::malloc(shader_scramble::kBlockSize));
    if (key == nullptr) {
        return -1;
    }
    shader_scramble::BuildKey(key);
    const auto* in = static_cast<const uint8_t*>(stored);
    auto* out = static_cast<uint8_t*>(destination);
    const int blocks = storedLength / shader_scramble::kBlockSize;
    const int tail = storedLength % shader_scramble::kBlockSize;
    for (int b = 0; b < blocks; ++b) {
        for (int j = 0; j < shader_scramble::kBlockSize; ++j) {
            const int i = b * shader_scramble::kBlockSize + j;
            out[i] = shader_scramble::UnscrambleByte(key, b, j, in[i]);
        }
    }
    for (int j = 0; j < tail; ++j) {
        const int i = blocks * shader_scramble::kBlockSize + j;
        out[i] = shader_scramble::UnscrambleByte(key, blocks, j, in[i]);
    }
    std::free(key);
    return 0;
}

const unsigned char* StoredShaderData(int id) {
    if (id < Shader01 || id > Shader49) {
        return nullptr;
    }
    return g_storedShaders + g_storedShaderOffsets[id];
}

int StoredShaderLength(int id) {
    if (id < Shader01 || id > Shader49) {
        return 0;
    }
    return g_storedShaderLengths[id];
}

char* ShaderBuffer(int id) {
    if (id < Shader01 || id > Shader49) {
        return nullptr;
    }
    return g_shaderBuffers + g_storedShaderOffsets[id];
}

const char* UnscrambleShader(int id) {
    char* buffer = ShaderBuffer(id);
    if (buffer == nullptr) {
        return nullptr;
    }
    const int length = StoredShaderLength(id);
    UnscrambleShaderSource(StoredShaderData(id), length, buffer, length);
    return buffer;
}

// ---------------------------------------------------------- own programs

namespace {

bool IsOwnShader(int id) { return id >= 1 && id <= g_ownShaderCount; }

}  // namespace

int OwnShaderCount() { return g_ownShaderCount; }

const char* OwnShaderName(int id) { return IsOwnShader(id) ? g_ownShaderNames[id] : nullptr; }

int FindOwnShader(const char* name) {
    if (name == nullptr) {
        return 0;
    }
    for (int id = 1; id <= g_ownShaderCount; ++id) {
        if (std::strcmp(g_ownShaderNames[id], name) == 0) {
            return id;
        }
    }
    return 0;
}

const unsigned char* StoredOwnShaderData(int id) {
    return IsOwnShader(id) ? g_ownShaders + g_ownShaderOffsets[id] : nullptr;
}

int StoredOwnShaderLength(int id) { return IsOwnShader(id) ? g_ownShaderLengths[id] : 0; }

char* OwnShaderBuffer(int id) { return IsOwnShader(id) ? g_ownShaderBuffers + g_ownShaderOffsets[id] : nullptr; }

const char* UnscrambleOwnShader(int id) {
    char* buffer = OwnShaderBuffer(id);
    if (buffer == nullptr) {
        return nullptr;
    }
    const int length = StoredOwnShaderLength(id);
    UnscrambleShaderSource(StoredOwnShaderData(id), length, buffer, length);
    return buffer;
}
