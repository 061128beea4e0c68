// olpo_bench: frame time of IPhoto::ProcessImage with the pass-through filter
// and with one filter of each family, the time of a filter switch, and two
// baselines: a minimal GL program of its own (the same frame through one
// conversion draw) and libyuv's CPU conversion.  The run ends with the ratios
// library / raw GL and filter / (passes x pass-through).
#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES3/gl3.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "Frame.h"
#include "IPhoto.h"
#include "Picture.h"

#if defined(OLPO_HAVE_LIBYUV)
#include <libyuv/convert_argb.h>
#endif

namespace {

struct Size {
    int width;
    int height;
};

const Size kSizes[] = {{1280, 720}, {320, 240}};

std::string SizeName(const Size& size) {
    return std::to_string(size.width) + "x" + std::to_string(size.height);
}

// The photo instance with slot 0 configured for frame (output of the same
// size) and a small second slot, as olpo-thumbs sets it up.
class Photo {
public:
    // twin: slot 1 takes the same frame too, told apart by 16 more scanlines
    // (see Twin); otherwise slot 1 is a small 32 x 32 slot.
    explicit Photo(const CameraFrame& frame, bool twin = false) : m_frame(frame) {
        CreateInstance(&m_photo);
        if (m_photo == nullptr) {
            m_error = "CreateInstance gave no instance";
            return;
        }
        m_width[0] = m_outWidth[0] = frame.width;
        m_height[0] = m_outHeight[0] = frame.height;
        m_stride[0] = frame.stride;
        m_scanline[0] = frame.scanline;
        if (twin) {
            m_twin = Twin(frame);
            m_width[1] = m_outWidth[1] = frame.width;
            m_height[1] = m_outHeight[1] = frame.height;
            m_stride[1] = m_twin.stride;
            m_scanline[1] = m_twin.scanline;
        }
        const int result = m_photo->Init(nullptr, m_width, m_height, m_stride, m_scanline, m_outWidth, m_outHeight,
                                         nullptr, nullptr, frame.FormatSelector());
        if (result != 0) {
            m_error = "IPhoto::Init failed with code " + std::to_string(result);
        }
    }
    ~Photo() {
        if (m_photo != nullptr) {
            m_photo->Free();
            DestroyInstance(m_photo);
        }
    }
    Photo(const Photo&) = delete;
    Photo& operator=(const Photo&) = delete;

    const std::string& Error() const { return m_error; }

    // Switches slot 0 to id (slot 1 keeps the pass-through filter).
    int Select(int id) {
        int ids[2] = {id, 0};
        return m_photo->Update(0, ids, m_width, m_height, m_stride, m_scanline, m_outWidth, m_outHeight);
    }

    int Process(int id, void* output) {
        FrameInfo info;
        std::memset(&info, 0, sizeof(info));
        info.nStride = m_frame.stride;
        info.nScanline = m_frame.scanline;
        return m_photo->ProcessImage(id, m_frame.Planes(), output, &info);
    }

    // A frame through slot 1 (a twin photo: the same picture, its own slot).
    int ProcessTwin(int id, void* output) {
        FrameInfo info;
        std::memset(&info, 0, sizeof(info));
        info.nStride = m_twin.stride;
        info.nScanline = m_twin.scanline;
        return m_photo->ProcessImage(id, m_twin.Planes(), output, &info);
    }

    // The frame with 16 more (blank) scanlines: the same rows are uploaded,
    // at the same cost.
    static CameraFrame Twin(const CameraFrame& frame) {
        CameraFrame twin = frame;
        twin.scanline += 16;
        twin.y.resize(static_cast<size_t>(twin.stride) * twin.scanline, 0);
        twin.uv.resize(static_cast<size_t>(twin.stride) * (twin.scanline / 2), 128);
        return twin;
    }

private:
    CameraFrame m_frame;
    CameraFrame m_twin;
    IPhoto* m_photo = nullptr;
    std::string m_error;
    int m_width[2] = {0, 32};
    int m_height[2] = {0, 32};
    int m_stride[2] = {0, 32};
    int m_scanline[2] = {0, 32};
    int m_outWidth[2] = {0, 32};
    int m_outHeight[2] = {0, 32};
};

CameraFrame TestFrame(const Size& size) {
    return MakeCameraFrame(DrawTestPicture(size.width, size.height), FrameLayout::kSemiPlanar);
}

// Whether the photo instance came up and selected id; otherwise the
// benchmark is skipped with the reason.
bool SelectOrSkip(benchmark::State& state, Photo& photo, int id) {
    if (!photo.Error().empty()) {
        state.SkipWithError(photo.Error().c_str());
        return false;
    }
    if (photo.Select(id) != 0) {
        state.SkipWithError("IPhoto::Update could not select the filter");
        return false;
    }
    return true;
}

void ProcessImage(benchmark::State& state, Size size, int id) {
    Photo photo(TestFrame(size));
    if (!SelectOrSkip(state, photo, id)) {
        return;
    }
    std::vector<uint8_t> output(static_cast<size_t>(size.width) * size.height * 4);
    // The first frame gives the pixel buffers their storage and has the
    // programs' machine code built.
    if (photo.Process(id, output.data()) != 0) {
        state.SkipWithError("IPhoto::ProcessImage failed");
        return;
    }
    for (auto _ : state) {
        if (photo.Process(id, output.data()) != 0) {
            state.SkipWithError("IPhoto::ProcessImage failed");
            break;
        }
        benchmark::DoNotOptimize(output.data());
        benchmark::ClobberMemory();
    }
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * size.width * size.height * 4);
}

