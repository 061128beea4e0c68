// The lookup-table template's structure, seen through a recording renderer:
// programs, pass records, render calls and the life of the lookup image.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "PngWrite.h"
#include "filter/ShaderStore.h"
#include "filters/lut/LookupFilter.h"
#include "support/RecordedFilter.h"
#include "support/TestSupport.h"

namespace {

// A small lookup file of any size, to tell the files of the looks apart.
void WriteImage(const std::string& path, int width, int height) {
    std::vector<uint8_t> rgba(static_cast<size_t>(width) * height * 4, 0x80);
    ASSERT_TRUE(WritePngRGBA(path, width, height, rgba.data(), width * 4)) << path;
}

struct Binding {
    int kind;
    std::string name;
};

void ExpectBindings(const ProgramRecord& record, const std::vector<Binding>& expected) {
    ExpectAttributeNames(record);
    ASSERT_EQ(expected.size(), record.vecBindings.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(expected[i].kind, record.vecBindings[i].nKind) << "binding " << i;
        EXPECT_EQ(expected[i].name, record.vecBindings[i].pName) << "binding " << i;
    }
}

class LutFilterStructure : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override { ASSERT_NE(nullptr, filter); }

    RecordedFilter<LookupFilter> h{CreateSweetFilter, GetParam(),
                                   RecordedFilterOptions().WithRootFiles([](const ScopedResourceRoot& root) {
                                       WriteImage(root.Root() + "/filter/f12", 40, 24);
                                   })};
    RecordingRenderer& renderer = h.renderer;
    std::unique_ptr<LookupFilter>& filter = h.filter;
};

TEST_P(LutFilterStructure, PassRecordsHoldTheConversionAndTheLookup) {
    ImageBuffer* lookup = filter->m_pLookupImage;
    ASSERT_NE(nullptr, lookup);
    void* pixels = lookup->pPixels;
    ASSERT_NE(nullptr, pixels);
    EXPECT_EQ(40, lookup->nWidth);
    EXPECT_EQ(24, lookup->nHeight);

    ASSERT_EQ(0, h.InitAndSetup());

    ASSERT_NO_FATAL_FAILURE(ExpectProgramsOf(renderer, ShaderTexts({Shader01, Shader49}),
                                             {filter->m_pFragSource[0], filter->m_pFragSource[1]}, 0));

    ASSERT_EQ(2u, renderer.passes.size());
    const ProgramRecord& conversion = renderer.passes[0];
    ExpectAttributeNames(conversion);
    EXPECT_EQ(ConversionBindingNames(GetParam()), BindingNames(conversion));
    EXPECT_EQ(ConversionBindingKinds(GetParam()), BindingKinds(conversion));
    if (GetParam() == kFormatSemiPlanar) {
        ASSERT_EQ(4u, conversion.vecBindings.size());
        EXPECT_EQ(&renderer.m_stTexUV.nWidth, conversion.vecBindings[1].vecValues.at(1));
    } else {
        ASSERT_EQ(5u, conversion.vecBindings.size());
        EXPECT_EQ(&renderer.m_stTexV.nWidth, conversion.vecBindings[1].vecValues.at(1));
        EXPECT_EQ(&renderer.m_stTexU.nHeight, conversion.vecBindings[2].vecValues.at(2));
    }
    const size_t n = conversion.vecBindings.size();
    EXPECT_EQ(nullptr, conversion.vecBindings[0].vecValues.at(0));
    EXPECT_EQ(&renderer.m_stTexY.nWidth, conversion.vecBindings[0].vecValues.at(1));
    EXPECT_EQ(&renderer.m_fMirror, conversion.vecBindings[n - 2].vecValues.at(0));
    EXPECT_EQ(&renderer.m_fFactor, conversion.vecBindings[n - 1].vecValues.at(0));

    const ProgramRecord& lookupPass = renderer.passes[1];
    ExpectBindings(lookupPass, {{BindingKind::Image, "TextureSrc"},
                                {BindingKind::Image, "TextureLayer"},
                                {BindingKind::Float, "fIntensity"}});
    ASSERT_EQ(3u, lookupPass.vecBindings.size());
    ASSERT_NO_FATAL_FAILURE(ExpectPreviousResult(lookupPass.vecBindings[0], renderer));
    ASSERT_NO_FATAL_FAILURE(ExpectImageBinding(lookupPass.vecBindings[1], pixels, *lookup));
    ASSERT_EQ(1u, lookupPass.vecBindings[2].vecValues.size());
    EXPECT_EQ(&filter->m_fIntensity, lookupPass.vecBindings[2].vecValues[0]);
    EXPECT_EQ(1.0f, filter->m_fIntensity);

    // The renderer holds the image now: the pixels are gone, the sizes stay.
    EXPECT_EQ(lookup, filter->m_pLookupImage);
    EXPECT_EQ(nullptr, lookup->pPixels);
    EXPECT_EQ(40, lookup->nWidth);
    EXPECT_EQ(24, lookup->nHeight);
    EXPECT_EQ(160, lookup->nStride);
}

