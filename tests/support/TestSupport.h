// Shared test fixtures: log capture, test pictures and frames, CPU references,
// the whole road through the exported interface, and a recording renderer.
#ifndef OLPO_TESTS_TEST_SUPPORT_H
#define OLPO_TESTS_TEST_SUPPORT_H

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "IPhoto.h"
#include "render/GLESBase.h"
#include "render/OffScreenRender.h"

class IFilter;

// ------------------------------------------------------------------ logs

struct LogLine {
    int priority;
    std::string tag;
    std::string message;
};

// Collects every log message while it lives (and keeps them off stderr).
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    std::vector<LogLine> Lines() const;
    // Lines whose message equals text exactly (priority -1: any priority).
    int Count(const std::string& text, int priority = -1) const;
    bool Contains(const std::string& text, int priority = -1) const { return Count(text, priority) > 0; }
    void Clear();

private:
    static void Sink(int priority, const char* tag, const char* message, void* user);
    std::vector<LogLine> m_lines;
};

// ------------------------------------------------------------- pictures

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;  // tight rows, 4 bytes per pixel

    Picture() = default;
    Picture(int w, int h) : width(w), height(h), rgba(static_cast<size_t>(w) * h * 4, 0) {}
    uint8_t* At(int x, int y) { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }
    const uint8_t* At(int x, int y) const { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }
};

// Colour bars, grey ramps, skin tones and smooth gradients, alpha 255.
Picture MakeTestPicture(int width, int height);
Picture MirrorPicture(const Picture& picture);
// Largest difference of R, G or B over all pixels (alpha not compared).
int MaxRgbDifference(const Picture& a, const Picture& b);
// Number of pixels whose R, G or B differ by more than tolerance.
int CountDifferentPixels(const Picture& a, const Picture& b, int tolerance);
// A picture of no pixels (what a failed rendering gives).
bool IsEmpty(const Picture& picture);
// Number of pixels whose alpha is not 255.
int CountAlphaBelow255(const Picture& picture);
// Number of pixels of the renderer's clear colour (pure red: 255, 0, 0).
int CountClearColourPixels(const Picture& picture);
// Largest difference of G or B from R over all pixels (0: a grey picture).
int MaxGreyDeviation(const Picture& picture);
// Standard deviation of channel c over the rectangle [x0, x1) x [y0, y1).
double ChannelSpread(const Picture& picture, int x0, int y0, int x1, int y1, int c);
// The test picture (width x height) turned upside down and mirrored, with
// an alpha rising along the rows from 0 to 255: a second layer for blends.
Picture MakeLayerTestPicture(int width, int height);
// 256 x rows: column x holds grey level x in every row.
Picture MakeGreyRampPicture(int rows = 4);
// A deterministic value in -amplitude .. amplitude for a pixel and channel
// (a hash of x, y and c): grain for test pictures.
int PixelNoise(int x, int y, int c, int amplitude);
// The picture with Gaussian noise of standard deviation sigma levels added to
// R, G and B (rounded, clamped to 0..255), one draw per seed: the sensor
// noise of a camera frame.
Picture WithSensorNoise(const Picture& picture, double sigma, uint32_t seed);
// 64 x 96: the test picture in the top 32 rows; below it a sweep through the
// colour cube (red across, green down, blue in steps of 8 x 8 cells).
Picture MakeColourCubePicture();

// Passes when a and b have one size and no R, G or B of theirs differs by
// more than maxDifference.
::testing::AssertionResult PicturesWithin(const Picture& a, const Picture& b, int maxDifference);
// The same, and fewer than fewerThan pixels differ by more than tolerance.
::testing::AssertionResult PicturesWithin(const Picture& a, const Picture& b, int maxDifference, int tolerance,
                                          int fewerThan);

// ------------------------------------------------------------ YUV frames

// A 4:2:0 frame in the layout the library reads: luma rows of `stride`
// bytes; semi-planar chroma rows of `stride` bytes (U, V pairs); planar U and
// V rows of stride / 2 bytes.  Padding bytes hold 0x5A.
struct YuvFrame {
    int format = kFormatSemiPlanar;  // 4 or 6
    int width = 0, height = 0, stride = 0, scanline = 0;
    std::vector<uint8_t> y, uv, u, v;
    void* planes[3] = {nullptr, nullptr, nullptr};  // [0] Y, [1] V, [2] U or UV
};