void FilterSwitch(benchmark::State& state, Size size, int first, int second) {
    Photo photo(TestFrame(size));
    if (!SelectOrSkip(state, photo, first)) {
        return;
    }
    bool atFirst = true;
    for (auto _ : state) {
        atFirst = !atFirst;
        if (photo.Select(atFirst ? first : second) != 0) {
            state.SkipWithError("IPhoto::Update failed");
            break;
        }
    }
    state.SetLabel("Update mode 0: release, create, init, set-up of both slots");
}

// A filter switch as the camera sees it: Update mode 0, then the first frame
// with the new filter (its programs' machine code is built at that draw).
// The two filters alternate, so the shader cache is warm after the first
// rounds.
void FilterSwitchFirstFrame(benchmark::State& state, Size size, int first, int second) {
    Photo photo(TestFrame(size));
    if (!photo.Error().empty()) {
        state.SkipWithError(photo.Error().c_str());
        return;
    }
    std::vector<uint8_t> output(static_cast<size_t>(size.width) * size.height * 4);
    for (int id : {first, second, first, second}) {
        if (photo.Select(id) != 0 || photo.Process(id, output.data()) != 0) {
            state.SkipWithError("IPhoto::Update or ProcessImage failed");
            return;
        }
    }
    bool atFirst = false;
    for (auto _ : state) {
        atFirst = !atFirst;
        const int id = atFirst ? first : second;
        if (photo.Select(id) != 0 || photo.Process(id, output.data()) != 0) {
            state.SkipWithError("IPhoto::Update or ProcessImage failed");
            break;
        }
        benchmark::DoNotOptimize(output.data());
    }
    state.SetLabel("Update mode 0 and the first frame");
}

// ------------------------------------------------------- raw GL reference

// What the raw GL frame draws after the conversion: nothing, a copy (the
// least a second pass does), a colour lookup as a lookup-image filter's pass
// does it, or a wide smoothing pass of 25 reads.
enum class RawPass { kNone, kCopy, kLookup, kWide };