TEST_P(LutFilterStructure, FrameRendersConversionThenLookupWithTheLayerSlot) {
    ASSERT_EQ(0, h.InitAndSetup());
    renderer.calls.clear();

    ASSERT_EQ(0, h.Frame());

    ASSERT_NO_FATAL_FAILURE(ExpectSlotsThenRenders(renderer, {{1, 1}}, 2));

    h.ExpectConversionToOutput(renderer.calls[1]);

    const RecordingRenderer::Call& second = renderer.calls[2];
    EXPECT_EQ(1, second.program);
    EXPECT_EQ(nullptr, second.source);
    EXPECT_EQ(h.OutputPixels(), second.destination);
    EXPECT_EQ(kSourcePicture, second.sourceKind);
    EXPECT_EQ(kTargetOutput, second.target);
    ASSERT_GE(second.textures.size(), 1u);
    EXPECT_EQ(&renderer.m_vecPrograms[1].vecBindings[1].nTexture, second.textures[0]);

    // A second frame repeats the same three calls.
    renderer.calls.clear();
    ASSERT_EQ(0, h.Frame());
    ExpectSlotsThenRenders(renderer, {{1, 1}}, 2);
}

INSTANTIATE_TEST_SUITE_P(YuvLayouts, LutFilterStructure, ::testing::Values(kFormatSemiPlanar, kFormatPlanar),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return info.param == kFormatSemiPlanar ? std::string("SemiPlanar")
                                                                    : std::string("Planar");
                         });

// Each filter id of the family builds its own class, which reads its own file.
TEST(LutFilterFamily, EveryIdReadsItsOwnLookupFile) {
    ScopedResourceRoot root;
    for (int i = 0; i < kLookupLookCount; ++i) {
        const std::string path = kLookupLooks[i].pLookupPath;
        WriteImage(root.Root() + path.substr(std::string("/system/res").size()), i + 1, 2);
    }
    std::set<int> ids;
    std::set<std::string> paths;
    for (int i = 0; i < kLookupLookCount; ++i) {
        const LookupLook& look = kLookupLooks[i];
        SCOPED_TRACE(look.pClassName);
        ids.insert(look.nFilterId);
        paths.insert(look.pLookupPath);
        RecordingRenderer renderer;
        renderer.Configure(kFormatSemiPlanar, 16, 16);
        std::unique_ptr<IFilter> created(CreateFilter(look.nFilterId, &renderer));
        auto* lookupFilter = dynamic_cast<LookupFilter*>(created.get());
        ASSERT_NE(nullptr, lookupFilter);
        EXPECT_STREQ(look.pLookupPath, lookupFilter->LookupPath());
        EXPECT_EQ(i + 1, lookupFilter->m_pLookupImage->nWidth);
        std::unique_ptr<IFilter> direct(look.pCreate(&renderer));
        EXPECT_EQ(typeid(*created), typeid(*direct));
    }
    EXPECT_EQ(26u, ids.size());
    EXPECT_EQ(26u, paths.size());
}

TEST(LutFilterFamily, MissingFileIsLoggedAndTheFilterStillWorks) {
    LogCapture log;
    // An empty resource root: no lookup file.
    RecordedFilter<LookupFilter> h(CreateMintFilter, kFormatPlanar,
                                   RecordedFilterOptions().WithSize(16, 16).WithEmptyRoot());
    RecordingRenderer& renderer = h.renderer;
    LookupFilter* filter = h.filter.get();
    ASSERT_NE(nullptr, filter);
    EXPECT_EQ(1, log.Count("quorix, readPNG error, nError = 1.", 6));
    ASSERT_NE(nullptr, filter->m_pLookupImage);
    EXPECT_EQ(nullptr, filter->m_pLookupImage->pPixels);
    EXPECT_EQ(0, filter->m_pLookupImage->nWidth);

    EXPECT_EQ(0, filter->Init());
    FilterSetup setup{};
    EXPECT_EQ(0, filter->SetupPasses(&setup));
    ASSERT_EQ(2u, renderer.passes.size());
    ASSERT_EQ(3u, renderer.passes[1].vecBindings.size());
    EXPECT_EQ(nullptr, renderer.passes[1].vecBindings[1].vecValues.at(0));

    renderer.calls.clear();
    EXPECT_EQ(0, h.Frame());
    EXPECT_EQ(2, renderer.CountOps("Render"));
}

TEST(LutFilterFamily, FailingProgramCreationUsesTheFamilyWording) {
    ScopedResourceRoot root;
    RecordingRenderer renderer;
    renderer.Configure(kFormatSemiPlanar, 16, 16);
    renderer.m_bCreateBuffers = 1;
    renderer.SetResult("CreateProgram", 1);
    std::unique_ptr<IFilter> filter(CreateLeicaFilter(&renderer));
    LogCapture log;
    EXPECT_EQ(2, filter->Init());
    EXPECT_EQ(1, log.Count("quorix, Program failed to Creatation.", 6));
    EXPECT_EQ(0, renderer.CountOps("CreateTempTex"));
}

}  // namespace
