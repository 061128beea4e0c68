/*
 * Gives tests two ways to exercise a fragment program on real GL. StageRunner draws one picture
 * through the renderer: it creates the program, binds pictures and uniforms, renders and destroys
 * the program again, reporting trouble as a test failure and an empty picture. LinkedProgram
 * compiles and links directly through GL and keeps statuses and logs for the test to inspect. It
 * needs a current context, which ScopedRendererContext can borrow from a renderer for the length
 * of a scope.
 */
#include "StageRunner.h"

#include <gtest/gtest.h>

#include <cstring>

#include "filter/ShaderStore.h"

namespace {

// The vertex shader every program of the renderer is linked with.
const char kVertexShader[] =
    "attribute vec4 vPosition; attribute vec2 vTexCoord; varying vec2 TexCoord; void main() { "
    "TexCoord = vTexCoord; gl_Position = vPosition; }";

// The info log GL keeps of a shader or a program.
template <typename GetValue, typename GetLog>
std::string InfoLog(GLuint object, GetValue getValue, GetLog getLog) {
    GLint length = 0;
    getValue(object, GL_INFO_LOG_LENGTH, &length);
    // The length GL reports includes the closing NUL, so 1 means an empty log.
    if (length <= 1) {
        return std::string();
    }
    std::string log(static_cast<size_t>(length), '\0');
    getLog(object, length, nullptr, &log[0]);
    // Drops the NUL that GL wrote into the string; otherwise it would be carried into the joined
    // messages.
    log.resize(std::strlen(log.c_str()));
    return log;
}

std::string ShaderLog(GLuint shader) { return InfoLog(shader, glGetShaderiv, glGetShaderInfoLog); }

std::string ProgramLog(GLuint program) { return InfoLog(program, glGetProgramiv, glGetProgramInfoLog); }

}  // namespace

StageUniform FloatUniform(const std::string& name, float value) {
    StageUniform u;
    u.name = name;
    u.values = {value};
    return u;
}

StageUniform FloatArrayUniform(const std::string& name, std::vector<float> values) {
    StageUniform u;
    u.name = name;
    u.values = std::move(values);
    // This flag makes Run bind the values as an array together with their count; a single float is
    // bound without one.
    u.array = true;
    return u;
}

StageUniform IntUniform(const std::string& name, int value) {
    StageUniform u;
    u.name = name;
    u.integer = true;
    u.intValue = value;
    return u;
}

// ---------------------------------------------------------- StageRunner

StageRunner::StageRunner(int width, int height) : m_renderer(width, height) {}

StageRunner::~StageRunner() = default;

Picture StageRunner::Run(int shaderId, const Picture& src, const StageInputs& inputs) {
    const char* text = UnscrambleShader(shaderId);
    if (text == nullptr || text[0] == '\0') {
        ADD_FAILURE() << "stored program " << shaderId << " has no text";
        return Picture();
    }
    return Run(text, src, inputs);
}