// The least a GL program does for one frame: the two planes of a
// semi-planar frame uploaded through pixel-unpack buffers, one full-range
// BT.601 draw into a texture, the picture read back through a pixel-pack
// buffer.  Its own EGL context stays current for the whole benchmark.
class RawGlFrame {
public:
    RawGlFrame(int width, int height) : m_width(width), m_height(height) {
        const auto getPlatformDisplay =
            reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
        m_display = getPlatformDisplay != nullptr
                        ? getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr)
                        : eglGetDisplay(EGL_DEFAULT_DISPLAY);
        if (m_display == EGL_NO_DISPLAY || eglInitialize(m_display, nullptr, nullptr) != EGL_TRUE) {
            m_error = "no EGL display";
            return;
        }
        eglBindAPI(EGL_OPENGL_ES_API);
        const EGLint configAttribs[] = {EGL_SURFACE_TYPE, EGL_PBUFFER_BIT, EGL_RENDERABLE_TYPE, 0x40,
                                        EGL_RED_SIZE, 8, EGL_GREEN_SIZE, 8, EGL_BLUE_SIZE, 8, EGL_ALPHA_SIZE, 8,
                                        EGL_NONE};
        EGLConfig config = nullptr;
        EGLint configs = 0;
        if (eglChooseConfig(m_display, configAttribs, &config, 1, &configs) != EGL_TRUE || configs == 0) {
            m_error = "no EGL config";
            return;
        }
        const EGLint surfaceAttribs[] = {EGL_WIDTH, width, EGL_HEIGHT, height, EGL_NONE};
        m_surface = eglCreatePbufferSurface(m_display, config, surfaceAttribs);
        const EGLint contextAttribs[] = {EGL_CONTEXT_CLIENT_VERSION, 3, EGL_NONE};
        m_context = eglCreateContext(m_display, config, EGL_NO_CONTEXT, contextAttribs);
        if (m_surface == EGL_NO_SURFACE || m_context == EGL_NO_CONTEXT ||
            eglMakeCurrent(m_display, m_surface, m_surface, m_context) != EGL_TRUE) {
            m_error = "no EGL context";
            return;
        }
        MakeProgram();
        MakeObjects();
    }

    ~RawGlFrame() {
        if (m_context != EGL_NO_CONTEXT) {
            Attach();
            glDeleteTextures(5, m_textures);
            glDeleteBuffers(3, m_buffers);
            glDeleteBuffers(1, &m_quad);
            glDeleteFramebuffers(1, &m_frameBuffer);
            glDeleteProgram(m_program);
            glDeleteProgram(m_passPrograms[0]);
            glDeleteProgram(m_passPrograms[1]);
            glDeleteProgram(m_passPrograms[2]);
            eglMakeCurrent(m_display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
            eglDestroyContext(m_display, m_context);
        }
        if (m_surface != EGL_NO_SURFACE) {
            eglDestroySurface(m_display, m_surface);
        }
        // The display is left initialised: the library shares it.
    }
    RawGlFrame(const RawGlFrame&) = delete;
    RawGlFrame& operator=(const RawGlFrame&) = delete;

    const std::string& Error() const { return m_error; }

    void Attach() { eglMakeCurrent(m_display, m_surface, m_surface, m_context); }
    void Release() { eglMakeCurrent(m_display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT); }

    // second: the pass after the conversion, if any; it draws into another
    // texture, which is read back.
    void Render(const CameraFrame& frame, uint8_t* output, RawPass second = RawPass::kNone) {
        const int chromaWidth = m_width / 2, chromaHeight = m_height / 2;
        Upload(m_buffers[0], m_textures[0], frame.y.data(), frame.stride, m_width, m_height, 1, GL_LUMINANCE, 0);
        Upload(m_buffers[1], m_textures[1], frame.uv.data(), frame.stride, chromaWidth, chromaHeight, 2,
               GL_LUMINANCE_ALPHA, 1);
        glUseProgram(m_program);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, m_textures[2], 0);
        glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
        if (second != RawPass::kNone) {
            glUseProgram(m_passPrograms[static_cast<int>(second) - 1]);
            glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, m_textures[3], 0);
            glActiveTexture(GL_TEXTURE2);
            glBindTexture(GL_TEXTURE_2D, m_textures[2]);
            glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
        }
        glBindBuffer(GL_PIXEL_PACK_BUFFER, m_buffers[2]);
        glReadPixels(0, 0, m_width, m_height, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        const size_t bytes = static_cast<size_t>(m_width) * m_height * 4;
        const void* mapped = glMapBufferRange(GL_PIXEL_PACK_BUFFER, 0, static_cast<GLsizeiptr>(bytes), GL_MAP_READ_BIT);
        if (mapped != nullptr) {
            std::memcpy(output, mapped, bytes);
        }
        glUnmapBuffer(GL_PIXEL_PACK_BUFFER);
        glBindBuffer(GL_PIXEL_PACK_BUFFER, 0);
    }

