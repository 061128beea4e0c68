// The texts a filter class logs for the failure codes of Init and Release:
// the usual set, the class sets without the "quorix, " opening, and the
// skeleton's guard that keeps a failed filter from drawing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "filter/ShaderFilter.h"
#include "filter/ShaderStore.h"
#include "platform/Log.h"
#include "TestSupport.h"

namespace {

// The order here is the index that StepCase::text uses: 0 to 2 for the steps of Init, 3 to 5 for
// those of Release. The expected lists must keep it.
std::vector<std::string> Texts(const SkeletonMessages& m) {
    return {m.pInitBuffer, m.pCreateProgram, m.pCreateTempTex, m.pDestroyProgram, m.pDestroyTempTex, m.pFreeBuffer};
}

const std::vector<std::string> kUsualTexts = {
    "quorix, GLBuffer failed to init.",  "quorix, Program failed to Creatation.",
    "quorix, TempTex failed to Creatation.", "quorix, DestroyProgram is failed.",
    "quorix, DestroyTempTex is failed.", "quorix, GLBuffer failed to free.",
};

// Init 2, Init 3, Release 1 and Release 2 drop the opening; the buffer steps keep it.
const std::vector<std::string> kUnprefixedTexts = {
    "quorix, GLBuffer failed to init.", "Program failed to Creatation.", "TempTex failed to Creatation.",
    "DestroyProgram is failed.",        "DestroyTempTex is failed.",     "quorix, GLBuffer failed to free.",
};

TEST(SkeletonMessagesTest, TheUsualSetAndItsCreateProgramWordings) {
    EXPECT_EQ(kUsualTexts, Texts(kDefaultSkeletonMessages));
    EXPECT_EQ(kUsualTexts, Texts(DefaultSkeletonMessages(kMsgProgramFailedToCreate)));
    std::vector<std::string> other = kUsualTexts;
    // Only index 1, the CreateProgram text, depends on the chosen wording.
    other[1] = "quorix, CreateProgram is failed.";
    EXPECT_EQ(other, Texts(DefaultSkeletonMessages(kMsgCreateProgramIsFailed)));
}

TEST(SkeletonMessagesTest, ClassSetsWithoutTheOpening) {
    EXPECT_EQ(kUnprefixedTexts, Texts(kFairSkinnedMessages));
    EXPECT_EQ(kUnprefixedTexts, Texts(kFreshnessMessages));
    EXPECT_EQ(kUnprefixedTexts, Texts(kPortraitMessages));
}

// A two-program filter with one temporary texture, built on either base and
// with either kind of message argument.
template <typename Base>
class Probe : public Base {
public:
    // Messages is a template parameter so that a whole message set or only a wording constant
    // reaches the matching constructor of Base. The final 1 is the number of temporary textures.
    template <typename Messages>
    Probe(GLESBase* renderer, const Messages& messages) : Base(renderer, messages, 1) {
        // The this-> is required: Base is a template parameter, so the compiler does not look into
        // it for a plain name.
        this->AddProgram(Shader01);
        this->AddProgram(Shader11);
    }

protected:
    void BuildPasses(std::vector<ProgramRecord>& passes) override {
        this->AddInputPass(passes);
        this->AddPass(passes).Previous();
    }
    void RenderPasses(const void* frame, void* output, const FrameInfo*) override {
        this->m_pRender->Render(0, frame, nullptr, kSourcePicture, kTargetOutput, nullptr);
        this->m_pRender->Render(1, nullptr, output, kSourcePicture, kTargetOutput, nullptr);
    }
};

// One failing step: the renderer call that fails, whether Init or Release meets it, the code that
// is returned and the text that is logged.
struct StepCase {
    const char* failingOp;
    uint8_t createBuffers;
    bool init;
    int code;
    int text;  // index into the message set
};

// Codes start again at 1 for Release while the text index runs on, so DestroyProgram has code 1
// but text 3. The two buffer steps are run with createBuffers 0, the other four with 1.
const StepCase kSteps[] = {
    {"InitBuffer", 0, true, 1, 0},     {"CreateProgram", 1, true, 2, 1},  {"CreateTempTex", 1, true, 3, 2},
    {"DestroyProgram", 1, false, 1, 3}, {"DestroyTempTex", 1, false, 2, 4}, {"FreeBuffer", 0, false, 3, 5},
};

// Holds addresses only, so registering the cases during static initialization reads none of the
// sets or lists.
struct SetCase {
    const char* name;
    const SkeletonMessages* messages;
    const std::vector<std::string>* texts;
};

// Each failing step logs exactly its text of the class's set, once, at
// priority 6, and returns its code.
template <typename Filter>
void CheckEveryStep(const SkeletonMessages& messages, const std::vector<std::string>& texts) {
    for (const StepCase& step : kSteps) {
        SCOPED_TRACE(std::string(step.init ? "Init " : "Release ") + step.failingOp);
        // A new renderer for each step, so the failure set for one step cannot reach the next.
        RecordingRenderer renderer;
        renderer.Configure(kFormatSemiPlanar, 16, 16);
        renderer.m_bCreateBuffers = step.createBuffers;
        Filter filter(&renderer, messages);
        if (!step.init) {
            // A Release step needs a filter whose Init succeeded, so the failure is set only after
            // this call.
            ASSERT_EQ(0, filter.Init());
        }
        renderer.SetResult(step.failingOp, 1);
        // Capture begins after the preparing Init, so the single line counted below comes from the
        // failing call alone.
        LogCapture log;
        EXPECT_EQ(step.code, step.init ? filter.Init() : filter.Release());
        ASSERT_EQ(1u, log.Lines().size());
        EXPECT_EQ(texts[static_cast<size_t>(step.text)], log.Lines()[0].message);
        EXPECT_EQ(kLogError, log.Lines()[0].priority);
        EXPECT_EQ("olpoCameraFilterThumbnail", log.Lines()[0].tag);
    }
}

class ClassSetTest : public ::testing::TestWithParam<SetCase> {};

TEST_P(ClassSetTest, ShaderFilterLogsTheClassTexts) {
    // Runs the same steps as the next test on the other base class, so both must give the same
    // codes and texts.
    CheckEveryStep<Probe<ShaderFilter>>(*GetParam().messages, *GetParam().texts);
}

TEST_P(ClassSetTest, BaseCurveFilterLogsTheClassTexts) {
    CheckEveryStep<Probe<BaseCurveFilter>>(*GetParam().messages, *GetParam().texts);
}

INSTANTIATE_TEST_SUITE_P(Sets, ClassSetTest,
                         ::testing::Values(SetCase{"Usual", &kDefaultSkeletonMessages, &kUsualTexts},
                                           SetCase{"FairSkinned", &kFairSkinnedMessages, &kUnprefixedTexts},
                                           SetCase{"Freshness", &kFreshnessMessages, &kUnprefixedTexts},
                                           SetCase{"Portrait", &kPortraitMessages, &kUnprefixedTexts}),
                         [](const ::testing::TestParamInfo<SetCase>& info) { return std::string(info.param.name); });

TEST(SkeletonMessagesTest, TheOneWordingConstructorKeepsTheOtherUsualTexts) {
    // Index 1 is the CreateProgram text; the other five must stay as they are in the usual set.
    std::vector<std::string> texts = kUsualTexts;
    texts[1] = "quorix, CreateProgram is failed.";
    CheckEveryStep<Probe<ShaderFilter>>(DefaultSkeletonMessages(kMsgCreateProgramIsFailed), texts);
    // Through the constructor that takes only the wording.
    RecordingRenderer renderer;
    renderer.Configure(kFormatSemiPlanar, 16, 16);
    Probe<ShaderFilter> filter(&renderer, kMsgCreateProgramIsFailed);
    EXPECT_EQ(texts, Texts(filter.Messages()));
    // Neither of these two filters is initialized, because only the set chosen by the constructor
    // is compared.
    Probe<BaseCurveFilter> curve(&renderer, kMsgCreateProgramIsFailed);
    EXPECT_EQ(texts, Texts(curve.Messages()));
}

TEST(SkeletonMessagesTest, AFailedInitWithAClassSetStillDrawsNothing) {
    for (const char* failingOp : {"CreateProgram", "CreateTempTex"}) {
        SCOPED_TRACE(failingOp);
        RecordingRenderer renderer;
        renderer.Configure(kFormatSemiPlanar, 4, 4);
        renderer.SetResult(failingOp, 1);
        Probe<BaseCurveFilter> filter(&renderer, kFairSkinnedMessages);
        LogCapture log;
        // The code is 2 for CreateProgram and 3 for CreateTempTex, so only a non-zero result is
        // asked for here.
        EXPECT_NE(0, filter.Init());
        const FilterSetup setup{};
        // Setup succeeds in spite of the failed Init, so the refusal by Process is not due to
        // missing passes.
        EXPECT_EQ(0, filter.SetupPasses(&setup));
        // The sizes fit a 4x4 semi-planar frame: 16 bytes of Y, 8 of interleaved UV, and 4 * 4 * 4
        // = 64 for the output. The contents may stay unset because nothing is drawn from them.
        uint8_t y[16], uv[8], out[64];
        void* planes[3] = {y, nullptr, uv};
        ImageBuffer input = {planes, 4, 4, 0, {0, 0}};
        ImageBuffer output = {out, 4, 4, 0, {0, 0}};
        EXPECT_EQ(-3, filter.Process(&input, &output, nullptr));
        // The return code alone would not show that drawing was skipped, so the recorded calls are
        // counted as well.
        EXPECT_EQ(0, renderer.CountOps("Render"));
    }
}

}  // namespace
