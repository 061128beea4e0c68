// Programs, their pass records and the values that bindings point at.
#include <cstring>
#include <string>
#include <vector>

#include "platform/Log.h"
#include "render/OffScreenRender.h"

namespace {

// The vertex shader shared by every program.
const char kVertexShader[] =
    "attribute vec4 vPosition; attribute vec2 vTexCoord; varying vec2 TexCoord; void main() { "
    "TexCoord = vTexCoord; gl_Position = vPosition; }";

// Set on every program that declares it: the input format code (the
// conversion text itself is specialised through INPUT_FORMAT instead).
const char kInputFormatUniform[] = "nInputFormat";

// Bounds every index into m_nImageTextures here, both when old images are dropped and when new
// ones are uploaded.
constexpr int kPoolSize = 8;

// CreateProgram's code for a shader that did not compile or a program that
// did not link (1 and 2 stay the context codes).
constexpr int kProgramBroken = 3;

// A short value list reads as null instead of past its end, so an image binding without pixels,
// width or height takes the fallback branch of SetProgramParams.
void* Value(const BindingRecord& binding, size_t index) {
    return index < binding.vecValues.size() ? binding.vecValues[index] : nullptr;
}

// -1 stands for an unnamed attribute as well as one the linked program does not use; BindAndDraw
// and DestroyProgram skip both through the same sign test.
GLint AttribLocation(GLuint program, const char* name) {
    return name != nullptr ? glGetAttribLocation(program, name) : -1;
}

// GL silently ignores a uniform set at location -1, so a binding the shader does not use needs no
// special case when drawing.
GLint UniformLocation(GLuint program, const char* name) {
    return name != nullptr ? glGetUniformLocation(program, name) : -1;
}

// GL's info log of a shader or program, without its trailing line break.
template <typename GetIv, typename GetLog>
std::string InfoLog(GLuint object, GetIv getIv, GetLog getLog) {
    GLint length = 0;
    getIv(object, GL_INFO_LOG_LENGTH, &length);
    // The length counts the terminating null, so 1 also means an empty log.
    if (length <= 1) {
        return std::string();
    }
    std::vector<char> text(static_cast<size_t>(length), '\0');
    getLog(object, length, nullptr, text.data());
    std::string log(text.data());
    while (!log.empty() && (log.back() == '\n' || log.back() == '\r')) {
        log.pop_back();
    }
    return log;
}

// Whether the shader compiled; logs GL's reason when it did not.  program:
// the index of the program it belongs to, -1 for the shared vertex shader.
bool CheckCompiled(GLuint shader, int program) {
    // Starting from GL_FALSE makes a query that fails and writes nothing count as a failed
    // compile.
    GLint compiled = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (compiled == GL_TRUE) {
        return true;
    }
    const std::string log = InfoLog(shader, glGetShaderiv, glGetShaderInfoLog);
    if (program < 0) {
        LOGE("quorix, vertex shader failed to compile: %s", log.c_str());
    } else {
        LOGE("quorix, program %d: fragment shader failed to compile: %s", program, log.c_str());
    }
    return false;
}

// Whether program number index linked; logs GL's reason when it did not.
bool CheckLinked(GLuint program, int index) {
    GLint linked = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (linked == GL_TRUE) {
        return true;
    }
    const std::string log = InfoLog(program, glGetProgramiv, glGetProgramInfoLog);
    LOGE("quorix, program %d failed to link: %s", index, log.c_str());
    return false;
}

}  // namespace

// The line break ends the directive, so the shader text starts on its own line: format 2 gives
// "#define INPUT_FORMAT 2" and then the text.
std::string InputFormatDefine(int format) { return "#define INPUT_FORMAT " + std::to_string(format) + "\n"; }