private:
    void Upload(GLuint buffer, GLuint texture, const uint8_t* plane, int stride, int width, int height, int bpp,
                GLenum format, int unit) {
        const size_t row = static_cast<size_t>(width) * bpp;
        glBindBuffer(GL_PIXEL_UNPACK_BUFFER, buffer);
        auto* mapped = static_cast<uint8_t*>(glMapBufferRange(GL_PIXEL_UNPACK_BUFFER, 0,
                                                              static_cast<GLsizeiptr>(row * height),
                                                              GL_MAP_WRITE_BIT | GL_MAP_INVALIDATE_BUFFER_BIT));
        if (mapped != nullptr) {
            if (static_cast<size_t>(stride) == row) {
                std::memcpy(mapped, plane, row * height);
            } else {
                for (int y = 0; y < height; ++y) {
                    std::memcpy(mapped + row * y, plane + static_cast<size_t>(stride) * y, row);
                }
            }
            glUnmapBuffer(GL_PIXEL_UNPACK_BUFFER);
        }
        glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
        glBindTexture(GL_TEXTURE_2D, texture);
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, width, height, format, GL_UNSIGNED_BYTE, nullptr);
        glBindBuffer(GL_PIXEL_UNPACK_BUFFER, 0);
    }

    GLuint Program(const char* fragmentText) {
        static const char* const kVertex =
            "attribute vec4 vPosition; varying vec2 TexCoord;\n"
            "void main(){TexCoord=vPosition.xy*0.5+0.5;gl_Position=vPosition;}\n";
        const GLuint vertex = glCreateShader(GL_VERTEX_SHADER);
        glShaderSource(vertex, 1, &kVertex, nullptr);
        glCompileShader(vertex);
        const GLuint fragment = glCreateShader(GL_FRAGMENT_SHADER);
        glShaderSource(fragment, 1, &fragmentText, nullptr);
        glCompileShader(fragment);
        const GLuint program = glCreateProgram();
        glAttachShader(program, vertex);
        glAttachShader(program, fragment);
        glBindAttribLocation(program, 0, "vPosition");
        glLinkProgram(program);
        glDeleteShader(vertex);
        glDeleteShader(fragment);
        GLint linked = GL_FALSE;
        glGetProgramiv(program, GL_LINK_STATUS, &linked);
        if (linked != GL_TRUE) {
            m_error = "a raw GL program does not link";
        }
        return program;
    }

    void MakeProgram() {
        m_program = Program(
            "precision highp float; varying vec2 TexCoord; uniform sampler2D TextureY,TextureUV;\n"
            "void main(){float y=texture2D(TextureY,TexCoord).r;\n"
            "vec2 d=texture2D(TextureUV,TexCoord).ra-0.50196;\n"
            "gl_FragColor=vec4(clamp(vec3(y)+vec3(1.402*d.y,-0.344136*d.x-0.714136*d.y,1.772*d.x),0.0,1.0),1.0);}\n");
        glUseProgram(m_program);
        glUniform1i(glGetUniformLocation(m_program, "TextureY"), 0);
        glUniform1i(glGetUniformLocation(m_program, "TextureUV"), 1);
        m_passPrograms[0] = Program(
            "precision highp float; varying vec2 TexCoord; uniform sampler2D TextureSrc;\n"
            "void main(){gl_FragColor=vec4(texture2D(TextureSrc,TexCoord).rgb,1.0);}\n");
        // A colour lookup through a 512 x 512 image of 8 x 8 tiles: the two
        // tiles next to blue, each read between texel centres, blended.
        m_passPrograms[1] = Program(
            "precision highp float; varying vec2 TexCoord; uniform sampler2D TextureSrc,TextureLayer;\n"
            "vec2 Tile(float n){return vec2(mod(n,8.0),floor(n/8.0))*0.125;}\n"
            "void main(){vec4 c=texture2D(TextureSrc,TexCoord);float b=c.b*63.0;float n0=floor(b);\n"
            "vec2 rg=c.rg*(63.0/512.0)+0.5/512.0;\n"
            "vec3 l=mix(texture2D(TextureLayer,Tile(n0)+rg).rgb,texture2D(TextureLayer,Tile(min(n0+1.0,63.0))+rg).rgb,"
            "b-n0);\n"
            "gl_FragColor=vec4(l,1.0);}\n");
        // A wide smoothing pass: the centre and three rings of eight reads,
        // one to three texels out, averaged.
        m_passPrograms[2] = Program(
            "precision highp float; varying vec2 TexCoord; uniform sampler2D TextureSrc; uniform vec2 step;\n"
            "void main(){vec3 s=texture2D(TextureSrc,TexCoord).rgb;\n"
            "for(int j=1;j<=3;j++){for(int i=0;i<8;i++){float a=float(i)*0.785398;\n"
            "s+=texture2D(TextureSrc,TexCoord+floor(vec2(cos(a),sin(a))*float(j)+0.5)*step).rgb;}}\n"
            "gl_FragColor=vec4(s/25.0,1.0);}\n");
        for (GLuint program : m_passPrograms) {
            glUseProgram(program);
            glUniform1i(glGetUniformLocation(program, "TextureSrc"), 2);
            glUniform1i(glGetUniformLocation(program, "TextureLayer"), 3);
            glUniform2f(glGetUniformLocation(program, "step"), 1.0f / static_cast<float>(m_width),
                        1.0f / static_cast<float>(m_height));
        }
    }

    void MakeObjects() {
        const float quad[8] = {-1.0f, -1.0f, 1.0f, -1.0f, -1.0f, 1.0f, 1.0f, 1.0f};
        glGenBuffers(1, &m_quad);
        glBindBuffer(GL_ARRAY_BUFFER, m_quad);
        glBufferData(GL_ARRAY_BUFFER, sizeof(quad), quad, GL_STATIC_DRAW);
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
        glEnableVertexAttribArray(0);

        glGenTextures(5, m_textures);
        const GLenum formats[5] = {GL_LUMINANCE, GL_LUMINANCE_ALPHA, GL_RGBA, GL_RGBA, GL_RGBA};
        const int widths[5] = {m_width, m_width / 2, m_width, m_width, 512};
        const int heights[5] = {m_height, m_height / 2, m_height, m_height, 512};
        for (int i = 0; i < 5; ++i) {
            const GLint filter = i == 4 ? GL_LINEAR : GL_NEAREST;
            glBindTexture(GL_TEXTURE_2D, m_textures[i]);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
            const std::vector<uint8_t> pixels = i == 4 ? IdentityLookup() : std::vector<uint8_t>();
            glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(formats[i]), widths[i], heights[i], 0, formats[i],
                         GL_UNSIGNED_BYTE, pixels.empty() ? nullptr : pixels.data());
        }
        glActiveTexture(GL_TEXTURE3);
        glBindTexture(GL_TEXTURE_2D, m_textures[4]);
        glGenFramebuffers(1, &m_frameBuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, m_frameBuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, m_textures[2], 0);
        glViewport(0, 0, m_width, m_height);

        glGenBuffers(3, m_buffers);
        const size_t sizes[3] = {static_cast<size_t>(m_width) * m_height,
                                 static_cast<size_t>(m_width / 2) * (m_height / 2) * 2,
                                 static_cast<size_t>(m_width) * m_height * 4};
        for (int i = 0; i < 2; ++i) {
            glBindBuffer(GL_PIXEL_UNPACK_BUFFER, m_buffers[i]);
            glBufferData(GL_PIXEL_UNPACK_BUFFER, static_cast<GLsizeiptr>(sizes[i]), nullptr, GL_STREAM_DRAW);
        }
        glBindBuffer(GL_PIXEL_UNPACK_BUFFER, 0);
        glBindBuffer(GL_PIXEL_PACK_BUFFER, m_buffers[2]);
        glBufferData(GL_PIXEL_PACK_BUFFER, static_cast<GLsizeiptr>(sizes[2]), nullptr, GL_STREAM_READ);
        glBindBuffer(GL_PIXEL_PACK_BUFFER, 0);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
    }

    // The 512 x 512 lookup image that gives every colour back: tile n (row
    // n / 8, column n % 8) holds blue n, red runs along its columns and green
    // down its rows.
    static std::vector<uint8_t> IdentityLookup() {
        std::vector<uint8_t> pixels(512 * 512 * 4);
        for (int y = 0; y < 512; ++y) {
            for (int x = 0; x < 512; ++x) {
                uint8_t* px = &pixels[(static_cast<size_t>(y) * 512 + x) * 4];
                px[0] = static_cast<uint8_t>((x % 64) * 255 / 63);
                px[1] = static_cast<uint8_t>((y % 64) * 255 / 63);
                px[2] = static_cast<uint8_t>(((y / 64) * 8 + x / 64) * 255 / 63);
                px[3] = 255;
            }
        }
        return pixels;
    }

    int m_width;
    int m_height;
    std::string m_error;
    EGLDisplay m_display = EGL_NO_DISPLAY;
    EGLSurface m_surface = EGL_NO_SURFACE;
    EGLContext m_context = EGL_NO_CONTEXT;
    GLuint m_program = 0;
    GLuint m_passPrograms[3] = {0, 0, 0};  // second passes: copy, lookup, wide
    GLuint m_quad = 0;
    GLuint m_textures[5] = {0, 0, 0, 0, 0};  // Y, UV, the picture, the second pass's, the lookup
    GLuint m_buffers[3] = {0, 0, 0};   // Y and UV unpack, read-back pack
    GLuint m_frameBuffer = 0;
};

