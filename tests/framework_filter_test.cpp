// The filter skeleton (through NoneFilter and a recording renderer), the
// base classes and the image packers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <numeric>
#include <string>
#include <vector>

#include "filter/BaseFilter.h"
#include "filter/NoneFilter.h"
#include "filter/ShaderFilter.h"
#include "filter/ShaderStore.h"
#include "platform/Log.h"
#include "TestSupport.h"

namespace {

// Runs filters against a renderer that records its calls, so pass records, call order, return
// codes and log lines can be compared with fixed expectations. A shader filter test configures the
// renderer, builds the filter on it, then goes through Init, SetupPasses, Process and Release in
// that order and reads back what was recorded. The parameterised suites vary the input format and
// the step that fails. The remaining tests work on plain memory: the row copy of the base filter,
// the packers that write RGBA rows, and the curve tables composed into a 256 x 1 image.
FilterSetup EmptySetup() {
    FilterSetup setup;
    // Only the parameter block is zeroed. The record also holds the image list, a container whose
    // internals a memset over the whole record would overwrite.
    std::memset(&setup.stParams, 0, sizeof(setup.stParams));
    return setup;
}

// ------------------------------------------------------------ pass records

struct ExpectedBinding {
    const char* name;
    // Compared with nKind as a plain number. The table below expects 6 to 9 for the four planes
    // and 2 for both mirror and factor.
    int kind;
    // Value pointers: the renderer fields, by role.
    enum Values { kPlaneY, kPlaneUV, kPlaneV, kPlaneU, kMirror, kFactor } values;
};

// Turns a role into addresses inside the renderer of the running test. The case table is built
// before that renderer exists, so it can hold only the role.
std::vector<void*> ValuesFor(RecordingRenderer& r, ExpectedBinding::Values role) {
    switch (role) {
        // A plane expects three entries: a null, then the addresses of its width and height fields
        // in the renderer.
        case ExpectedBinding::kPlaneY: return {nullptr, &r.m_stTexY.nWidth, &r.m_stTexY.nHeight};
        case ExpectedBinding::kPlaneUV: return {nullptr, &r.m_stTexUV.nWidth, &r.m_stTexUV.nHeight};
        case ExpectedBinding::kPlaneV: return {nullptr, &r.m_stTexV.nWidth, &r.m_stTexV.nHeight};
        case ExpectedBinding::kPlaneU: return {nullptr, &r.m_stTexU.nWidth, &r.m_stTexU.nHeight};
        // Mirror and factor expect one entry each, the address of the renderer field itself.
        case ExpectedBinding::kMirror: return {&r.m_fMirror};
        case ExpectedBinding::kFactor: return {&r.m_fFactor};
    }
    // Not reached for the listed roles, which all return above; it gives the function a value on
    // every path.
    return {};
}

// One input format with the bindings its single pass must hold. The order of the list matters,
// because the test compares it index by index.
struct PassCase {
    int format;
    std::vector<ExpectedBinding> bindings;
};

class InputPassTest : public ::testing::TestWithParam<PassCase> {};

TEST_P(InputPassTest, RecordHoldsTheBindingsInUnitOrder) {
    const PassCase& c = GetParam();
    RecordingRenderer renderer;
    // The format has to be set before SetupPasses, because it decides which planes the pass binds.
    renderer.Configure(c.format, 32, 24);
    NoneFilter filter(&renderer);
    ASSERT_EQ(0, filter.Init());
    const FilterSetup setup = EmptySetup();
    ASSERT_EQ(0, filter.SetupPasses(&setup));

    // Asserted, not just expected, since the next line reads element 0.
    ASSERT_EQ(1u, renderer.passes.size());
    const ProgramRecord& record = renderer.passes[0];
    ASSERT_NE(nullptr, record.stPosition.pName);
    ASSERT_NE(nullptr, record.stTexCoord.pName);
    EXPECT_STREQ("vPosition", record.stPosition.pName);
    EXPECT_STREQ("vTexCoord", record.stTexCoord.pName);
    EXPECT_EQ(0u, record.nProgram);
    // The loop below indexes the record by the length of the expected list, so a shorter record
    // has to stop the test here.
    ASSERT_EQ(c.bindings.size(), record.vecBindings.size());
    for (size_t unit = 0; unit < c.bindings.size(); ++unit) {
        SCOPED_TRACE("unit " + std::to_string(unit));
        const BindingRecord& b = record.vecBindings[unit];
        ASSERT_NE(nullptr, b.pName);
        EXPECT_STREQ(c.bindings[unit].name, b.pName);
        EXPECT_EQ(c.bindings[unit].kind, b.nKind);
        // Compares the pointers themselves. A binding that held the address of a copy would fail
        // even if the copy had the same value.
        EXPECT_EQ(ValuesFor(renderer, c.bindings[unit].values), b.vecValues);
    }
}

// Format 4 binds two planes, format 6 three with V before U, and formats 5 and 7 only TextureY.
// The test name comes from the number, for example Format4, so a format may be listed just once:
// GoogleTest rejects duplicate names.
INSTANTIATE_TEST_SUITE_P(
    Formats, InputPassTest,
    ::testing::Values(
        PassCase{4,
                 {{"TextureY", 6, ExpectedBinding::kPlaneY},
                  {"TextureUV", 9, ExpectedBinding::kPlaneUV},
                  {"mirror", 2, ExpectedBinding::kMirror},
                  {"factor", 2, ExpectedBinding::kFactor}}},
        PassCase{6,
                 {{"TextureY", 6, ExpectedBinding::kPlaneY},
                  {"TextureV", 8, ExpectedBinding::kPlaneV},
                  {"TextureU", 7, ExpectedBinding::kPlaneU},
                  {"mirror", 2, ExpectedBinding::kMirror},
                  {"factor", 2, ExpectedBinding::kFactor}}},
        // RGBA input: the picture arrives as TextureY and the pass still exists.
        PassCase{5,
                 {{"TextureY", 6, ExpectedBinding::kPlaneY},
                  {"mirror", 2, ExpectedBinding::kMirror},
                  {"factor", 2, ExpectedBinding::kFactor}}},
        PassCase{7,
                 {{"TextureY", 6, ExpectedBinding::kPlaneY},
                  {"mirror", 2, ExpectedBinding::kMirror},
                  {"factor", 2, ExpectedBinding::kFactor}}}),
    [](const ::testing::TestParamInfo<PassCase>& info) { return "Format" + std::to_string(info.param.format); });

// Follows one text from the shared buffer through the constructor and the source list to the
// renderer, which receives it in Init.
TEST(NoneFilterTest, ProgramIsTheStoredConversionText) {
    RecordingRenderer renderer;
    renderer.Configure(kFormatSemiPlanar, 16, 16);
    NoneFilter filter(&renderer);
    // Compares addresses: the filter points into the store's buffer and holds no copy of the text.
    EXPECT_EQ(ShaderBuffer(Shader01), filter.m_pFragSrc);
    ASSERT_EQ(1u, filter.FragmentSources().size());
    EXPECT_EQ(filter.m_pFragSrc, filter.FragmentSources()[0]);
    ASSERT_EQ(0, filter.Init());
    ASSERT_EQ(1u, renderer.programTexts.size());
    // The std::string is built up to the first NUL, so any padding behind the text takes no part
    // in the comparison.
    EXPECT_EQ(std::string(filter.m_pFragSrc), renderer.programTexts[0]);
    // The three names are ones the input pass binds for this format, so the program text has to
    // contain them.
    EXPECT_NE(std::string::npos, renderer.programTexts[0].find("TextureY"));
    EXPECT_NE(std::string::npos, renderer.programTexts[0].find("mirror"));
    EXPECT_NE(std::string::npos, renderer.programTexts[0].find("factor"));
}

// ------------------------------------------------------------ Init / Release

TEST(ShaderFilterSkeletonTest, InitAndReleaseWithTheRendererBuffers) {
    RecordingRenderer renderer;
    renderer.Configure(kFormatSemiPlanar, 16, 16);
    // With the flag at 1 the renderer has its buffers already: Init leaves out InitBuffer and
    // Release leaves out FreeBuffer.
    renderer.m_bCreateBuffers = 1;
    NoneFilter filter(&renderer);
    EXPECT_EQ(0, filter.Init());
    EXPECT_EQ(0, filter.Release());
    // The extra parentheses keep the commas of the braced list from being read as macro arguments.
    EXPECT_EQ((std::vector<std::string>{"CreateProgram", "CreateTempTex", "DestroyProgram", "DestroyTempTex"}),
              renderer.Ops());
    EXPECT_EQ(1, renderer.calls[0].count);  // one program
    EXPECT_EQ(0, renderer.calls[1].count);  // no temporary texture
    // Index 3 is DestroyTempTex in the list above, so the number destroyed matches the number
    // created.
    EXPECT_EQ(0, renderer.calls[3].count);
}

TEST(ShaderFilterSkeletonTest, InitAndReleaseMakeTheBuffersWhenTheRendererDidNot) {
    RecordingRenderer renderer;
    renderer.Configure(kFormatSemiPlanar, 16, 16);
    // With the flag at 0 the filter makes the buffers itself. InitBuffer then comes before
    // everything else and FreeBuffer after everything else.
    renderer.m_bCreateBuffers = 0;
    NoneFilter filter(&renderer);
    EXPECT_EQ(0, filter.Init());
    EXPECT_EQ(0, filter.Release());
    EXPECT_EQ((std::vector<std::string>{"InitBuffer", "CreateProgram", "CreateTempTex", "DestroyProgram",
                                        "DestroyTempTex", "FreeBuffer"}),
              renderer.Ops());
}

// One scripted failure. It is expected to end Init or Release at once, with its own code and a
// single error line.
struct FailureCase {
    const char* failingOp;
    uint8_t createBuffers;
    bool init;  // Init or Release
    // The code is the position of the step in its own sequence: Init counts buffers 1, programs 2,
    // temporary textures 3, while Release counts programs 1, temporary textures 2, buffers 3.
    int code;
    const char* message;
    // The failing operation is the last entry, because it is called before its result can stop the
    // sequence.
    std::vector<std::string> ops;  // operations called, in order
};

class SkeletonFailureTest : public ::testing::TestWithParam<FailureCase> {};

TEST_P(SkeletonFailureTest, StopsAtTheFailingStep) {
    const FailureCase& c = GetParam();
    RecordingRenderer renderer;
    renderer.Configure(kFormatSemiPlanar, 16, 16);
    renderer.m_bCreateBuffers = c.createBuffers;
    NoneFilter filter(&renderer);
    // Release is tested after a good Init. The recorded calls are then dropped, so that Ops lists
    // only what Release did.
    if (!c.init) {
        ASSERT_EQ(0, filter.Init());
        renderer.calls.clear();
    }
    // Set after the Init above, so that the preparation cannot fail, and before the call under
    // test.
    renderer.SetResult(c.failingOp, 1);
    LogCapture log;
    EXPECT_EQ(c.code, c.init ? filter.Init() : filter.Release());
    EXPECT_EQ(c.ops, renderer.Ops());
    // Exactly one line is allowed: a step that fails is reported once, and no later step adds a
    // message.
    ASSERT_EQ(1u, log.Lines().size());
    EXPECT_EQ(c.message, log.Lines()[0].message);
    EXPECT_EQ(kLogError, log.Lines()[0].priority);
    EXPECT_EQ("olpoCameraFilterThumbnail", log.Lines()[0].tag);
}

// The two buffer cases use flag 0, since with 1 the buffer operations are not called and could not
// fail. The other cases use 1, which keeps the buffer calls out of their lists.
INSTANTIATE_TEST_SUITE_P(
    Steps, SkeletonFailureTest,
    ::testing::Values(
        FailureCase{"InitBuffer", 0, true, 1, "quorix, GLBuffer failed to init.", {"InitBuffer"}},
        FailureCase{"CreateProgram", 1, true, 2, "quorix, Program failed to Creatation.", {"CreateProgram"}},
        FailureCase{"CreateTempTex", 1, true, 3, "quorix, TempTex failed to Creatation.",
                    {"CreateProgram", "CreateTempTex"}},
        FailureCase{"DestroyProgram", 1, false, 1, "quorix, DestroyProgram is failed.", {"DestroyProgram"}},
        FailureCase{"DestroyTempTex", 1, false, 2, "quorix, DestroyTempTex is failed.",
                    {"DestroyProgram", "DestroyTempTex"}},
        FailureCase{"FreeBuffer", 0, false, 3, "quorix, GLBuffer failed to free.",
                    {"DestroyProgram", "DestroyTempTex", "FreeBuffer"}}),
    [](const ::testing::TestParamInfo<FailureCase>& info) {
        // Gives names such as InitCreateProgram or ReleaseFreeBuffer. Without the prefix nothing
        // in the name would tell which of the two calls is tested.
        return std::string(info.param.init ? "Init" : "Release") + info.param.failingOp;
    });

// ------------------------------------------------------------ SetupPasses

TEST(ShaderFilterSkeletonTest, SetupPassesIgnoresTheRendererResult) {
    RecordingRenderer renderer;
    renderer.Configure(kFormatSemiPlanar, 16, 16);
    // The renderer will answer 2, yet SetupPasses still returns 0. The count at the end shows that
    // the call was really made.
    renderer.SetResult("SetProgramParams", 2);
    NoneFilter filter(&renderer);
    ASSERT_EQ(0, filter.Init());
    const FilterSetup setup = EmptySetup();
    EXPECT_EQ(0, filter.SetupPasses(&setup));
    EXPECT_EQ(1, renderer.CountOps("SetProgramParams"));
}

// ------------------------------------------------------------ Process

TEST(ShaderFilterSkeletonTest, ProcessRefusesMissingRecordsAndPlanes) {
    // Each format gets a new renderer and filter, so the Render count starts from zero every time.
    for (int format : {kFormatSemiPlanar, kFormatPlanar, kFormatRGBA}) {
        SCOPED_TRACE("format " + std::to_string(format));
        RecordingRenderer renderer;
        renderer.Configure(format, 16, 16);
        NoneFilter filter(&renderer);
        ASSERT_EQ(0, filter.Init());
        const FilterSetup setup = EmptySetup();
        ASSERT_EQ(0, filter.SetupPasses(&setup));

        uint8_t y[4], v[4], u[4];
        // Slot 0 is Y, slot 1 is V, and slot 2 is U or, for the semi-planar format, the
        // interleaved UV plane.
        void* planes[3] = {y, v, u};
        std::vector<uint8_t> out(16 * 16 * 4);
        ImageBuffer input = {planes, 16, 16, 0, {0, 0}};
        ImageBuffer output = {out.data(), 16, 16, 0, {0, 0}};
        FrameInfo info{};

        // A missing record gives -1; a record without pixels, or with a needed plane missing,
        // gives -2.
        EXPECT_EQ(-1, filter.Process(nullptr, &output, &info));
        EXPECT_EQ(-1, filter.Process(&input, nullptr, &info));
        // The pointer is cleared in a copy, so the good record can be used again further down.
        ImageBuffer noFrame = input;
        noFrame.pPixels = nullptr;
        EXPECT_EQ(-2, filter.Process(&noFrame, &output, &info));
        ImageBuffer noOutput = output;
        noOutput.pPixels = nullptr;
        EXPECT_EQ(-2, filter.Process(&input, &noOutput, &info));
        // A missing plane that the format reads.
        std::vector<int> needed = {0};
        // The semi-planar format leaves slot 1 alone, so a null there is no error and is not
        // tried.
        if (format == kFormatSemiPlanar) needed = {0, 2};
        if (format == kFormatPlanar) needed = {0, 1, 2};
        for (int plane : needed) {
            SCOPED_TRACE("plane " + std::to_string(plane));
            void* saved = planes[plane];
            planes[plane] = nullptr;
            EXPECT_EQ(-2, filter.Process(&input, &output, &info));
            // Put back before the next round, so that just one plane is missing at a time.
            planes[plane] = saved;
        }
        // Every refusal above has to happen before anything is drawn.
        EXPECT_EQ(0, renderer.CountOps("Render"));

        // The same records succeed once all pointers are back, which ties the refusals to the
        // missing pointers.
        EXPECT_EQ(0, filter.Process(&input, &output, &info));
        ASSERT_EQ(1, renderer.CountOps("Render"));
        // Render is the last recorded call, so Process does nothing on the renderer after it.
        const RecordingRenderer::Call& render = renderer.calls.back();
        EXPECT_EQ(0, render.program);
        // The renderer receives the table of plane pointers, not the first plane.
        EXPECT_EQ(static_cast<const void*>(planes), render.source);
        EXPECT_EQ(static_cast<void*>(out.data()), render.destination);
        EXPECT_EQ(kSourcePicture, render.sourceKind);
        EXPECT_EQ(kTargetOutput, render.target);
    }
}

TEST(ShaderFilterSkeletonTest, ProcessDrawsNothingUnlessInitAndSetupSucceeded) {
    uint8_t y[4], uv[4];
    // The empty middle slot is valid here because the semi-planar format reads slots 0 and 2.
    void* planes[3] = {y, nullptr, uv};
    uint8_t out[16];
    ImageBuffer input = {planes, 2, 2, 0, {0, 0}};
    ImageBuffer output = {out, 2, 2, 0, {0, 0}};
    FrameInfo info{};
    const FilterSetup setup = EmptySetup();

    // The expected -3 stands for a filter that is not ready, as opposed to -1 and -2 for bad
    // arguments. Only the last row completes both steps.
    const struct {
        const char* name;
        const char* failingOp;
        bool runSetup;
        int expected;
    } cases[] = {
        {"init failed", "CreateProgram", true, -3},
        {"temp textures failed", "CreateTempTex", true, -3},
        {"no set-up", "", false, -3},
        {"ready", "", true, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingRenderer renderer;
        renderer.Configure(kFormatSemiPlanar, 2, 2);
        if (c.failingOp[0] != '\0') renderer.SetResult(c.failingOp, 1);
        // Takes up the error lines that the failing steps write; their text is checked in the
        // failure suite.
        LogCapture quiet;
        NoneFilter filter(&renderer);
        // The result is not checked, because two of the cases make Init fail on purpose.
        filter.Init();
        if (c.runSetup) {
            // SetupPasses reports success even after a failed Init, so it is left to Process to
            // refuse the frame.
            EXPECT_EQ(0, filter.SetupPasses(&setup));
        }
        EXPECT_EQ(c.expected, filter.Process(&input, &output, &info));
        EXPECT_EQ(c.expected == 0 ? 1 : 0, renderer.CountOps("Render"));
    }

    // After a release the filter must be set up again before it draws.
    RecordingRenderer renderer;
    renderer.Configure(kFormatSemiPlanar, 2, 2);
    NoneFilter filter(&renderer);
    ASSERT_EQ(0, filter.Init());
    ASSERT_EQ(0, filter.SetupPasses(&setup));
    ASSERT_EQ(0, filter.Release());
    // The earlier set-up does not outlive Release: Process answers -3, just as it does for a
    // filter never set up.
    EXPECT_EQ(-3, filter.Process(&input, &output, &info));
}

// ------------------------------------------------------------ BaseFilter

TEST(BaseFilterTest, InitReleaseDoNothing) {
    RecordingRenderer renderer;
    BaseFilter filter(&renderer);
    EXPECT_EQ(&renderer, filter.m_pRender);
    EXPECT_TRUE(filter.m_vecImages.empty());
    EXPECT_EQ(0, filter.Init());
    EXPECT_EQ(0, filter.Release());
    // The base class keeps the renderer pointer but calls nothing on it in Init or Release.
    EXPECT_TRUE(renderer.calls.empty());
}

TEST(BaseFilterTest, SetupPassesAppendsCopiesOfTheImages) {
    RecordingRenderer renderer;
    BaseFilter filter(&renderer);
    FilterSetup setup = EmptySetup();
    // An empty image list is valid and adds nothing.
    EXPECT_EQ(0, filter.SetupPasses(&setup));
    EXPECT_TRUE(filter.m_vecImages.empty());

    uint8_t a[16], b[32];
    setup.vecImages.push_back({a, 2, 2, 8, {0, 0}});
    setup.vecImages.push_back({b, 4, 2, 16, {0, 0}});
    EXPECT_EQ(0, filter.SetupPasses(&setup));
    // The second call appends and does not replace: two images set up twice make four entries.
    EXPECT_EQ(0, filter.SetupPasses(&setup));
    ASSERT_EQ(4u, filter.m_vecImages.size());
    for (size_t i = 0; i < 4; ++i) {
        const ImageBuffer& image = filter.m_vecImages[i];
        // Entries 0 and 1 come from the first call, 2 and 3 from the second, each pair in source
        // order.
        const ImageBuffer& source = setup.vecImages[i % 2];
        EXPECT_EQ(source.pPixels, image.pPixels);  // pixels shared, not copied
        EXPECT_EQ(source.nWidth, image.nWidth);
        EXPECT_EQ(source.nHeight, image.nHeight);
        EXPECT_EQ(source.nStride, image.nStride);
    }
}

// Byte i is seed + 7 * i modulo 256, so seed 1 gives 1, 8, 15. As 7 is odd, no value repeats
// within 256 bytes, and a row copied from the wrong offset shows up.
std::vector<uint8_t> Pattern(size_t size, uint8_t seed) {
    std::vector<uint8_t> bytes(size);
    for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<uint8_t>(seed + i * 7);
    return bytes;
}

TEST(BaseFilterTest, ProcessCopiesRowsOnTheProcessor) {
    RecordingRenderer renderer;
    BaseFilter filter(&renderer);
    FrameInfo info{};

    // Equal strides: one block of input stride x rows bytes.
    {
        // Three rows of 20 bytes, each with 16 bytes of pixels and 4 of padding, 60 bytes in all.
        // The output has a fourth row.
        std::vector<uint8_t> in = Pattern(3 * 20, 1);
        std::vector<uint8_t> out(4 * 20, 0xEE);
        ImageBuffer input = {in.data(), 4, 3, 20, {0, 0}};
        ImageBuffer output = {out.data(), 5, 4, 20, {0, 0}};
        EXPECT_EQ(0, filter.Process(&input, &output, &info));
        EXPECT_TRUE(std::equal(in.begin(), in.end(), out.begin()));  // padding included
        // Bytes 60 to 79 are the extra output row, which has to keep its fill value.
        EXPECT_TRUE(std::all_of(out.begin() + 60, out.end(), [](uint8_t v) { return v == 0xEE; }));
    }
    // Different strides: the smaller width and height, row by row.
    {
        std::vector<uint8_t> in = Pattern(4 * 24, 3);
        std::vector<uint8_t> out(3 * 16, 0xEE);
        ImageBuffer input = {in.data(), 5, 4, 24, {0, 0}};
        // The smaller size is 3 x 3, so 12 bytes are copied in each of three rows. The fourth
        // input row and the last two input pixels of each row are dropped.
        ImageBuffer output = {out.data(), 3, 3, 16, {0, 0}};
        EXPECT_EQ(0, filter.Process(&input, &output, &info));
        for (int y = 0; y < 3; ++y) {
            for (int x = 0; x < 16; ++x) {
                // Source and target advance by their own strides. Byte 0 of row 1 comes from
                // in[24], which is 3 + 7 * 24 = 171, and lands in out[16]. Bytes 12 to 15 of an
                // output row are padding and stay at 0xEE.
                const uint8_t expected = x < 12 ? in[y * 24 + x] : 0xEE;
                EXPECT_EQ(expected, out[y * 16 + x]) << "row " << y << " byte " << x;
            }
        }
    }
    // Missing pixels.
    uint8_t px[4];
    ImageBuffer good = {px, 1, 1, 4, {0, 0}};
    ImageBuffer none = {nullptr, 1, 1, 4, {0, 0}};
    // Here missing pixels give -1 on either side, whereas the shader filter answers -2 for them.
    EXPECT_EQ(-1, filter.Process(&none, &good, &info));
    EXPECT_EQ(-1, filter.Process(&good, &none, &info));
}

// ------------------------------------------------------------ packers

TEST(PackerTest, PackRGBAMakesACurveImage) {
    uint8_t red[256], green[256], blue[256];
    for (int i = 0; i < 256; ++i) {
        red[i] = static_cast<uint8_t>(i);
        green[i] = static_cast<uint8_t>(255 - i);
        // Multiplying by 37 scatters the values, for example 7 * 37 = 259 becomes 3, so blue
        // cannot be mistaken for red or green.
        blue[i] = static_cast<uint8_t>((i * 37) & 0xFF);
    }
    std::vector<uint8_t> image(1024, 0);
    // The stride of 1024 is exactly 256 pixels of 4 bytes, so this image has no padding.
    EXPECT_EQ(0, PackRGBA(image.data(), 1024, 256, 1, red, green, blue));
    for (int i = 0; i < 256; ++i) {
        ASSERT_EQ(red[i], image[4 * i]);
        ASSERT_EQ(green[i], image[4 * i + 1]);
        ASSERT_EQ(blue[i], image[4 * i + 2]);
        ASSERT_EQ(255, image[4 * i + 3]);
    }
}

TEST(PackerTest, PackRGBAHonoursTheDestinationStride) {
    // The channel tables are packed without padding, so the second row of three pixels starts at
    // index 3 in each of them.
    const uint8_t red[6] = {1, 2, 3, 4, 5, 6}, green[6] = {10, 20, 30, 40, 50, 60};
    const uint8_t blue[6] = {7, 8, 9, 10, 11, 12};
    std::vector<uint8_t> image(2 * 16, 0xEE);
    EXPECT_EQ(0, PackRGBA(image.data(), 16, 3, 2, red, green, blue));
    // A row is 12 bytes of pixels and 4 of padding. The padding must keep 0xEE, and the second row
    // must start at byte 16, not 12.
    const std::vector<uint8_t> expected = {1,  10, 7,  255, 2,  20, 8,  255, 3,    30,   9,    255,  0xEE, 0xEE,
                                           0xEE, 0xEE, 4, 40, 10, 255, 5, 50, 11, 255, 6, 60, 12, 255,
                                           0xEE, 0xEE, 0xEE, 0xEE};
    EXPECT_EQ(expected, image);

    std::vector<uint8_t> untouched(16, 0xEE);
    // A zero width or height counts as success and writes nothing.
    EXPECT_EQ(0, PackRGBA(untouched.data(), 16, 0, 2, red, green, blue));
    EXPECT_EQ(0, PackRGBA(untouched.data(), 16, 3, 0, red, green, blue));
    EXPECT_TRUE(std::all_of(untouched.begin(), untouched.end(), [](uint8_t v) { return v == 0xEE; }));
}

TEST(PackerTest, PackARGBIntsReordersToRGBA) {
    // Four integers make one pixel in the order alpha, red, green, blue. The first group 0, 42, 7,
    // 69 is written as 42, 7, 69, 0.
    const int32_t table[] = {0, 42, 7, 69, 255, 1, 2, 3, 128, 255, 0, 254};
    // One pixel per row, three rows, eight bytes per destination row.
    std::vector<uint8_t> image(3 * 8, 0xEE);
    EXPECT_EQ(0, PackARGBInts(image.data(), 8, 1, 3, table));
    const std::vector<uint8_t> expected = {42,  7, 69,  0,   0xEE, 0xEE, 0xEE, 0xEE, 1,    2,    3,    255,
                                           0xEE, 0xEE, 0xEE, 0xEE, 255, 0, 254, 128, 0xEE, 0xEE, 0xEE, 0xEE};
    EXPECT_EQ(expected, image);

    std::vector<uint8_t> untouched(8, 0xEE);
    EXPECT_EQ(0, PackARGBInts(untouched.data(), 8, 0, 1, table));
    // A negative height is treated like an empty image: the result is 0 and no byte changes.
    EXPECT_EQ(0, PackARGBInts(untouched.data(), 8, 2, -1, table));
    EXPECT_TRUE(std::all_of(untouched.begin(), untouched.end(), [](uint8_t v) { return v == 0xEE; }));
}

// ------------------------------------------------------------ BaseCurveFilter

class CurveProbe : public BaseCurveFilter {
public:
    // Opens the composing step to the tests and adds one program, so that Init and SetupPasses can
    // run on the curve base class.
    explicit CurveProbe(GLESBase* renderer) : BaseCurveFilter(renderer, kMsgCreateProgramIsFailed) {
        AddProgram(Shader18);
    }
    using BaseCurveFilter::ComposeCurveImage;

protected:
    void BuildPasses(std::vector<ProgramRecord>& passes) override { AddInputPass(passes); }
    // Left empty because the curve tests go no further than SetupPasses.
    void RenderPasses(const void*, void*, const FrameInfo*) override {}
};

TEST(BaseCurveFilterTest, NineTablesInOneZeroedBlock) {
    RecordingRenderer renderer;
    CurveProbe filter(&renderer);
    // Nine tables of 256 bytes each make 2304.
    EXPECT_EQ(2304, filter.m_nCurveBlockSize);
    ASSERT_NE(nullptr, filter.m_pCurveBlock);
    const uint8_t* block = filter.m_pCurveBlock;
    EXPECT_TRUE(std::all_of(block, block + 2304, [](uint8_t v) { return v == 0; }));
    const uint8_t* const tables[9] = {filter.m_pMasterCurve, filter.m_pCurve2,     filter.m_pCurve3,
                                      filter.m_pComposedR,   filter.m_pComposedG,  filter.m_pComposedB,
                                      filter.m_pCurveR,      filter.m_pCurveG,     filter.m_pCurveB};
    // Byte offsets in the order of the list above, which is not the order in memory: the three
    // composed tables come first, then the master curve. Any overlap or gap between tables would
    // change an offset.
    const int offsets[9] = {768, 1024, 1280, 0, 256, 512, 1536, 1792, 2048};
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(offsets[i], tables[i] - block) << "table " << i + 1;
    }
}

TEST(BaseCurveFilterTest, ComposedCurvesFollowTheMasterCurve) {
    RecordingRenderer renderer;
    CurveProbe filter(&renderer);
    for (int i = 0; i < 256; ++i) {
        // The master curve inverts and the three colour curves differ from each other, so swapped
        // channels or a reversed composition would give other values.
        filter.m_pMasterCurve[i] = static_cast<uint8_t>(255 - i);
        filter.m_pCurveR[i] = static_cast<uint8_t>(i / 2);
        filter.m_pCurveG[i] = static_cast<uint8_t>((i * 3) & 0xFF);
        filter.m_pCurveB[i] = static_cast<uint8_t>(i ^ 0x55);
    }
    ImageBuffer* image = filter.ComposeCurveImage();
    ASSERT_NE(nullptr, image);
    EXPECT_EQ(256, image->nWidth);
    EXPECT_EQ(1, image->nHeight);
    EXPECT_EQ(1024, image->nStride);
    const auto* px = static_cast<const uint8_t*>(image->pPixels);
    ASSERT_NE(nullptr, px);
    for (int i = 0; i < 256; ++i) {
        // The master curve is applied first and its result indexes the colour curve. For i = 55, m
        // is 200, which gives red 100, green 600 & 0xFF = 88 and blue 200 ^ 0x55 = 157. The other
        // way round, red would be 255 - 27 = 228.
        const int m = 255 - i;
        ASSERT_EQ(m / 2, px[4 * i]) << i;
        ASSERT_EQ((m * 3) & 0xFF, px[4 * i + 1]) << i;
        ASSERT_EQ(m ^ 0x55, px[4 * i + 2]) << i;
        ASSERT_EQ(255, px[4 * i + 3]) << i;
        // The composed table has to agree with the red byte of the image.
        ASSERT_EQ(px[4 * i], filter.m_pComposedR[i]);
    }
    // The image is the filter's own, handed over at set-up and then emptied.
    ASSERT_EQ(1u, filter.OwnedImages().size());
    renderer.Configure(kFormatSemiPlanar, 8, 8);
    ASSERT_EQ(0, filter.Init());
    const FilterSetup setup = EmptySetup();
    ASSERT_EQ(0, filter.SetupPasses(&setup));
    // SetupPasses clears the pixel pointer but leaves the record and its size in place. The pixels
    // therefore have to be compared before this point.
    EXPECT_EQ(nullptr, image->pPixels);
    EXPECT_EQ(256, image->nWidth);
}

}  // namespace

TEST(TexelStepTest, OneOverTheSizeAndZeroForNoSize) {
    // Compared without a tolerance, so the result has to be exactly the float quotient.
    EXPECT_EQ(TexelStep(640), 1.0f / 640.0f);
    EXPECT_EQ(TexelStep(1), 1.0f);
    // Sizes of zero or below give 0, which avoids an infinite or negative step.
    EXPECT_EQ(TexelStep(0), 0.0f);
    EXPECT_EQ(TexelStep(-4), 0.0f);
}