// Appends one record and one linked flag per fragment text. Returns 1 when the context cannot be
// attached, 3 when any shader or program is broken, otherwise the result of Detach. The programs
// cannot be drawn yet: CheckPass refuses them until SetProgramParams has supplied the passes.
int OffScreenRender::CreateProgram(int count, const char** fragmentSources) {
    if (Attach() != 0) {
        return 1;
    }
    m_nProgramCount = count;
    // A shader that does not compile or a program that does not link fails
    // the call (3); what was made stays in the list for DestroyProgram.
    bool broken = false;
    if (count > 0) {
        // One vertex shader object serves all programs of the call; each record stores the same
        // name, which is why DestroyProgram deletes it once, through the first record.
        const GLuint vertexShader = glCreateShader(GL_VERTEX_SHADER);
        const char* vertexText = kVertexShader;
        glShaderSource(vertexShader, 1, &vertexText, nullptr);
        glCompileShader(vertexShader);
        // The loop still runs after a failed vertex shader, so every program gets its record and
        // its own link message.
        broken = !CheckCompiled(vertexShader, -1);
        const std::string formatDefine = InputFormatDefine(m_nInputFormat);
        for (int i = 0; i < count; ++i) {
            ProgramRecord record;
            record.nVertexShader = vertexShader;
            record.nFragmentShader = glCreateShader(GL_FRAGMENT_SHADER);
            // The input format goes in as a leading #define, so the conversion
            // text compiles to the one layout this renderer takes.
            // A missing text compiles as an empty one, which fails and is logged.
            const char* source = fragmentSources[i] != nullptr ? fragmentSources[i] : "";
            const char* texts[2] = {formatDefine.c_str(), source};
            // GLSL wants #version ahead of everything but comments and blank space, so such a text
            // is passed alone, without the define: count 1 starting at texts[1] instead of count 2
            // starting at texts[0].
            const bool versioned = std::strncmp(source, "#version", 8) == 0;
            glShaderSource(record.nFragmentShader, versioned ? 1 : 2, versioned ? &texts[1] : texts, nullptr);
            glCompileShader(record.nFragmentShader);
            const bool compiled = CheckCompiled(record.nFragmentShader, i);
            record.nProgram = glCreateProgram();
            glAttachShader(record.nProgram, vertexShader);
            glAttachShader(record.nProgram, record.nFragmentShader);
            glLinkProgram(record.nProgram);
            // The link status is only queried after a successful compile, so a broken fragment
            // shader logs one reason and not two.
            const bool linked = compiled && CheckLinked(record.nProgram, i);
            broken = !linked || broken;
            m_vecPrograms.push_back(record);
            // Pushed in step with m_vecPrograms, because Render uses one index for both lists and
            // clears the target instead of drawing when the flag is false.
            m_vecLinked.push_back(linked);
        }
    }
    // No program has a pass record until SetProgramParams.
    m_nFirstRecordedProgram = static_cast<int32_t>(m_vecPrograms.size());
    // The context is released on the broken path too; the shader failure then takes precedence
    // over the result of Detach.
    const int detached = Detach();
    return broken ? kProgramBroken : detached;
}