// Whether the raw GL frame came up; otherwise the benchmark is skipped with
// the reason.
bool ReadyOrSkip(benchmark::State& state, const RawGlFrame& raw) {
    if (!raw.Error().empty()) {
        state.SkipWithError(raw.Error().c_str());
        return false;
    }
    return true;
}

void RawGl(benchmark::State& state, Size size) {
    const CameraFrame frame = TestFrame(size);
    RawGlFrame raw(size.width, size.height);
    if (!ReadyOrSkip(state, raw)) {
        return;
    }
    std::vector<uint8_t> output(static_cast<size_t>(size.width) * size.height * 4);
    raw.Render(frame, output.data());
    for (auto _ : state) {
        raw.Render(frame, output.data());
        benchmark::DoNotOptimize(output.data());
        benchmark::ClobberMemory();
    }
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

// Paired figures: two ways to the same picture, one frame of each in turn in
// every iteration, so that load beside the run weighs on both alike.  The
// counters give each side's mean frame time and their ratio.
using Clock = std::chrono::steady_clock;

double Elapsed(Clock::time_point since) { return std::chrono::duration<double>(Clock::now() - since).count(); }

void ReportPair(benchmark::State& state, const char* a, double sumA, const char* b, double sumB, double bScale) {
    const double n = static_cast<double>(state.iterations());
    if (n <= 0.0 || sumB <= 0.0) {
        return;
    }
    state.counters[a] = sumA / n * 1e3;
    state.counters[b] = sumB / n * 1e3;
    state.counters["ratio"] = sumA / (bScale * sumB);
}

// The library's pass-through frame against the raw GL frame.
void PassThroughVsRawGl(benchmark::State& state, Size size) {
    const CameraFrame frame = TestFrame(size);
    RawGlFrame raw(size.width, size.height);
    if (!ReadyOrSkip(state, raw)) {
        return;
    }
    raw.Release();
    Photo photo(frame);
    if (!SelectOrSkip(state, photo, 0)) {
        return;
    }
    std::vector<uint8_t> output(static_cast<size_t>(size.width) * size.height * 4);
    raw.Attach();
    raw.Render(frame, output.data());
    raw.Release();
    photo.Process(0, output.data());
    double library = 0.0, reference = 0.0;
    for (auto _ : state) {
        raw.Attach();  // its context stays current in a program of its own
        Clock::time_point start = Clock::now();
        raw.Render(frame, output.data());
        const double r = Elapsed(start);
        raw.Release();
        start = Clock::now();
        if (photo.Process(0, output.data()) != 0) {
            state.SkipWithError("IPhoto::ProcessImage failed");
            break;
        }
        const double l = Elapsed(start);
        reference += r;
        library += l;
        state.SetIterationTime(r + l);
        benchmark::DoNotOptimize(output.data());
    }
    ReportPair(state, "library_ms", library, "raw_ms", reference, 1.0);
}

// The raw GL frame with a second pass after the conversion against twice
// the raw one-pass frame: what such a pass costs on this GL in a program
// that does nothing else, the floor of a filter / (passes x pass-through)
// ratio with a pass of that kind.
void RawGlSecondPassVsRawGl(benchmark::State& state, Size size, RawPass second) {
    const CameraFrame frame = TestFrame(size);
    RawGlFrame raw(size.width, size.height);
    if (!ReadyOrSkip(state, raw)) {
        return;
    }
    std::vector<uint8_t> output(static_cast<size_t>(size.width) * size.height * 4);
    raw.Render(frame, output.data(), second);
    raw.Render(frame, output.data());
    double two = 0.0, one = 0.0;
    for (auto _ : state) {
        Clock::time_point start = Clock::now();
        raw.Render(frame, output.data(), second);
        const double t = Elapsed(start);
        start = Clock::now();
        raw.Render(frame, output.data());
        const double o = Elapsed(start);
        two += t;
        one += o;
        state.SetIterationTime(t + o);
        benchmark::DoNotOptimize(output.data());
    }
    ReportPair(state, "two_pass_ms", two, "one_pass_ms", one, 2.0);
}

// A filter's frame (slot 0) against the pass-through frame (slot 1) times the
// filter's pass count.
void FilterVsPassThrough(benchmark::State& state, Size size, int id, int passes) {
    Photo photo(TestFrame(size), true);
    if (!SelectOrSkip(state, photo, id)) {
        return;
    }
    std::vector<uint8_t> output(static_cast<size_t>(size.width) * size.height * 4);
    if (photo.Process(id, output.data()) != 0 || photo.ProcessTwin(0, output.data()) != 0) {
        state.SkipWithError("IPhoto::ProcessImage failed");
        return;
    }
    double filter = 0.0, plain = 0.0;
    for (auto _ : state) {
        Clock::time_point start = Clock::now();
        const int a = photo.Process(id, output.data());
        const double f = Elapsed(start);
        start = Clock::now();
        const int b = photo.ProcessTwin(0, output.data());
        const double p = Elapsed(start);
        if (a != 0 || b != 0) {
            state.SkipWithError("IPhoto::ProcessImage failed");
            break;
        }
        filter += f;
        plain += p;
        state.SetIterationTime(f + p);
        benchmark::DoNotOptimize(output.data());
    }
    ReportPair(state, "filter_ms", filter, "passthrough_ms", plain, passes);
}

#if defined(OLPO_HAVE_LIBYUV)
void LibyuvNV12ToABGR(benchmark::State& state, Size size) {
    CameraFrame frame = TestFrame(size);
    std::vector<uint8_t> output(static_cast<size_t>(size.width) * size.height * 4);
    for (auto _ : state) {
        libyuv::NV12ToABGR(frame.y.data(), frame.stride, frame.uv.data(), frame.stride, output.data(),
                           size.width * 4, size.width, size.height);
        benchmark::DoNotOptimize(output.data());
        benchmark::ClobberMemory();
    }
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * size.width * size.height * 4);
}
#endif