Picture StageRunner::Run(const char* fragmentText, const Picture& src, const StageInputs& inputs) {
    if (!Ready()) {
        ADD_FAILURE() << "the renderer did not initialise";
        return Picture();
    }
    // The result is allocated at the source's size, so that size has to equal the render target's.
    if (src.width != m_render.m_stTarget.nWidth || src.height != m_render.m_stTarget.nHeight) {
        ADD_FAILURE() << "the source picture is not of render size";
        return Picture();
    }
    if (m_render.CreateProgram(1, &fragmentText) != 0) {
        ADD_FAILURE() << "CreateProgram failed";
        // From CreateProgram on, every way out passes through DestroyProgram, even when creation
        // itself failed.
        m_render.DestroyProgram();
        return Picture();
    }

    // Values the bindings point at; they live until the pass is drawn.
    int srcSize[2] = {src.width, src.height};
    // Without a layer picture the source's size stands in, which is the right one when the source
    // serves as its own layer.
    int layerSize[2] = {inputs.layer != nullptr ? inputs.layer->width : src.width,
                        inputs.layer != nullptr ? inputs.layer->height : src.height};
    // The bindings take writable pointers while src is const, so they are given copies.
    std::vector<uint8_t> srcPixels(src.rgba);
    std::vector<uint8_t> layerPixels;
    if (inputs.layer != nullptr) {
        layerPixels = inputs.layer->rgba;
    }
    std::vector<std::vector<float>> values;
    std::vector<int> counts;
    std::vector<int> ints;
    // The reserves are needed for correctness: the bindings keep the addresses of elements in
    // counts and ints, and a vector that grew during the loop would move them and leave earlier
    // bindings dangling.
    values.reserve(inputs.uniforms.size());
    counts.reserve(inputs.uniforms.size());
    ints.reserve(inputs.uniforms.size());

    std::vector<ProgramRecord> passes(1);
    ProgramRecord& pass = passes[0];
    pass.stPosition.pName = "vPosition";
    pass.stTexCoord.pName = "vTexCoord";
    pass.vecBindings.push_back({BindingKind::Image, "TextureSrc", 0, 0,
                                {srcPixels.data(), &srcSize[0], &srcSize[1]}});
    const bool hasLayer = inputs.layer != nullptr || inputs.layerIsSource;
    // The layer has to be pushed directly after the source and before any uniform, so that it is
    // the second binding, the one list[0] serves below.
    if (hasLayer) {
        // When the source doubles as the layer there are no pixels to hand over; the null goes
        // with the slot chosen for list[0].
        void* pixels = inputs.layer != nullptr ? layerPixels.data() : nullptr;
        pass.vecBindings.push_back({BindingKind::Image, "TextureLayer", 0, 0, {pixels, &layerSize[0], &layerSize[1]}});
    }
    // Taken by reference so that c_str() points into the caller's inputs, which outlive the draw.
    // A copy would die at the end of each turn.
    for (const StageUniform& u : inputs.uniforms) {
        if (u.integer) {
            ints.push_back(u.intValue);
            pass.vecBindings.push_back({BindingKind::Int, u.name.c_str(), 0, 0, {&ints.back()}});
            continue;
        }
        values.push_back(u.values);
        counts.push_back(static_cast<int>(u.values.size()));
        if (u.array) {
            pass.vecBindings.push_back(
                {BindingKind::FloatArray, u.name.c_str(), 0, 0, {values.back().data(), &counts.back()}});
        } else {
            pass.vecBindings.push_back({BindingKind::Float, u.name.c_str(), 0, 0, {values.back().data()}});
        }
    }
    if (m_render.SetProgramParams(&passes) != 0) {
        ADD_FAILURE() << "SetProgramParams failed";
        m_render.DestroyProgram();
        return Picture();
    }

    // Entry k - 1 serves the binding at unit k.
    std::vector<GLuint*> list(pass.vecBindings.size(), nullptr);
    if (hasLayer) {
        // Slot 0 belongs to the source binding and slot 1 to the layer. If both a layer and
        // layerIsSource are given, the source wins.
        list[0] = m_render.GetBindingSlot(0, inputs.layerIsSource ? 0 : 1);
    }
    Picture out(src.width, src.height);
    const int rendered =
        m_render.Render(0, srcPixels.data(), out.rgba.data(), kSourcePicture, kTargetOutput, list.data());
    // Destroyed before either result is looked at, so a failed render also gives up its program.
    const int destroyed = m_render.DestroyProgram();
    if (rendered != 0 || destroyed != 0) {
        ADD_FAILURE() << "Render gave " << rendered << ", DestroyProgram gave " << destroyed;
        return Picture();
    }
    return out;
}

// -------------------------------------------------- ScopedRendererContext

ScopedRendererContext::ScopedRendererContext(const GLESBase& render) : m_pDisplay(render.m_pDisplay) {
    // The display is tested first, so a renderer that has none is never passed to EGL; m_bCurrent
    // then stays false.
    m_bCurrent = render.m_pDisplay != EGL_NO_DISPLAY &&
                 eglMakeCurrent(render.m_pDisplay, render.m_pSurface, render.m_pSurface, render.m_pContext) ==
                     EGL_TRUE;
}

