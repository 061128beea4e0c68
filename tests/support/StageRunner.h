// One stage program on the real GL path: an OffScreenRender for RGBA input,
// the program built from its text, the source picture and an optional layer
// picture uploaded as Image bindings, one pass rendered and read back.  Also
// the means to compile and link a text in the renderer's own context and ask
// GL about the result.
#ifndef OLPO_TESTS_STAGE_RUNNER_H
#define OLPO_TESTS_STAGE_RUNNER_H

#include <string>
#include <vector>

#include "TestSupport.h"
#include "render/OffScreenRender.h"

// A float uniform (one value, BindingKind::Float), a float array uniform
// (BindingKind::FloatArray, set with the count of its values) or an int
// uniform (BindingKind::Int, the one value as an int).
struct StageUniform {
    std::string name;
    std::vector<float> values;
    bool array = false;
    bool integer = false;
    int intValue = 0;
};

StageUniform FloatUniform(const std::string& name, float value);
StageUniform FloatArrayUniform(const std::string& name, std::vector<float> values);
StageUniform IntUniform(const std::string& name, int value);

// What one pass binds after "TextureSrc" (unit 0, the source picture).
struct StageInputs {
    // Uploaded as an image and bound as "TextureLayer" at unit 1.
    const Picture* layer = nullptr;
    // "TextureLayer" at unit 1 samples the source's own texture (a picture
    // blended with itself, as filters bind one texture at both units).
    bool layerIsSource = false;
    // Bound after the samplers, in this order.
    std::vector<StageUniform> uniforms;
};

// Holds an initialised renderer of one render size for RGBA input.
class StageRunner {
public:
    StageRunner(int width, int height);
    ~StageRunner();
    StageRunner(const StageRunner&) = delete;
    StageRunner& operator=(const StageRunner&) = delete;

    // The renderer's Init succeeded.
    bool Ready() const { return m_renderer.Ready(); }
    OffScreenRender& Renderer() { return m_renderer.render; }

    // Renders one pass of the program over src (render size) and returns the
    // read-back picture; an empty picture (and a test failure) when any
    // renderer step fails.
    Picture Run(const char* fragmentText, const Picture& src, const StageInputs& inputs);
    // The same for a stored program (UnscrambleShader(shaderId)).
    Picture Run(int shaderId, const Picture& src, const StageInputs& inputs);

private:
    RgbaRenderer m_renderer;
    OffScreenRender& m_render = m_renderer.render;
};

// Makes a renderer's context current on this thread while it lives.
class ScopedRendererContext {
public:
    explicit ScopedRendererContext(const GLESBase& render);
    ~ScopedRendererContext();
    bool Current() const { return m_bCurrent; }

private:
    EGLDisplay m_pDisplay;
    bool m_bCurrent = false;
};

// A fragment text compiled and linked with the renderer's vertex shader, in
// the context that is current.  Deletes its GL objects on destruction (with
// the same context still current).
class LinkedProgram {
public:
    // Compiled as the renderer compiles it for inputFormat (its leading
    // input-format line).
    explicit LinkedProgram(const char* fragmentText, int inputFormat = kFormatSemiPlanar);
    ~LinkedProgram();
    LinkedProgram(const LinkedProgram&) = delete;
    LinkedProgram& operator=(const LinkedProgram&) = delete;

    bool Compiled() const { return m_bCompiled; }
    bool Linked() const { return m_bLinked; }
    // The compile and link info logs (empty when GL gave none).
    const std::string& Log() const { return m_log; }
    GLuint Program() const { return m_nProgram; }

    // The location of a uniform (-1 when it is not active).
    GLint Location(const char* name) const;
    // The declared type and array size of an active uniform (the name as
    // given, or with "[0]" for an array); false when it is not active.
    bool Describe(const char* name, GLenum* type, GLint* size) const;

private:
    GLuint m_nVertex = 0;
    GLuint m_nFragment = 0;
    GLuint m_nProgram = 0;
    bool m_bCompiled = false;
    bool m_bLinked = false;
    std::string m_log;
};

#endif  // OLPO_TESTS_STAGE_RUNNER_H