// One filter of each family and the costliest chains, with their pass counts.
struct FilterCase {
    const char* name;
    int id;
    int passes;
};

const FilterCase kFilters[] = {
    {"SweetFilter", 51, 2},    // lookup image: conversion, lookup
    {"LOFIFilter", 19, 2},     // map look: conversion, look
    {"ToasterFilter", 20, 3},  // conversion, colour adjustment, look
    {"BrannanFilter", 27, 2},  // conversion, look over five curve tables
    {"SketchGrayFilter", 5, 6},        // the grey sketch: blurs, maximum, strokes
    {"SketchColorFilter", 1, 10},      // the longest multi-pass effect chain
    {"FreshnessFilter", 66, 4},        // the longest beauty / film chain
    {"FaceBeaultyFilter", 33, 2},      // conversion, skin smoothing
    {"FaceBeaultyLevelFilter", 37, 2}, // conversion, the widest smoothing pass
};

// The raw GL frame's second passes.
struct RawPassCase {
    const char* name;
    const char* what;
    RawPass pass;
};

const RawPassCase kRawPasses[] = {
    {"Copy", "a copy pass", RawPass::kCopy},
    {"Lookup", "a 512 x 512 lookup pass", RawPass::kLookup},
    {"Wide", "a 25-read smoothing pass", RawPass::kWide},
};

const int kSwitches[][2] = {{0, 27}, {19, 51}, {0, 20}, {0, 1}, {0, 66}};