ScopedRendererContext::~ScopedRendererContext() {
    // Releases only what the constructor made current. The thread is left with no context, and one
    // that was current earlier is not brought back.
    if (m_bCurrent) {
        eglMakeCurrent(m_pDisplay, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    }
}

// ---------------------------------------------------------- LinkedProgram

LinkedProgram::LinkedProgram(const char* fragmentText, int inputFormat) {
    // A failed step does not stop the constructor: it goes on to the link, whose status then
    // reports the failure too, and the messages gather in m_log.
    GLint status = GL_FALSE;
    m_nVertex = glCreateShader(GL_VERTEX_SHADER);
    const char* vertexText = kVertexShader;
    glShaderSource(m_nVertex, 1, &vertexText, nullptr);
    glCompileShader(m_nVertex);
    glGetShaderiv(m_nVertex, GL_COMPILE_STATUS, &status);
    const bool vertexCompiled = status == GL_TRUE;
    if (!vertexCompiled) {
        m_log += "vertex shader: " + ShaderLog(m_nVertex) + "\n";
    }

    m_nFragment = glCreateShader(GL_FRAGMENT_SHADER);
    const std::string formatLine = InputFormatDefine(inputFormat);
    // GL joins the two strings, so the format line comes ahead of the program's text. formatLine
    // is a named local because texts keeps a pointer into it.
    const char* texts[2] = {formatLine.c_str(), fragmentText};
    glShaderSource(m_nFragment, 2, texts, nullptr);
    glCompileShader(m_nFragment);
    // Reset so that a query which writes nothing cannot pass off the vertex shader's GL_TRUE as
    // this shader's status.
    status = GL_FALSE;
    glGetShaderiv(m_nFragment, GL_COMPILE_STATUS, &status);
    m_bCompiled = vertexCompiled && status == GL_TRUE;
    const std::string fragmentLog = ShaderLog(m_nFragment);
    // Logged even after a successful compile, so warnings are kept; the vertex shader's log is
    // added only on failure.
    if (!fragmentLog.empty()) {
        m_log += "fragment shader: " + fragmentLog + "\n";
    }

    m_nProgram = glCreateProgram();
    glAttachShader(m_nProgram, m_nVertex);
    glAttachShader(m_nProgram, m_nFragment);
    glLinkProgram(m_nProgram);
    status = GL_FALSE;
    glGetProgramiv(m_nProgram, GL_LINK_STATUS, &status);
    m_bLinked = status == GL_TRUE;
    const std::string programLog = ProgramLog(m_nProgram);
    if (!programLog.empty()) {
        m_log += "program: " + programLog + "\n";
    }
}

// The context the objects were made in must still be current here, so a ScopedRendererContext has
// to be declared before the LinkedProgram in order to outlive it.
LinkedProgram::~LinkedProgram() {
    if (m_nProgram != 0) {
        glDeleteProgram(m_nProgram);
    }
    if (m_nFragment != 0) {
        glDeleteShader(m_nFragment);
    }
    if (m_nVertex != 0) {
        glDeleteShader(m_nVertex);
    }
}

GLint LinkedProgram::Location(const char* name) const {
    // GL raises an error when asked about an unlinked program, so -1 is given directly; it is also
    // GL's answer for a name that is not an active uniform.
    return m_bLinked ? glGetUniformLocation(m_nProgram, name) : -1;
}

// Searches the active uniforms by name. On false, type and size are left untouched, so callers
// must check the result first.
bool LinkedProgram::Describe(const char* name, GLenum* type, GLint* size) const {
    if (!m_bLinked) {
        return false;
    }
    GLint count = 0;
    glGetProgramiv(m_nProgram, GL_ACTIVE_UNIFORMS, &count);
    GLint maxLength = 0;
    glGetProgramiv(m_nProgram, GL_ACTIVE_UNIFORM_MAX_LENGTH, &maxLength);
    std::vector<char> buffer(static_cast<size_t>(maxLength > 0 ? maxLength : 1) + 1, '\0');
    const std::string plain(name);
    // GL lists an array under its first element: a query for "weights" has to match "weights[0]",
    // and size then holds the number of elements.
    const std::string element = plain + "[0]";
    for (GLint i = 0; i < count; ++i) {
        GLsizei length = 0;
        GLint s = 0;
        GLenum t = 0;
        glGetActiveUniform(m_nProgram, static_cast<GLuint>(i), static_cast<GLsizei>(buffer.size()), &length, &s,
                           &t, buffer.data());
        const std::string found(buffer.data(), static_cast<size_t>(length));
        if (found == plain || found == element) {
            *type = t;
            *size = s;
            return true;
        }
    }
    return false;
}