// Full-range BT.601 RGB -> YUV, chroma averaged over each 2 x 2 block.
YuvFrame ToSemiPlanar(const Picture& picture, int stride, int scanline);
YuvFrame ToPlanar(const Picture& picture, int stride, int scanline);
// The library's conversion on the CPU: full-range BT.601 with each pixel's
// chroma taken from its 2 x 2 block (x / 2, y / 2).
Picture YuvToRgbaReference(const YuvFrame& frame);

// The test picture (width x height) as a semi-planar frame with padded rows
// and planes (stride width + 8, scanline height + 2), made once per size.
const YuvFrame& SemiPlanarTestFrame(int width, int height);
// The same picture and padding as a planar frame.
YuvFrame PlanarTestFrame(int width, int height);
// The colours the library's conversion makes of SemiPlanarTestFrame.
Picture ConvertedTestFrame(int width, int height);

// ---------------------------------------------------- the whole road

// Creates the photo instance, configures slot 0 for the frame (output of the
// same size), selects filterId with IPhoto::Update mode 0, renders one frame,
// frees and destroys the instance.  Fails the test (ADD_FAILURE) on any
// non-zero result and returns an empty picture then.
Picture RenderThroughPhoto(int filterId, const YuvFrame& frame, bool mirror = false);
// The same for an RGBA frame (format selector 1, stride = width pixels).
Picture RenderRgbaThroughPhoto(int filterId, const Picture& picture, bool mirror = false);
// A picture through the photo instance as a frame of one layout: format
// kFormatSemiPlanar or kFormatPlanar with the given stride and scanline, or
// kFormatRGBA (stride and scanline unused).
Picture RenderPictureThroughPhoto(int filterId, const Picture& picture, int format, int stride, int scanline);
// SemiPlanarTestFrame(width, height) through RenderThroughPhoto, rendered once
// per filter id, size and mirror flag (the pack's resources as they are at
// the first call).  The reference stays valid for the test program's life.
const Picture& RenderedTestFrame(int filterId, int width, int height, bool mirror = false);
// Passes when both ids render the test frame to one picture.
::testing::AssertionResult RenderTheSamePicture(int filterId, int otherId, int width, int height);
// Passes when every two of the ids render the test frame to pictures of
// which more than moreThan pixels differ by more than tolerance.
::testing::AssertionResult RenderDistinctPictures(const std::vector<int>& filterIds, int width, int height,
                                                  int tolerance, int moreThan);

// One RGBA frame through a filter on a renderer of the caller's,
// initialised for RGBA input of the picture's size, as an engine runs it:
// Init, SetupPasses, Process, Release (each expected to return 0).
Picture RenderFilterRgba(IFilter& filter, GLESBase& renderer, const Picture& picture);
// The same for a run of frames on one filter: Init, SetupPasses, one Process
// per picture, Release; the pictures read back.
std::vector<Picture> RenderFilterRgbaFrames(IFilter& filter, GLESBase& renderer, const std::vector<Picture>& frames);
// One RGBA frame through a filter that is already set up (Init and
// SetupPasses done): the renderer's mirror set from info (a plain record when
// info is null), Process (expected to return 0) with info, the picture read
// back.
Picture ProcessRgbaFrame(IFilter& filter, GLESBase& renderer, const Picture& picture,
                         const FrameInfo* info = nullptr);

// An OffScreenRender initialised for RGBA input of one size while it lives
// (released at the end, expected to return 0).
class RgbaRenderer {
public:
    RgbaRenderer(int width, int height);
    ~RgbaRenderer();
    RgbaRenderer(const RgbaRenderer&) = delete;
    RgbaRenderer& operator=(const RgbaRenderer&) = delete;
    bool Ready() const { return m_bReady; }
    OffScreenRender render;

private:
    bool m_bReady = false;
};

// One RGBA picture through a filter that create makes on an RgbaRenderer of
// the picture's size, by RenderFilterRgba; inspect (if given) sees the filter
// before it renders.  Fails the test and gives an empty picture when the
// renderer cannot start.
Picture RenderRgbaOnOwnRenderer(const std::function<IFilter*(GLESBase*)>& create, const Picture& picture,
                                const std::function<void(IFilter&)>& inspect = nullptr);