// The console report, keeping each benchmark's real time per iteration (in
// seconds; the median when the benchmark runs in repetitions) for the ratios
// printed at the end.
class RecordingReporter : public benchmark::ConsoleReporter {
public:
    explicit RecordingReporter(OutputOptions options) : benchmark::ConsoleReporter(options) {}
    void ReportRuns(const std::vector<Run>& reports) override {
        for (const Run& run : reports) {
            if (run.error_occurred || run.iterations <= 0) {
                continue;
            }
            const double perIteration = run.real_accumulated_time / static_cast<double>(run.iterations);
            const std::string name = run.run_name.str();
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") {
                medians[name] = run.GetAdjustedRealTime() * TimeUnitSeconds(run.time_unit);
                for (const auto& counter : run.counters) {
                    counters[name][counter.first] = counter.second.value;
                }
            } else if (run.run_type == Run::RT_Iteration && medians.count(name) == 0) {
                seconds[name] = perIteration;
                for (const auto& counter : run.counters) {
                    counters[name][counter.first] = counter.second.value;
                }
            }
        }
        // The console shows the median of the rounds (or the one run).
        std::vector<Run> shown;
        for (const Run& run : reports) {
            if (run.run_type == Run::RT_Iteration ? reports.size() == 1 || run.error_occurred
                                                  : run.aggregate_name == "median") {
                shown.push_back(run);
            }
        }
        benchmark::ConsoleReporter::ReportRuns(shown.empty() ? reports : shown);
    }

    // A counter of a benchmark timed by hand, 0 when it did not run.
    double Counter(const std::string& name, const std::string& counter) const {
        const auto it = counters.find(name + "/manual_time");
        if (it == counters.end()) {
            return 0.0;
        }
        const auto value = it->second.find(counter);
        return value != it->second.end() ? value->second : 0.0;
    }

    // Seconds per iteration of a benchmark, 0 when it did not run.
    double Seconds(const std::string& name) const {
        const std::string full = name + "/real_time";
        auto it = medians.find(full);
        if (it != medians.end()) {
            return it->second;
        }
        it = seconds.find(full);
        return it != seconds.end() ? it->second : 0.0;
    }

private:
    static double TimeUnitSeconds(benchmark::TimeUnit unit) {
        switch (unit) {
            case benchmark::kNanosecond:
                return 1e-9;
            case benchmark::kMicrosecond:
                return 1e-6;
            case benchmark::kMillisecond:
                return 1e-3;
            default:
                return 1.0;
        }
    }
    std::map<std::string, double> medians;
    std::map<std::string, double> seconds;
    std::map<std::string, std::map<std::string, double>> counters;
};

// The summary: each ratio with its goal, from the paired benchmarks.
void PrintSummary(const RecordingReporter& reporter) {
    std::printf("\nRatios of this run (paired frames, medians of the rounds):\n");
    for (const Size& size : kSizes) {
        const std::string at = SizeName(size);
        const std::string pair = "Paired/PassThrough_vs_RawGL/" + at;
        const double ratio = reporter.Counter(pair, "ratio");
        if (ratio > 0.0) {
            std::printf("  pass-through / raw GL at %s: %.2f (%.3f / %.3f ms; goal <= 1.10)%s\n", at.c_str(), ratio,
                        reporter.Counter(pair, "library_ms"), reporter.Counter(pair, "raw_ms"),
                        ratio <= 1.10 ? "" : "  NOT MET");
        }
        for (const RawPassCase& pass : kRawPasses) {
            const std::string name = std::string("Paired/RawGL") + pass.name + "Pass_vs_RawGL/" + at;
            const double r = reporter.Counter(name, "ratio");
            if (r > 0.0) {
                std::printf("  raw GL with %s / (2 x raw GL) at %s: %.2f (%.3f / %.3f ms; no goal, the GL's own "
                            "cost)\n",
                            pass.what, at.c_str(), r, reporter.Counter(name, "two_pass_ms"),
                            reporter.Counter(name, "one_pass_ms"));
            }
        }
        for (const FilterCase& filter : kFilters) {
            const std::string name = std::string("Paired/") + filter.name + "_vs_PassThrough/" + at;
            const double r = reporter.Counter(name, "ratio");
            if (r > 0.0) {
                std::printf("  %s / (%d x pass-through) at %s: %.2f (%.3f / %.3f ms; goal <= 1.00)%s\n",
                            filter.name, filter.passes, at.c_str(), r, reporter.Counter(name, "filter_ms"),
                            reporter.Counter(name, "passthrough_ms"), r <= 1.0 ? "" : "  NOT MET");
            }
        }
    }
    for (const auto& ids : kSwitches) {
        const std::string name =
            "FilterSwitchFirstFrame/" + std::to_string(ids[0]) + "<->" + std::to_string(ids[1]) + "/1280x720";
        const double t = reporter.Seconds(name);
        if (t > 0.0) {
            std::printf("  filter switch and first frame %d<->%d at 1280x720: %.1f ms (goal <= 30 ms)%s\n", ids[0],
                        ids[1], t * 1e3, t <= 0.030 ? "" : "  NOT MET");
        }
    }
#if defined(OLPO_HAVE_LIBYUV)
    for (const Size& size : kSizes) {
        const double ours = reporter.Seconds("ProcessImage/NoneFilter/" + SizeName(size));
        const double theirs = reporter.Seconds("libyuv/NV12ToABGR/" + SizeName(size));
        if (ours > 0.0 && theirs > 0.0) {
            std::printf("  pass-through / libyuv NV12ToABGR at %s: %.1f x\n", SizeName(size).c_str(), ours / theirs);
        }
    }
#else
    std::printf("  libyuv was not found when olpo_bench was built: no CPU baseline ratio\n");
#endif
}

}  // namespace

