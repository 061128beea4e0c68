// The sketch grey, sketch colour and milkshake filters seen through a
// recording renderer: programs in pass order, the bindings and values of
// every pass for both YUV layouts and RGBA input, the frame's render calls
// with their sources, targets and texture lists, temporary-texture counts,
// messages of provoked failures, guarded steps for a zero size, and the
// milkshake's levels table.  One table of the three classes drives the tests.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "RecordedFilter.h"
#include "TestSupport.h"
#include "filter/FilterCreators.h"
#include "filter/IFilter.h"
#include "filter/ShaderStore.h"
#include "filters/effect/MilkshakeFilter.h"
#include "filters/effect/SketchColorFilter.h"
#include "filters/effect/SketchGrayFilter.h"

namespace {

// Float results are compared through their bit patterns, so a value one rounding step away fails,
// and 0.0f and -0.0f count as different. The memcpy reads the bits without breaking the aliasing
// rules.
uint32_t Bits(float f) {
    uint32_t b;
    std::memcpy(&b, &f, sizeof(b));
    return b;
}

// Inverse of Bits, for expected values that are given as an exact bit pattern rather than a
// decimal literal.
float FromBits(uint32_t b) {
    float f;
    std::memcpy(&f, &b, sizeof(f));
    return f;
}

// ----------------------------------------------------------- expectations

// What a binding holds: the previous result, an image with pixels, an int,
// a float (compared bit for bit) or a float array with its count.
struct Expect {
    const char* name;
    // Holds a BindingKind value and decides which of the fields below the test reads; the others
    // keep their defaults.
    int kind;
    // True asks only for a non-null pixel pointer. False sends an Image binding to
    // ExpectPreviousResult instead.
    bool withPixels = false;
    int integer = 0;
    // A Float binding uses element 0 alone. A FloatArray uses all elements, and the vector's size
    // is also the count the filter must have bound.
    std::vector<float> floats = {};
};

Expect Prev(const char* name) { return {name, BindingKind::Image}; }
Expect Img(const char* name) { return {name, BindingKind::Image, true}; }
Expect I(const char* name, int v) { return {name, BindingKind::Int, false, v}; }
Expect F(const char* name, float v) { return {name, BindingKind::Float, false, 0, {v}}; }
Expect FA(const char* name, std::vector<float> v) { return {name, BindingKind::FloatArray, false, 0, std::move(v)}; }

// Texture slots a render call names.
enum Slot { kNone, kFrame, kOut, kT0, kT1, kT2, kT3, kTableSlot, kNull };

struct CallExpect {
    // Index into ClassCase::programs, so 0 is the input conversion.
    int program;
    Slot source, destination;
    // In the rows below, sourceKind is 1 exactly when the source is a temporary texture, and
    // target is 1 exactly when the destination is one.
    int sourceKind, target;
    std::vector<Slot> textures;  // recorded for bindings 1.. (kNull where not an Image)
};

// Sizes of the tests: render 320 x 240, camera luma plane 640 x 480.
constexpr int kRenderW = 320, kRenderH = 240, kPlaneW = 640, kPlaneH = 480;

const std::vector<float>& Kernel() {
    // The first seven weights cover a radius of 3 (2 * 3 + 1) and add up to 1.0. The zeros behind
    // them matter too, because the bound count is compared with the size of this whole vector.
    static const std::vector<float> k = {0.070159f, 0.131075f, 0.190713f, 0.216106f, 0.190713f, 0.131075f, 0.070159f,
                                         0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    return k;
}

// Bindings of one blur pass in their bound order. A case calls this twice, once with only the
// width step set and once with only the height step set, so the pair blurs along rows and then
// along columns.
std::vector<Expect> Blur(float wStep, float hStep, float threshold) {
    return {Prev("TextureSrc"), F("fWidthStep", wStep), F("fHeightStep", hStep), I("nRadius", 3),
            F("fThreshold", threshold), FA("fKernel", Kernel())};
}

struct ClassCase {
    const char* name;
    std::function<IFilter*(GLESBase*)> create;
    // One entry per pass, including the input conversion at index 0. The passes list leaves that
    // one out, so programs[p] belongs with passes[p - 1]: SketchGray has six programs and five
    // entries in passes.
    std::vector<int> programs;
    // Checked twice: against the renderer's list after setup and against the count handed to
    // DestroyTempTex on release.
    int tempTextures;
    std::vector<std::vector<Expect>> passes;  // passes 1 .. n
    std::vector<CallExpect> calls;
};

// Lets gtest print the class name for a failing parameter instead of a dump of the struct's bytes.
std::ostream& operator<<(std::ostream& os, const ClassCase& c) { return os << c.name; }

// The order of the entries matters: EffectSketchSteps takes the first two as the sketch classes.
// The static vector also makes every call return the same object, which that begin() to begin() +
// 2 range relies on.
const std::vector<ClassCase>& Cases() {
    static const float kSat = FromBits(0x3f972ac4u);  // 1.18099260
    // One float step below 0.4f, which is 0x3ecccccd; writing 0.4f here would fail the bit
    // comparison.
    static const float kCon = FromBits(0x3ecccccc);   // 0.399999976
    // Each call row reads program, source, destination, sourceKind, target, textures. In
    // SketchGray, program 3 writes T0, program 4 turns T0 into T1, and program 5 draws from T0
    // with T1 as its layer into the output. T0 therefore has to survive program 4, which is why
    // two temporary textures are needed. A texture list is filled only for passes with a second
    // image; the blurs have five further bindings and still an empty list.
    static const std::vector<ClassCase> cases = {
        {"SketchGray",
         CreateSketchGrayFilter,
         {Shader01, Shader05, Shader05, Shader06, Shader07, Shader08},
         2,
         {Blur(1.0f / kPlaneW, 0.0f, 15.0f / 255.0f),
          Blur(0.0f, 1.0f / kPlaneH, 15.0f / 255.0f),
          {Prev("TextureSrc")},
          {Prev("TextureSrc"), F("fWidthStep", 1.0f / kRenderW), F("fHeightStep", 1.0f / kRenderH), I("nRadius", 1)},
          {Prev("TextureSrc"), Prev("TextureLayer"), F("fOpacity", 1.0f), I("nColorType", 7),
           FA("fCMYKAdjust", {0.0f, 0.0f, 0.0f, 0.02f})}},
         {{0, kFrame, kNone, 0, 0, {}},
          {1, kNone, kNone, 0, 0, {}},
          {2, kNone, kNone, 0, 0, {}},
          {3, kNone, kT0, 0, 1, {}},
          {4, kT0, kT1, 1, 1, {}},
          {5, kT0, kOut, 1, 0, {kT1, kNull, kNull, kNull}}}},
        {"SketchColor",
         CreateSketchColorFilter,
         {Shader01, Shader05, Shader05, Shader06, Shader07, Shader09, Shader10, Shader11, Shader12, Shader13},
         4,
         {Blur(1.0f / kPlaneW, 0.0f, 50.0f / 255.0f),
          Blur(0.0f, 1.0f / kPlaneH, 50.0f / 255.0f),
          {Prev("TextureSrc")},
          {Prev("TextureSrc"), F("fWidthStep", 1.0f / kRenderW), F("fHeightStep", 1.0f / kRenderH), I("nRadius", 3)},
          {Prev("TextureSrc")},
          {Prev("TextureSrc"), Prev("TextureLayer"), F("fOpacity", 1.0f)},
          {Prev("TextureSrc"), F("fSaturation", kSat), F("fContrast", kCon), F("fBrightness", 0.0f)},
          {Prev("TextureSrc"), Prev("TextureLayer"), F("fOpacity", 1.0f)},
          {Prev("TextureSrc"), I("nColorType", 7), FA("fCMYKAdjust", {0.0f, 0.0f, 0.0f, 0.16f})}},
         {{0, kFrame, kNone, 0, 0, {}},
          {1, kNone, kNone, 0, 0, {}},
          {2, kNone, kT0, 0, 1, {}},
          {3, kT0, kT1, 1, 1, {}},
          {4, kT1, kNone, 1, 0, {}},
          {5, kNone, kT2, 0, 1, {}},
          {6, kT1, kT3, 1, 1, {kT2, kNull}},
          {7, kT0, kNone, 1, 0, {}},
          {8, kNone, kNone, 0, 0, {kT3, kNull}},
          {9, kNone, kOut, 0, 0, {}}}},
        {"Milkshake",
         CreateMilkshakeFilter,
         {Shader01, Shader25, Shader02, Shader11, Shader13, Shader26},
         1,
         {{Prev("TextureSrc"), Img("TextureLayer")},
          {Prev("TextureSrc"), Prev("TextureLayer"), F("fOpacity", 0.6f)},
          {Prev("TextureSrc"), F("fSaturation", 0.68f), F("fContrast", 1.0f), F("fBrightness", 0.0f)},
          {Prev("TextureSrc"), I("nColorType", 1), FA("fCMYKAdjust", {1.0f, 0.0f, 0.0f, 0.0f})},
          {Prev("TextureSrc"), FA("fColor", {0.851f, 0.843f, 0.847f, 1.0f}), F("fOpacity", 1.0f)}},
         {{0, kFrame, kNone, 0, 0, {}},
          {1, kNone, kT0, 0, 1, {kTableSlot}},
          {2, kT0, kNone, 1, 0, {kT0, kNull}},
          {3, kNone, kNone, 0, 0, {}},
          {4, kNone, kNone, 0, 0, {}},
          {5, kNone, kOut, 0, 0, {}}}},
    };
    return cases;
}

// A filter of the case on a recording renderer for one input format.
struct Harness : RecordedFilter<> {
    // The render size is the same for every harness while the plane size can be varied. With the
    // defaults, a step of 1/640 must come from the plane and one of 1/320 from the render size, so
    // a mix-up shows.
    Harness(const ClassCase& c, int format, int planeW = kPlaneW, int planeH = kPlaneH)
        : RecordedFilter(c.create, format,
                         RecordedFilterOptions().WithSize(kRenderW, kRenderH).WithPlanes(planeW, planeH)) {}
    const GLuint* SlotOf(Slot s) {
        switch (s) {
            case kT0: return TempTexture(0);
            case kT1: return TempTexture(1);
            case kT2: return TempTexture(2);
            case kT3: return TempTexture(3);
            // Pass 1, binding 1 is the milkshake's TextureLayer, the levels image, so this slot
            // has its meaning only in that case.
            case kTableSlot: return BindingSlot(1, 1);
            default: return nullptr;
        }
    }
    // Turns a symbolic slot into the address a recorded call should carry. The frame and the
    // output are pixel memory and are handled first, since SlotOf would give null for them, as it
    // does for kNone and kNull.
    const void* Pointer(Slot s) {
        if (s == kFrame) return FramePlanes();
        if (s == kOut) return OutputPixels();
        return SlotOf(s);
    }
};

class EffectSketchStructure : public ::testing::TestWithParam<std::tuple<ClassCase, int>> {};

// gtest needs names that are unique within a suite and made of letters, digits and underscores, so
// the format number is appended to the class name.
std::string CaseName(const ::testing::TestParamInfo<std::tuple<ClassCase, int>>& info) {
    return std::string(std::get<0>(info.param).name) + "_format" + std::to_string(std::get<1>(info.param));
}

TEST_P(EffectSketchStructure, ProgramsBindingsAndValuesPerPass) {
    const ClassCase& c = std::get<0>(GetParam());
    const int format = std::get<1>(GetParam());
    Harness h(c, format);
    ASSERT_EQ(0, h.InitAndSetup());
    // Bindings are recorded as pointers, so the values read through them below are those in place
    // after a frame has been drawn.
    ASSERT_EQ(0, h.Frame());

    // Programs in pass order; the two blurs share one buffer.
    ASSERT_EQ(c.programs.size(), h.renderer.programTexts.size());
    for (size_t i = 0; i < c.programs.size(); ++i) {
        EXPECT_EQ(std::string(UnscrambleShader(c.programs[i])), h.renderer.programTexts[i]) << "program " << i;
    }
    // The sources are reachable only through ShaderFilter. Shader05 is listed twice in both sketch
    // cases, so entries 1 and 2 must equal the same ShaderBuffer result.
    const auto* shader = dynamic_cast<ShaderFilter*>(h.filter.get());
    ASSERT_NE(nullptr, shader);
    for (size_t i = 0; i < c.programs.size(); ++i) {
        EXPECT_EQ(ShaderBuffer(c.programs[i]), shader->FragmentSources()[i]) << "program " << i;
    }

    // One record per program, the first the input conversion of the layout.
    ASSERT_EQ(c.programs.size(), h.renderer.passes.size());
    EXPECT_EQ(ConversionBindingNames(format), BindingNames(h.renderer.passes[0]));
    EXPECT_EQ(ConversionBindingKinds(format), BindingKinds(h.renderer.passes[0]));

    // Starts at 1 because the bindings of pass 0 depend on the input format and were compared just
    // above, not through the case table.
    for (size_t p = 1; p < h.renderer.passes.size(); ++p) {
        SCOPED_TRACE("pass " + std::to_string(p));
        const ProgramRecord& rec = h.renderer.passes[p];
        ExpectAttributeNames(rec);
        const std::vector<Expect>& want = c.passes[p - 1];
        ASSERT_EQ(want.size(), rec.vecBindings.size());
        for (size_t k = 0; k < want.size(); ++k) {
            const BindingRecord& b = rec.vecBindings[k];
            const Expect& e = want[k];
            SCOPED_TRACE(e.name);
            EXPECT_STREQ(e.name, b.pName);
            // Must stop the test on a mismatch: the kind decides how many values there are and to
            // which type their pointers are cast below.
            ASSERT_EQ(e.kind, b.nKind);
            switch (e.kind) {
                case BindingKind::Image:
                    ASSERT_EQ(3u, b.vecValues.size());
                    if (e.withPixels) {
                        // Only the address is tested. The milkshake has freed these pixels by now,
                        // so they must not be read here; MilkshakeTable checks their content.
                        EXPECT_NE(nullptr, b.vecValues[0]);
                    } else {
                        ExpectPreviousResult(b, h.renderer);
                    }
                    break;
                case BindingKind::Int:
                    ASSERT_EQ(1u, b.vecValues.size());
                    EXPECT_EQ(e.integer, *static_cast<const int*>(b.vecValues[0]));
                    break;
                case BindingKind::Float:
                    ASSERT_EQ(1u, b.vecValues.size());
                    EXPECT_EQ(Bits(e.floats[0]), Bits(*static_cast<const float*>(b.vecValues[0])))
                        << "value " << *static_cast<const float*>(b.vecValues[0]) << " wanted " << e.floats[0];
                    break;
                case BindingKind::FloatArray: {
                    ASSERT_EQ(2u, b.vecValues.size());
                    // A float array is bound as two pointers, the elements and then their count.
                    // The count is asserted before the loop so that neither array is indexed past
                    // its end.
                    const int count = *static_cast<const int*>(b.vecValues[1]);
                    ASSERT_EQ(static_cast<int>(e.floats.size()), count);
                    const auto* v = static_cast<const float*>(b.vecValues[0]);
                    for (int i = 0; i < count; ++i) {
                        EXPECT_EQ(Bits(e.floats[i]), Bits(v[i])) << "element " << i;
                    }
                    break;
                }
                default:
                    ADD_FAILURE() << "unexpected kind";
            }
        }
    }
}

TEST_P(EffectSketchStructure, RenderCallsSourcesTargetsAndTextureLists) {
    const ClassCase& c = std::get<0>(GetParam());
    Harness h(c, std::get<1>(GetParam()));
    ASSERT_EQ(0, h.InitAndSetup());
    EXPECT_EQ(c.tempTextures, static_cast<int>(h.renderer.m_vecTempTextures.size()));
    // Drops the calls made during setup, so the renders collected below belong to this one frame.
    h.renderer.calls.clear();
    ASSERT_EQ(0, h.Frame());

    std::vector<RecordingRenderer::Call> renders;
    for (const auto& call : h.renderer.calls) {
        if (call.op == "Render") {
            renders.push_back(call);
        }
    }
    ASSERT_EQ(c.calls.size(), renders.size());
    for (size_t i = 0; i < renders.size(); ++i) {
        SCOPED_TRACE("render " + std::to_string(i));
        // An ASSERT inside a helper only leaves the helper; this macro also ends the test. The
        // lambda resolves slots against this harness, as the addresses differ from one harness to
        // the next.
        ASSERT_NO_FATAL_FAILURE(ExpectRenderCall(renders[i], c.calls[i], [&](Slot s) { return h.Pointer(s); }));
    }
    // The frame reads back once, in its last pass.
    EXPECT_EQ(h.Pointer(kOut), renders.back().destination);

    ASSERT_EQ(0, h.filter->Release());
    // Starts at -1 so that a release that never calls DestroyTempTex fails, rather than passing
    // for a count of zero.
    int destroyed = -1;
    for (const auto& call : h.renderer.calls) {
        if (call.op == "DestroyTempTex") {
            destroyed = call.count;
        }
    }
    EXPECT_EQ(c.tempTextures, destroyed);
}

// Steps of the blurs follow the caller's luma plane (its stride and
// scanline); a zero size gives a zero step, never an infinite one.
class EffectSketchSteps : public ::testing::TestWithParam<std::tuple<ClassCase, int>> {};

TEST_P(EffectSketchSteps, FollowThePlaneAndAZeroSizeGivesAZeroStep) {
    const ClassCase& c = std::get<0>(GetParam());
    // 648 and 1000 differ from the default 640, and 482 from 480, so a step computed from the
    // default plane size would not match.
    for (int planeW : {0, 648, 1000}) {
        SCOPED_TRACE("plane width " + std::to_string(planeW));
        Harness h(c, std::get<1>(GetParam()), planeW, planeW == 0 ? 0 : 482);
        if (planeW == 0) {
            // Zeroed before InitAndSetup because no frame is drawn in this test: the steps read
            // below are the ones that call left behind.
            h.renderer.m_stSrcY.nWidth = 0;
            h.renderer.m_stSrcY.nHeight = 0;
            h.renderer.m_stTarget.nWidth = 0;
            h.renderer.m_stTarget.nHeight = 0;
        }
        ASSERT_EQ(0, h.InitAndSetup());
        // Valid only for Float bindings, since it casts the first recorded value without looking
        // at the kind.
        const auto value = [&](int pass, int binding) {
            return *static_cast<const float*>(h.renderer.passes[pass].vecBindings[binding].vecValues[0]);
        };
        // Binding 0 is TextureSrc, so 1 is fWidthStep and 2 is fHeightStep. Pass 1 is the row
        // blur, pass 2 the column blur, and pass 4 the one that steps by the render size.
        const float rowStep = value(1, 1), columnStep = value(2, 2), maxW = value(4, 1), maxH = value(4, 2);
        for (float v : {rowStep, columnStep, maxW, maxH}) {
            EXPECT_TRUE(std::isfinite(v));
        }
        if (planeW == 0) {
            EXPECT_EQ(0.0f, rowStep);
            EXPECT_EQ(0.0f, columnStep);
            EXPECT_EQ(0.0f, maxW);
            EXPECT_EQ(0.0f, maxH);
        } else {
            // For a width of 648 the row step must be 1/648, while the two steps of pass 4 stay at
            // 1/320 and 1/240 whatever the plane size.
            EXPECT_EQ(Bits(1.0f / static_cast<float>(planeW)), Bits(rowStep));
            EXPECT_EQ(Bits(1.0f / 482.0f), Bits(columnStep));
            EXPECT_EQ(Bits(1.0f / kRenderW), Bits(maxW));
            EXPECT_EQ(Bits(1.0f / kRenderH), Bits(maxH));
        }
    }
}

// Three classes times three input formats give nine runs of each test in the suite.
INSTANTIATE_TEST_SUITE_P(Classes, EffectSketchStructure,
                         ::testing::Combine(::testing::ValuesIn(Cases()),
                                            ::testing::Values(kFormatSemiPlanar, kFormatPlanar, kFormatRGBA)),
                         CaseName);

// The two sketch classes (the first two cases) step; the milkshake does not.
INSTANTIATE_TEST_SUITE_P(SketchClasses, EffectSketchSteps,
                         ::testing::Combine(::testing::ValuesIn(Cases().begin(), Cases().begin() + 2),
                                            ::testing::Values(kFormatSemiPlanar, kFormatRGBA)),
                         CaseName);

// ------------------------------------------------------------- failures

class EffectSketchFailures : public ::testing::TestWithParam<std::tuple<ClassCase, SkeletonStep>> {};

TEST_P(EffectSketchFailures, StopWithTheirCodeAndMessage) {
    const ClassCase& c = std::get<0>(GetParam());
    const SkeletonStep& f = std::get<1>(GetParam());
    Harness h(c, kFormatSemiPlanar);
    if (f.ownBuffers) {
        h.renderer.m_bCreateBuffers = 0;
    }
    // Set before Init, so a step that fails in Release must use an operation whose result does not
    // make Init fail as well.
    h.renderer.SetResult(f.op, 1);
    // Created before the filter is driven so that it sees the messages of the calls below.
    LogCapture log;
    if (f.inRelease) {
        ASSERT_EQ(0, h.filter->Init());
        EXPECT_EQ(f.code, h.filter->Release());
    } else {
        EXPECT_EQ(f.code, h.filter->Init());
        // A filter whose Init failed draws nothing.
        FilterSetup setup{};
        // The result is ignored on purpose: setup may refuse, but the frame after it must fail and
        // render nothing either way.
        h.filter->SetupPasses(&setup);
        h.renderer.calls.clear();
        EXPECT_NE(0, h.Frame());
        EXPECT_EQ(0, h.renderer.CountOps("Render"));
    }
    // Exactly one message is expected, so the setup and frame attempted after a failed Init must
    // not log it again.
    EXPECT_EQ(1, log.Count(f.message, 6));
}

INSTANTIATE_TEST_SUITE_P(Classes, EffectSketchFailures,
                         ::testing::Combine(::testing::ValuesIn(Cases()), ::testing::ValuesIn(SkeletonSteps())),
                         [](const ::testing::TestParamInfo<std::tuple<ClassCase, SkeletonStep>>& i) {
                             // The operation name is part of the test name, so two steps with the
                             // same op would clash.
                             return std::string(std::get<0>(i.param).name) + "_" + std::get<1>(i.param).op;
                         });

class EffectSketchFrameChecks : public ::testing::TestWithParam<ClassCase> {};

TEST_P(EffectSketchFrameChecks, MissingRecordsAndPixelsRenderNothing) {
    Harness h(GetParam(), kFormatSemiPlanar);
    ASSERT_EQ(0, h.InitAndSetup());
    h.renderer.calls.clear();
    h.ExpectRefusedFrames();
    EXPECT_EQ(0, h.renderer.CountOps("Render"));
    // A good frame after the refused ones shows that a refusal leaves the filter usable. The calls
    // were cleared before the refusals, so the count below is this frame's renders alone.
    EXPECT_EQ(0, h.Frame());
    EXPECT_EQ(static_cast<int>(GetParam().calls.size()), h.renderer.CountOps("Render"));
}

INSTANTIATE_TEST_SUITE_P(Classes, EffectSketchFrameChecks, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<ClassCase>& i) { return std::string(i.param.name); });

// ------------------------------------------------------- milkshake table

TEST(MilkshakeTable, SamplesRampAndHandOver) {
    // Four ints per entry: alpha first, then three equal colour levels.
    const int32_t* table = MilkshakeLevelsTable();
    // Pairs of input and level. The level is 0 up to 28 and 255 from 225 on, with a straight ramp
    // between: 30 gives 2 * 255 / 197 = 2.59, so 3, and 64 gives 36 * 255 / 197 = 46.6, so 47.
    const int samples[][2] = {{0, 0},     {28, 0},     {29, 1},     {30, 3},     {32, 5},
                              {64, 47},   {96, 88},    {128, 129},  {160, 171},  {192, 212},
                              {224, 254}, {225, 255},  {255, 255}};
    for (const auto& s : samples) {
        EXPECT_EQ(s[1], table[s[0] * 4 + 1]) << "entry " << s[0];
    }
    for (int i = 0; i < 256; ++i) {
        EXPECT_EQ(255, table[i * 4 + 0]) << "alpha of " << i;
        EXPECT_EQ(table[i * 4 + 1], table[i * 4 + 2]) << i;
        EXPECT_EQ(table[i * 4 + 1], table[i * 4 + 3]) << i;
        if (i > 28 && i < 225) {
            const double exact = (i - 28) * 255.0 / 197.0;
            // A distance of at most 0.5 means rounding to the nearest level. No entry falls
            // exactly halfway, because 197 is prime and i - 28 stays between 1 and 196, so one
            // integer fits each.
            EXPECT_LE(std::fabs(table[i * 4 + 1] - exact), 0.5) << i;
        }
    }

    RecordingRenderer renderer;
    renderer.Configure(kFormatSemiPlanar, kRenderW, kRenderH);
    // Built directly rather than through Harness, because the image is checked straight after
    // construction, before Init. The renderer is declared first and so outlives the filter that
    // points to it.
    MilkshakeFilter filter(&renderer);
    ImageBuffer* image = filter.m_pTableImage;
    ASSERT_NE(nullptr, image);
    EXPECT_EQ(256, image->nWidth);
    EXPECT_EQ(1, image->nHeight);
    // 256 pixels of four bytes each.
    EXPECT_EQ(1024, image->nStride);
    ASSERT_NE(nullptr, image->pPixels);
    // Kept from before the hand-over. After SetupPasses it serves only as an address to compare
    // and must not be read through.
    const auto* px = static_cast<const uint8_t*>(image->pPixels);
    for (const auto& s : samples) {
        const uint8_t* p = px + 4 * s[0];
        EXPECT_EQ(s[1], p[0]);
        EXPECT_EQ(s[1], p[1]);
        EXPECT_EQ(s[1], p[2]);
        // In the image alpha is the last byte of a pixel, while in the table it is the first int
        // of an entry.
        EXPECT_EQ(255, p[3]);
    }
    ASSERT_EQ(0, filter.Init());
    FilterSetup setup{};
    ASSERT_EQ(0, filter.SetupPasses(&setup));
    // Handed over at its binding, then its pixels freed; the sizes stay.
    EXPECT_EQ(px, renderer.passes[1].vecBindings[1].vecValues[0]);
    // The renderer recorded the pixel address itself at binding time, so the comparison above
    // still holds although this field is now null.
    EXPECT_EQ(nullptr, image->pPixels);
    EXPECT_EQ(256, image->nWidth);
    EXPECT_EQ(1, image->nHeight);
    // Release has to succeed even though the table's pixels are already gone.
    EXPECT_EQ(0, filter.Release());
}

}  // namespace