// Gives each program its pass: copies the record, looks up the locations in the linked program,
// uploads images and assigns plane textures. Only the value pointers are copied, not the values,
// and BindAndDraw reads through them at each draw, so the memory they point at must outlive the
// passes.
int OffScreenRender::SetProgramParams(std::vector<ProgramRecord>* passes) {
    if (passes == nullptr) {
        return 3;
    }
    if (Attach() != 0) {
        return 1;
    }
    // Drop the previous filter's images.
    for (int i = 0; i < m_nImageTextureCount && i < kPoolSize; ++i) {
        // Deleting the name frees the old picture's storage; the fresh name keeps the slot ready
        // for an upload further down.
        glDeleteTextures(1, &m_nImageTextures[i]);
        glGenTextures(1, &m_nImageTextures[i]);
    }

    int programs = m_nProgramCount;
    if (programs < 0) {
        programs = 0;
    }
    if (static_cast<size_t>(programs) > m_vecPrograms.size()) {
        programs = static_cast<int>(m_vecPrograms.size());
    }
    // A shorter list belongs to the last programs: the missing records are
    // the first passes (the input conversion for RGBA input).  Extra records
    // are not used.
    const int records = static_cast<int>(passes->size());
    // With 3 programs and 2 records this is 1: program 0 gets no record, program 1 takes record 0
    // and program 2 takes record 1. With 5 records it is 0, and records 3 and 4 go unread.
    const int firstRecorded = records >= programs ? 0 : programs - records;
    m_nFirstRecordedProgram = firstRecorded;

    int pool = 0;
    bool poolFullLogged = false;
    for (int i = 0; i < programs; ++i) {
        ProgramRecord& program = m_vecPrograms[static_cast<size_t>(i)];
        // glUniform1i writes to the program in use, so this has to come before the format is set.
        glUseProgram(program.nProgram);
        const GLint formatLocation = glGetUniformLocation(program.nProgram, kInputFormatUniform);
        if (formatLocation >= 0) {
            glUniform1i(formatLocation, m_nInputFormat);
        }
        if (i < firstRecorded) {
            program.stPosition = AttribEntry();
            program.stTexCoord = AttribEntry();
            // A negative location keeps DestroyProgram from disabling an attribute array on behalf
            // of this program.
            program.stPosition.nLocation = -1;
            program.stTexCoord.nLocation = -1;
            program.vecBindings.clear();
            continue;
        }
        const ProgramRecord& pass = (*passes)[static_cast<size_t>(i - firstRecorded)];
        program.stPosition = pass.stPosition;
        program.stTexCoord = pass.stTexCoord;
        program.vecBindings = pass.vecBindings;
        program.stPosition.nLocation = AttribLocation(program.nProgram, program.stPosition.pName);
        program.stTexCoord.nLocation = AttribLocation(program.nProgram, program.stTexCoord.pName);

        // The binding's position is also its texture unit, here and in BindAndDraw. Plain values
        // use up a number too: image, float, image puts the images on units 0 and 2.
        for (size_t k = 0; k < program.vecBindings.size(); ++k) {
            BindingRecord& binding = program.vecBindings[k];
            const GLenum unit = GL_TEXTURE0 + static_cast<GLenum>(k);
            switch (binding.nKind) {
                case BindingKind::Int:
                case BindingKind::Float:
                case BindingKind::IntArray:
                case BindingKind::FloatArray:
                    binding.nLocation = UniformLocation(program.nProgram, binding.pName);
                    binding.nTexture = 0;
                    break;
                case BindingKind::Image: {
                    glActiveTexture(unit);
                    void* pixels = Value(binding, 0);
                    const auto* width = static_cast<const int*>(Value(binding, 1));
                    const auto* height = static_cast<const int*>(Value(binding, 2));
                    if (pixels != nullptr && width != nullptr && height != nullptr && pool < kPoolSize) {
                        const GLuint texture = m_nImageTextures[pool];
                        glBindTexture(GL_TEXTURE_2D, texture);
                        binding.nTexture = texture;
                        ++pool;
                        // Remembers how many slots hold images, so that the next call knows which
                        // ones to drop.
                        m_nImageTextureCount = pool;
                        // Only level 0 is uploaded, while GL's default minifying filter expects
                        // mipmaps; without this the texture would be incomplete. The settings went
                        // away with the old name, so they are made again for each upload.
                        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
                        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
                        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_MIRRORED_REPEAT);
                        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_MIRRORED_REPEAT);
                        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, *width, *height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                                     pixels);
                    } else {
                        if (pixels != nullptr && pool >= kPoolSize && !poolFullLogged) {
                            LOGE("quorix, image texture pool is full, \"%s\" is not uploaded",
                                 binding.pName != nullptr ? binding.pName : "");
                            poolFullLogged = true;
                        }
                        // Without an image of its own the binding starts out on the output
                        // texture, and SwapWithTwin keeps the recorded name current when that
                        // texture changes places with its twin.
                        glBindTexture(GL_TEXTURE_2D, m_nOutputTexture);
                        binding.nTexture = m_nOutputTexture;
                    }
                    binding.nLocation = UniformLocation(program.nProgram, binding.pName);
                    break;
                }
                case BindingKind::TextureY:
                case BindingKind::TextureU:
                case BindingKind::TextureV:
                case BindingKind::TextureUV: {
                    // The plane textures belong to the renderer, so passes that bind the same
                    // plane share one texture and no pool slot is used.
                    const GLuint texture = binding.nKind == BindingKind::TextureY   ? m_nTextureY
                                           : binding.nKind == BindingKind::TextureU ? m_nTextureU
                                           : binding.nKind == BindingKind::TextureV ? m_nTextureV
                                                                                    : m_nTextureUV;
                    glActiveTexture(unit);
                    glBindTexture(GL_TEXTURE_2D, texture);
                    binding.nTexture = texture;
                    binding.nLocation = UniformLocation(program.nProgram, binding.pName);
                    break;
                }
                default:
                    break;
            }
        }
    }
    return Detach();
}