int main(int argc, char** argv) {
    // The library logs every call; at frame rate that would be timed too.
    setenv("OLPO_LOG_LEVEL", "7", 0);
    // Unless told otherwise: five rounds of every benchmark, medians
    // reported (the ratios come from paired frames, see PassThroughVsRawGl).
    std::vector<char*> args(argv, argv + argc);
    bool repetitionsGiven = false;
    for (int i = 1; i < argc; ++i) {
        repetitionsGiven = repetitionsGiven || std::strncmp(argv[i], "--benchmark_repetitions", 23) == 0;
    }
    static char repetitions[] = "--benchmark_repetitions=5";
    static char aggregates[] = "--benchmark_report_aggregates_only=true";
    if (!repetitionsGiven) {
        args.insert(args.begin() + 1, {repetitions, aggregates});
    }
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
    if (benchmark::ReportUnrecognizedArguments(count, args.data())) {
        return 1;
    }
    // Rendering runs on Mesa's worker threads: wall-clock time is what counts.
    for (const Size& size : kSizes) {
        benchmark::RegisterBenchmark(("RawGL/SemiPlanar/" + SizeName(size)).c_str(), RawGl, size)
            ->UseRealTime()
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("ProcessImage/NoneFilter/" + SizeName(size)).c_str(), ProcessImage, size, 0)
            ->UseRealTime()
            ->Unit(benchmark::kMillisecond);
        for (const FilterCase& filter : kFilters) {
            benchmark::RegisterBenchmark((std::string("ProcessImage/") + filter.name + "/" + SizeName(size)).c_str(),
                                         ProcessImage, size, filter.id)
                ->UseRealTime()
                ->Unit(benchmark::kMillisecond);
        }
    }
    for (const Size& size : kSizes) {
        benchmark::RegisterBenchmark(("Paired/PassThrough_vs_RawGL/" + SizeName(size)).c_str(), PassThroughVsRawGl,
                                     size)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
        for (const RawPassCase& pass : kRawPasses) {
            benchmark::RegisterBenchmark(
                (std::string("Paired/RawGL") + pass.name + "Pass_vs_RawGL/" + SizeName(size)).c_str(),
                RawGlSecondPassVsRawGl, size, pass.pass)
                ->UseManualTime()
                ->Unit(benchmark::kMillisecond);
        }
        for (const FilterCase& filter : kFilters) {
            benchmark::RegisterBenchmark(
                (std::string("Paired/") + filter.name + "_vs_PassThrough/" + SizeName(size)).c_str(),
                FilterVsPassThrough, size, filter.id, filter.passes)
                ->UseManualTime()
                ->Unit(benchmark::kMillisecond);
        }
    }
    benchmark::RegisterBenchmark("FilterSwitch/0<->19/1280x720", FilterSwitch, Size{1280, 720}, 0, 19)
        ->UseRealTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("FilterSwitch/19<->51/1280x720", FilterSwitch, Size{1280, 720}, 19, 51)
        ->UseRealTime()
        ->Unit(benchmark::kMillisecond);
    for (const auto& ids : kSwitches) {
        const std::string name =
            "FilterSwitchFirstFrame/" + std::to_string(ids[0]) + "<->" + std::to_string(ids[1]) + "/1280x720";
        benchmark::RegisterBenchmark(name.c_str(), FilterSwitchFirstFrame, Size{1280, 720}, ids[0], ids[1])
            ->UseRealTime()
            ->Unit(benchmark::kMillisecond);
    }
#if defined(OLPO_HAVE_LIBYUV)
    for (const Size& size : kSizes) {
        benchmark::RegisterBenchmark(("libyuv/NV12ToABGR/" + SizeName(size)).c_str(), LibyuvNV12ToABGR, size)
            ->UseRealTime()
            ->Unit(benchmark::kMillisecond);
    }
#endif

    RecordingReporter reporter(isatty(STDOUT_FILENO) ? benchmark::ConsoleReporter::OO_Defaults
                                                     : benchmark::ConsoleReporter::OO_Tabular);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    PrintSummary(reporter);
    return 0;
}
