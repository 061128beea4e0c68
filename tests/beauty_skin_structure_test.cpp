// The skin-smoothing looks seen through a recording renderer: programs, pass
// records for each input layout, the frame's calls, the strength settings,
// the step values (a missing picture side gives 0), the composed curve image
// and the skeleton's messages.  One table of the two classes drives the tests.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "filter/FilterCreators.h"
#include "filter/ShaderStore.h"
#include "filter/ToneCurve.h"
#include "filters/beauty/FaceBeaultyFilter.h"
#include "platform/Log.h"
#include "support/RecordedFilter.h"
#include "support/TestSupport.h"

namespace {

// One row per class: how it is created, the ids that lead to it, and the program and settings it
// must end up with. Both fixtures below read their expectations from these rows through Class(),
// so a changed look is edited in the table and not in the tests. The float settings are compared
// with exact equality, so the literals must be the very values the class holds.
struct SkinClass {
    const char* name;
    FilterCreator create;
    std::vector<int> ids;
    int smoothingProgram;
    int radius;
    float threshold;
    float opacity;
};

// Built on the first call and kept until the program ends, so the references that Class() hands
// out stay valid throughout a test. The position of a row matters too: SkinClassTest uses it as
// its test parameter.
const std::vector<SkinClass>& Classes() {
    static const std::vector<SkinClass> classes = {
        {"FaceBeaulty", CreateFaceBeaultyFilter, {33, 54}, Shader42, 4, 0.1f, 0.4f},
        {"FaceBeaultyLevel", CreateFaceBeaultyLevelFilter, {37}, Shader43, 6, 0.12f, 0.6f},
    };
    return classes;
}

// The filter under test on a recording renderer of the given target size.
struct Harness : RecordedFilter<SkinSmoothingFilter> {
    Harness(const SkinClass& c, int format, int width = 64, int height = 48)
        : RecordedFilter(c.create, format, RecordedFilterOptions().WithSize(width, height)) {}
};

class SkinStructure : public ClassFormatTest<SkinClass, Classes> {};

TEST_P(SkinStructure, ProgramsAndPassRecords) {
    const SkinClass& c = Class();
    // Unequal sides make the two steps differ (1/1280 against 1/720), so swapping width and height
    // would be noticed.
    Harness h(c, Format(), 1280, 720);
    ASSERT_NE(nullptr, h.filter);
    SkinSmoothingFilter& f = *h.filter;
    // The address has to be saved before setup, because pPixels is null once the image has been
    // handed over. It is later compared with the address recorded in the smoothing pass and never
    // read through.
    void* curvePixels = f.m_pCurveImage->pPixels;
    ASSERT_NE(nullptr, curvePixels);

    ASSERT_EQ(0, h.InitAndSetup());
    ASSERT_NO_FATAL_FAILURE(ExpectProgramsOf(h.renderer, ShaderTexts({Shader41, c.smoothingProgram}),
                                             {f.m_pFragSource[0], f.m_pFragSource[1]}, 0));

    ASSERT_EQ(2u, h.renderer.passes.size());
    for (const ProgramRecord& record : h.renderer.passes) {
        ExpectAttributeNames(record);
    }

    // The input pass: the conversion bindings of the layout.
    struct Expected {
        // A null value1 marks a binding with one value. Otherwise the binding must hold three, of
        // which the first two are compared and the third is left unchecked.
        const char* name;
        int kind;
        const void* value0;
        const void* value1;
    };
    RecordingRenderer& r = h.renderer;
    std::vector<Expected> input;
    // Bindings are compared by position, so the order of these pushes is part of the expectation:
    // in the planar layout V comes before U. A format that is neither semi-planar nor planar has
    // TextureY as its only image.
    input.push_back({"TextureY", BindingKind::TextureY, nullptr, &r.m_stTexY.nWidth});
    if (Format() == kFormatSemiPlanar) {
        input.push_back({"TextureUV", BindingKind::TextureUV, nullptr, &r.m_stTexUV.nWidth});
    } else if (Format() == kFormatPlanar) {
        input.push_back({"TextureV", BindingKind::TextureV, nullptr, &r.m_stTexV.nWidth});
        input.push_back({"TextureU", BindingKind::TextureU, nullptr, &r.m_stTexU.nWidth});
    }
    // What is compared here is the address of the renderer's field, not the number in it, so the
    // pass must be bound to the live field and not to a copy.
    input.push_back({"mirror", BindingKind::Float, &r.m_fMirror, nullptr});
    input.push_back({"factor", BindingKind::Float, &r.m_fFactor, nullptr});

    // The smoothing pass: seven bindings of its own record.
    const std::vector<Expected> smoothing = {
        {"TextureSrc", BindingKind::Image, nullptr, &r.m_stTarget.nWidth},
        {"TextureLayer", BindingKind::Image, curvePixels, &f.m_pCurveImage->nWidth},
        {"fWidthStep", BindingKind::Float, &f.m_fWidthStep, nullptr},
        {"fHeightStep", BindingKind::Float, &f.m_fHeightStep, nullptr},
        {"nRadius", BindingKind::Int, &f.m_nRadius, nullptr},
        {"fThreshold", BindingKind::Float, &f.m_fThreshold, nullptr},
        {"fOpacity", BindingKind::Float, &f.m_fOpacity, nullptr},
    };
    const std::vector<Expected>* expected[2] = {&input, &smoothing};
    for (size_t p = 0; p < 2; ++p) {
        const std::vector<BindingRecord>& bindings = h.renderer.passes[p].vecBindings;
        ASSERT_EQ(expected[p]->size(), bindings.size()) << "pass " << p;
        for (size_t k = 0; k < bindings.size(); ++k) {
            const Expected& e = (*expected[p])[k];
            SCOPED_TRACE("pass " + std::to_string(p) + " binding " + std::to_string(k));
            EXPECT_STREQ(e.name, bindings[k].pName);
            EXPECT_EQ(e.kind, bindings[k].nKind);
            ASSERT_FALSE(bindings[k].vecValues.empty());
            EXPECT_EQ(e.value0, bindings[k].vecValues[0]);
            if (e.value1 != nullptr) {
                ASSERT_EQ(3u, bindings[k].vecValues.size());
                EXPECT_EQ(e.value1, bindings[k].vecValues[1]);
            } else {
                EXPECT_EQ(1u, bindings[k].vecValues.size());
            }
        }
    }

    // The values the fields hold from the hand-over on.
    EXPECT_EQ(1.0f / 1280.0f, f.m_fWidthStep);
    EXPECT_EQ(1.0f / 720.0f, f.m_fHeightStep);
    EXPECT_EQ(c.radius, f.m_nRadius);
    EXPECT_EQ(c.threshold, f.m_fThreshold);
    EXPECT_EQ(c.opacity, f.m_fOpacity);

    // Only the curve image went to the pool; the filter keeps its size only.
    EXPECT_EQ(1, h.renderer.m_nImageTextureCount);
    EXPECT_EQ(nullptr, f.m_pCurveImage->pPixels);
    EXPECT_EQ(256, f.m_pCurveImage->nWidth);
    EXPECT_EQ(1, f.m_pCurveImage->nHeight);
    EXPECT_EQ(1024, f.m_pCurveImage->nStride);
}

TEST_P(SkinStructure, FrameTakesTheCurveSlotThenRendersBothPasses) {
    Harness h(Class(), Format());
    ASSERT_NE(nullptr, h.filter);
    ASSERT_EQ(0, h.InitAndSetup());
    // Drops the calls recorded during setup, so that the indices below count from the frame
    // itself: 0 is the curve slot, 1 the input pass, 2 the smoothing pass.
    h.renderer.calls.clear();
    ASSERT_EQ(0, h.Frame());

    ASSERT_NO_FATAL_FAILURE(ExpectSlotsThenRenders(h.renderer, {{1, 1}}, 2));

    h.ExpectConversionToOutput(h.renderer.calls[1]);

    const RecordingRenderer::Call& second = h.renderer.calls[2];
    EXPECT_EQ(1, second.program);
    EXPECT_EQ(nullptr, second.source);
    EXPECT_EQ(static_cast<void*>(h.out.data()), second.destination);
    EXPECT_EQ(kSourcePicture, second.sourceKind);
    EXPECT_EQ(kTargetOutput, second.target);
    // Unit 1 holds the curve texture; the other positions are no images.
    ASSERT_EQ(6u, second.textures.size());
    // Binding 1 of the second program is TextureLayer. The render call must receive the address of
    // that binding's texture field, and the list starts at unit 1, so entry 0 is the curve.
    GLuint* curveSlot = &h.renderer.m_vecPrograms[1].vecBindings[1].nTexture;
    EXPECT_EQ(curveSlot, second.textures[0]);
    EXPECT_NE(h.renderer.m_nOutputTexture, *curveSlot);
    for (size_t k = 1; k < second.textures.size(); ++k) {
        EXPECT_EQ(nullptr, second.textures[k]) << "unit " << k + 1;
    }
}

TEST_P(SkinStructure, MissingRecordsOrPixelsRenderNothing) {
    Harness h(Class(), Format());
    ASSERT_NE(nullptr, h.filter);
    ASSERT_EQ(0, h.InitAndSetup());
    // Without this, calls left over from setup could be counted along with those of the refused
    // frames.
    h.renderer.calls.clear();

    h.ExpectRefusedFrames();
    EXPECT_EQ(0, h.renderer.CountOps("Render"));
}

INSTANTIATE_TEST_SUITE_P(Classes, SkinStructure, ::testing::ValuesIn(SkinStructure::Params()), SkinStructure::Name);

// The parameter is a row index into Classes() alone, without a format. These tests either use one
// fixed format or take it from their own setup.
class SkinClassTest : public ::testing::TestWithParam<size_t> {
protected:
    const SkinClass& Class() const { return Classes()[GetParam()]; }
};

std::string ClassName(const ::testing::TestParamInfo<size_t>& info) { return Classes()[info.param].name; }

// The curve image: the master curve, then each channel's curve, from the
// control points of the look (composed here on their own).
TEST_P(SkinClassTest, CurveImageIsTheComposedToneCurves) {
    // Each list holds pairs of bytes, and the first argument of BuildToneCurve counts pairs: 9 for
    // the 18 bytes of master, red and green, 7 for the 14 of blue. A point added to a list needs
    // its count raised as well.
    const uint8_t master[] = {16, 16, 76, 76, 100, 103, 134, 140, 155, 163, 174, 183, 183, 191, 210, 216, 235, 238};
    const uint8_t red[] = {18, 16, 35, 31, 58, 51, 90, 80, 128, 115, 152, 136, 178, 161, 203, 187, 229, 220};
    const uint8_t green[] = {10, 10, 50, 50, 90, 90, 109, 107, 144, 141, 168, 164, 186, 180, 216, 211, 243, 240};
    const uint8_t blue[] = {22, 22, 45, 45, 84, 84, 104, 104, 120, 120, 168, 168, 216, 216};
    uint8_t m[256] = {}, cr[256] = {}, cg[256] = {}, cb[256] = {};
    BuildToneCurve(9, master, m);
    BuildToneCurve(9, red, cr);
    BuildToneCurve(9, green, cg);
    BuildToneCurve(7, blue, cb);

    // Capturing starts before the filter is created, so that anything logged by the constructor is
    // caught.
    LogCapture log;
    // Declared ahead of the filter, so it is destroyed after it and the filter's renderer pointer
    // stays valid to the end.
    RecordingRenderer renderer;
    renderer.Configure(kFormatSemiPlanar, 64, 48);
    std::unique_ptr<SkinSmoothingFilter> f(dynamic_cast<SkinSmoothingFilter*>(Class().create(&renderer)));
    ASSERT_NE(nullptr, f);
    EXPECT_TRUE(log.Lines().empty()) << "construction reads no file and logs nothing";
    const ImageBuffer* image = f->m_pCurveImage;
    ASSERT_NE(nullptr, image);
    ASSERT_NE(nullptr, image->pPixels);
    EXPECT_EQ(256, image->nWidth);
    EXPECT_EQ(1, image->nHeight);
    EXPECT_EQ(1024, image->nStride);
    EXPECT_EQ(0, image->nReserved[0]);
    EXPECT_EQ(0, image->nReserved[1]);
    const auto* px = static_cast<const uint8_t*>(image->pPixels);
    int mismatches = 0;
    for (int i = 0; i < 256; ++i) {
        // The master curve is applied first and its result indexes the channel curve; the reverse
        // order would give other colours. Entry 10, for example, has cr[m[10]] as its red, stored
        // at byte 40, with alpha 255 at byte 43.
        const uint8_t want[4] = {cr[m[i]], cg[m[i]], cb[m[i]], 255};
        for (int c = 0; c < 4; ++c) {
            mismatches += px[i * 4 + c] != want[c] ? 1 : 0;
        }
        EXPECT_EQ(m[i], f->m_pMasterCurve[i]) << i;
        EXPECT_EQ(cr[m[i]], f->m_pComposedR[i]) << i;
    }
    EXPECT_EQ(0, mismatches);
    // The look lifts the mid tones (a fairer skin): the master curve is above
    // the diagonal at the middle.
    EXPECT_GT(m[150], 150);
    // The two tables the look leaves alone stay zero.
    for (int i = 0; i < 256; ++i) {
        ASSERT_EQ(0, f->m_pCurve2[i]);
        ASSERT_EQ(0, f->m_pCurve3[i]);
    }
}

// A render target without a side gives step 0 (reading the centre only), not
// a division by zero.
TEST_P(SkinClassTest, StepsOfAZeroSizeTargetAreZero) {
    // Both sides missing, each side missing alone, and a negative width. The last needs a test for
    // greater than zero: a mere check against zero would let -4 through as a step of -0.25. The
    // side that is present keeps its normal step, such as 1/64.
    const int sizes[][2] = {{0, 0}, {0, 48}, {64, 0}, {-4, 48}};
    for (const auto& size : sizes) {
        Harness h(Class(), kFormatSemiPlanar, size[0], size[1]);
        ASSERT_NE(nullptr, h.filter);
        ASSERT_EQ(0, h.InitAndSetup());
        const float expectW = size[0] > 0 ? 1.0f / static_cast<float>(size[0]) : 0.0f;
        const float expectH = size[1] > 0 ? 1.0f / static_cast<float>(size[1]) : 0.0f;
        EXPECT_TRUE(std::isfinite(h.filter->m_fWidthStep));
        EXPECT_TRUE(std::isfinite(h.filter->m_fHeightStep));
        EXPECT_EQ(expectW, h.filter->m_fWidthStep) << size[0] << " x " << size[1];
        EXPECT_EQ(expectH, h.filter->m_fHeightStep) << size[0] << " x " << size[1];
    }
}

// Init and Release stop at the failing step with its code and message.
TEST_P(SkinClassTest, SkeletonFailuresGiveTheirCodesAndMessages) {
    for (const SkeletonStep& k : SkeletonSteps()) {
        SCOPED_TRACE(k.op);
        Harness h(Class(), kFormatSemiPlanar);
        ASSERT_NE(nullptr, h.filter);
        // Has to be set before Init or Release runs, as does the forced result below it.
        h.renderer.m_bCreateBuffers = k.ownBuffers ? 0 : 1;
        h.renderer.SetResult(k.op, 1);
        // Opened after the filter exists, so the count of exactly one line covers just the failing
        // call. A second line would mean that a further step had also reported something.
        LogCapture log;
        // Release is called here on a filter that was never initialised. The forced result is 1
        // for every step, while the code expected back is the step's own.
        const int result = k.inRelease ? h.filter->Release() : h.filter->Init();
        EXPECT_EQ(k.code, result);
        EXPECT_EQ(1, log.Count(k.message, kLogError));
        EXPECT_EQ(1u, log.Lines().size());
    }
}

// The factory gives each class for its ids.
TEST_P(SkinClassTest, FactoryIdsGiveTheClass) {
    const SkinClass& c = Class();
    for (int id : c.ids) {
        RecordingRenderer renderer;
        renderer.Configure(kFormatSemiPlanar, 64, 48);
        std::unique_ptr<IFilter> filter(CreateFilter(id, &renderer));
        // A borrowed pointer; the unique_ptr keeps ownership. The cast succeeds for either look,
        // so the program and radius from Level() are what tell the classes apart.
        auto* skin = dynamic_cast<SkinSmoothingFilter*>(filter.get());
        ASSERT_NE(nullptr, skin) << "id " << id;
        EXPECT_EQ(c.smoothingProgram, skin->Level().nSmoothingProgram) << "id " << id;
        EXPECT_EQ(c.radius, skin->Level().nRadius) << "id " << id;
    }
}

// The end of the range is exclusive, giving rows 0 and 1. It must equal the number of rows in
// Classes(): a larger end would index past the vector, a smaller one would leave rows untested
// here.
INSTANTIATE_TEST_SUITE_P(Classes, SkinClassTest, ::testing::Range<size_t>(0, 2), ClassName);

}  // namespace