// The pointer leads into the program's binding list. SetProgramParams and DestroyProgram replace
// or free that list, so fetch the slot again after either of them.
GLuint* OffScreenRender::GetBindingSlot(int program, int binding) {
    if (program < 0 || static_cast<size_t>(program) >= m_vecPrograms.size()) {
        return nullptr;
    }
    std::vector<BindingRecord>& bindings = m_vecPrograms[static_cast<size_t>(program)].vecBindings;
    if (binding < 0 || static_cast<size_t>(binding) >= bindings.size()) {
        return nullptr;
    }
    return &bindings[static_cast<size_t>(binding)].nTexture;
}

// Writes into the memory that the pass record points at, without any GL call, so the new value
// shows at the program's next draw. The kind passed in decides the size, not the binding's own
// kind, so the target must have room for it. Kinds other than Int, Float and FloatArray copy
// nothing and return 0.
int OffScreenRender::SetValue(int program, int binding, int kind, int element, const void* source) {
    if (program < 0 || static_cast<size_t>(program) >= m_vecPrograms.size()) {
        return -1;
    }
    const std::vector<BindingRecord>& bindings = m_vecPrograms[static_cast<size_t>(program)].vecBindings;
    if (binding < 0 || static_cast<size_t>(binding) >= bindings.size()) {
        return -1;
    }
    const std::vector<void*>& values = bindings[static_cast<size_t>(binding)].vecValues;
    if (element < 0 || static_cast<size_t>(element) >= values.size()) {
        return -1;
    }
    size_t words = 0;
    if (kind == BindingKind::FloatArray) {
        // A FloatArray element is four floats, so 4 words of 4 bytes copy 16 bytes; Int and Float
        // copy 4.
        words = 4;
    } else if (kind == BindingKind::Int || kind == BindingKind::Float) {
        words = 1;
    } else {
        return 0;
    }
    void* target = values[static_cast<size_t>(element)];
    if (source == nullptr || target == nullptr) {
        return -1;
    }
    std::memcpy(target, source, words * 4);
    return 0;
}

int OffScreenRender::DestroyProgram() {
    if (Attach() != 0) {
        return 1;
    }
    if (!m_vecPrograms.empty()) {
        const ProgramRecord& first = m_vecPrograms.front();
        glDetachShader(first.nProgram, first.nVertexShader);
        // The other programs still have this shader attached; GL only marks it for deletion here
        // and frees it once the last of them is gone.
        glDeleteShader(first.nVertexShader);
        while (!m_vecPrograms.empty()) {
            ProgramRecord& record = m_vecPrograms.back();
            glDetachShader(record.nProgram, record.nFragmentShader);
            glDeleteShader(record.nFragmentShader);
            glDeleteProgram(record.nProgram);
            if (record.stPosition.nLocation >= 0) {
                // Enabled arrays are state of the context and not of the program, so deleting the
                // program would leave them on.
                glDisableVertexAttribArray(static_cast<GLuint>(record.stPosition.nLocation));
            }
            if (record.stTexCoord.nLocation >= 0) {
                glDisableVertexAttribArray(static_cast<GLuint>(record.stTexCoord.nLocation));
            }
            // Must come last in the loop, since record refers to the element removed here.
            m_vecPrograms.pop_back();
        }
    }
    // Swapping with an empty temporary also gives back the capacity, which clear() would keep.
    std::vector<ProgramRecord>().swap(m_vecPrograms);
    std::vector<bool>().swap(m_vecLinked);
    m_nFirstRecordedProgram = 0;
    return Detach();
}