// The configuration FilterEngine builds for a slot whose output has the
// frame's size (stride / scanline 0: the width / height).  For RGBA input
// stride and scanline count pixels.
RenderConfig MakeRenderConfig(int format, int width, int height, int stride = 0, int scanline = 0,
                              uint8_t createBuffers = 1);

// The buffers, textures and framebuffers GL holds on a renderer's context,
// by name (names 1 to kLiveObjectNames - 1).  A name that was generated but
// never bound is no object yet and is not listed.
constexpr GLuint kLiveObjectNames = 1024;
struct LiveGlObjects {
    std::vector<GLuint> buffers, textures, framebuffers;
};
LiveGlObjects LiveObjectsOf(OffScreenRender& render);

// ------------------------------------------------------ resource root

// Points the resource root at a fresh, empty temporary folder while it
// lives; Root() names it.  Files can be copied in with Copy().
class ScopedResourceRoot {
public:
    ScopedResourceRoot();
    ~ScopedResourceRoot();
    const std::string& Root() const { return m_root; }
    // Copies "<built pack>/relativePath" into this root.
    bool CopyFromPack(const std::string& relativePath);

private:
    std::string m_root;
};

// The resource pack the build generated.
std::string BuiltPackRoot();
// The built pack's file for a device path ("/system/res/filter/f15"; a path
// without that prefix counts from the pack's root).
std::string PackFilePath(const std::string& devicePath);
// A PNG file read by the library's readPNG as a picture; empty when it cannot
// be read or its rows are not tight RGBA rows.
Picture ReadPngPicture(const std::string& path);
// The same for a file of the built pack, by device path.
Picture ReadPackPicture(const std::string& devicePath);
// A fresh temporary folder (removed by the caller or left to the OS).
std::string MakeTempDir();

// --------------------------------------------------- recording renderer

// A GLESBase that makes no GL call and records every operation.  Configure()
// fills the fields a real GLESBase::Init would (format, descriptors, mirror 0,
// factor 1).  Results of each operation can be set to simulate failures.
class RecordingRenderer : public GLESBase {
public:
    struct Call {
        Call(const char* name = "") : op(name) {}
        std::string op;
        int program = 0;
        int binding = 0;
        const void* source = nullptr;
        void* destination = nullptr;
        int sourceKind = 0;
        int target = 0;
        int count = 0;
        std::vector<GLuint*> textures;  // Render: entry k - 1 for binding k (null where binding k is no Image)
    };

    RecordingRenderer();
    void Configure(int format, int width, int height);

    std::vector<Call> calls;
    std::vector<std::string> programTexts;  // texts of the last CreateProgram
    std::vector<ProgramRecord> passes;      // copy of the last SetProgramParams list
    // Per-operation results (default 0): "InitBuffer", "CreateProgram", "CreateTempTex",
    // "SetProgramParams", "Render", "DestroyProgram", "DestroyTempTex", "FreeBuffer", ...
    void SetResult(const std::string& op, int result);
    std::vector<std::string> Ops() const;  // op names in call order
    int CountOps(const std::string& op) const;

    int InitEGL() override;
    int FreeEGL() override;
    int CopyPlaneIn(const void*, int, int, int, int, void*, int, int, int, int) override;
    int CopyPlaneOut(const void*, int, int, int, int, void*, int, int, int, int) override;
    int Init(const RenderConfig* config) override;
    int InitBuffer() override;
    int CreateProgram(int count, const char** fragmentSources) override;
    int CreateTempTex(int count) override;
    int SetProgramParams(std::vector<ProgramRecord>* list) override;
    GLuint* GetBindingSlot(int program, int binding) override;
    int SetValue(int program, int binding, int kind, int element, const void* source) override;
    int SetMirror(const FrameInfo* info) override;
    int Render(int program, const void* source, void* destination, int sourceKind, int target,
               GLuint** textureList) override;
    int DestroyProgram() override;
    int DestroyTempTex(int count) override;
    int FreeBuffer() override;
    int Release() override;

private:
    int Result(const std::string& op) const;
    std::vector<std::pair<std::string, int>> m_results;
};

#endif  // OLPO_TESTS_TEST_SUPPORT_H
