// The common skeleton of every GPU filter.  A filter class states its data:
// the stored programs it runs (in pass order), the images it owns, the
// bindings of each pass and the render calls of a frame.  This class carries
// the rest: unscrambling, image loading and packing, the Init / Release
// sequences with their messages, the pass list hand-over and the freeing of
// image pixels once the renderer has them.
#ifndef OLPO_FILTER_SHADER_FILTER_H
#define OLPO_FILTER_SHADER_FILTER_H

#include <cstddef>
#include <cstdint>
#include <vector>

#include "filter/BaseFilter.h"
#include "filter/ShaderStore.h"
#include "filter/ToneCurve.h"
#include "render/GLESBase.h"

// The two wordings of a failing GLESBase::CreateProgram.
extern const char kMsgProgramFailedToCreate[];  // "quorix, Program failed to Creatation."
extern const char kMsgCreateProgramIsFailed[];  // "quorix, CreateProgram is failed."

// The texts the skeleton logs (priority 6) when a step of Init or Release
// fails, one per return code.  A class states its set once, in its
// constructor; the skeleton's Init and Release stay the class's own.
struct SkeletonMessages {
    const char* pInitBuffer;      // Init 1: GLESBase::InitBuffer
    const char* pCreateProgram;   // Init 2: GLESBase::CreateProgram
    const char* pCreateTempTex;   // Init 3: GLESBase::CreateTempTex
    const char* pDestroyProgram;  // Release 1: GLESBase::DestroyProgram
    const char* pDestroyTempTex;  // Release 2: GLESBase::DestroyTempTex
    const char* pFreeBuffer;      // Release 3: GLESBase::FreeBuffer
};

// The usual set: every text opens with "quorix, "; code 2 reads
// "quorix, Program failed to Creatation.".
extern const SkeletonMessages kDefaultSkeletonMessages;
// The usual set with the class's wording for a failing CreateProgram.
SkeletonMessages DefaultSkeletonMessages(const char* createProgramMessage);

// The sets of the classes that log some skeleton texts without the
// "quorix, " opening: Init 2 "Program failed to Creatation.", Init 3
// "TempTex failed to Creatation.", Release 1 "DestroyProgram is failed.",
// Release 2 "DestroyTempTex is failed.".
extern const SkeletonMessages kFairSkinnedMessages;  // FairSkinnedFilter
extern const SkeletonMessages kFreshnessMessages;    // FreshnessFilter
extern const SkeletonMessages kPortraitMessages;     // PortraitFilter

// The texel step of a picture side: 1 / size, or 0 when the size is 0 or
// less (a pass stepping by 0 reads its centre texel only and leaves the
// picture as it is, where 1 / 0 would sample at infinity).
float TexelStep(int size);

// Appends bindings to one pass record.  Valid until the next pass is added to
// the same list.
class PassBuilder {
public:
    PassBuilder(ProgramRecord* record, GLESBase* renderer) : m_pRecord(record), m_pRender(renderer) {}

    // Image binding without pixels: the previous pass's result (at position
    // 0), values = (null, &render width, &render height).
    PassBuilder& Previous(const char* name = "TextureSrc");
    // Image binding with the image's pixels (uploaded by SetProgramParams).
    PassBuilder& Image(const char* name, ImageBuffer* image);
    PassBuilder& Int(const char* name, int* value);
    PassBuilder& Float(const char* name, float* value);
    PassBuilder& IntArray(const char* name, int* values, int* count);
    PassBuilder& FloatArray(const char* name, float* values, int* count);
    // A camera-plane binding (kinds 6 to 9) with (null, &texture width, &texture height).
    PassBuilder& Plane(int kind, const char* name, PlaneDesc* texture);
    // The three values of a colour adjustment: "fSaturation", "fContrast",
    // "fBrightness".
    PassBuilder& ColourAdjust(float* saturation, float* contrast, float* brightness);

    ProgramRecord& Record() { return *m_pRecord; }

private:
    PassBuilder& Add(int kind, const char* name, std::vector<void*> values);

    ProgramRecord* m_pRecord;
    GLESBase* m_pRender;
};

class ShaderFilter : public BaseFilter {
public:
    ~ShaderFilter() override;  // frees the owned images (pixels still held, then records)

    int Init() override;
    int SetupPasses(const FilterSetup* setup) override;
    int Process(const ImageBuffer* input, ImageBuffer* output, const FrameInfo* info) override;
    int Release() override;

    // Fragment sources in pass order, as handed to GLESBase::CreateProgram.
    const std::vector<const char*>& FragmentSources() const { return m_vecFragSrc; }
    // The images this filter owns, in the order they were made.
    const std::vector<ImageBuffer*>& OwnedImages() const { return m_vecOwnedImages; }
    // The texts Init and Release log for their failure codes.
    const SkeletonMessages& Messages() const { return m_stMessages; }

protected:
    // createProgramMessage: the class's wording for a failing CreateProgram
    // (the other texts are the usual ones).
    // tempTextures: the count given to CreateTempTex / DestroyTempTex.
    ShaderFilter(GLESBase* renderer, const char* createProgramMessage, int tempTextures = 0);
    // messages: the class's whole set of skeleton texts.
    ShaderFilter(GLESBase* renderer, const SkeletonMessages& messages, int tempTextures = 0);

    // ---- construction ----
    // Unscrambles a stored program into its static buffer and appends it as
    // the next program.  Returns the buffer.
    const char* AddProgram(int shaderId);
    // AddProgram for each id in turn; sources[i] receives the buffer of
    // program i.
    template <std::size_t N, std::size_t M>
    void AddPrograms(const char* (&sources)[N], const int (&shaderIds)[M]) {
        static_assert(M <= N, "more programs than source entries");
        for (std::size_t i = 0; i < M; ++i) {
            sources[i] = AddProgram(shaderIds[i]);
        }
    }
    // Unscrambles a class's own program (a text of the own-text store, see
    // OwnShaderId) into its static buffer and appends it as the next program.
    // Returns the buffer.
    const char* AddOwnProgram(int ownShaderId);
    // Appends a program text as it is (not unscrambled; tests and tools).
    void AddProgramText(const char* text);
    // An owned image read from a device path under "/system/res" (resolved
    // to the resource root).  A failing read is logged as
    // "quorix, readPNG error, nError = %d." and leaves the record all zero.
    ImageBuffer* LoadImage(const char* devicePath);
    // An owned 256 x rows image packed by PackARGBInts from a built-in table
    // (four int32 per entry: A, R, G, B).
    ImageBuffer* TableImage(const int32_t* table, int rows);
    // An owned 256 x 1 curve image packed by PackRGBA from three 256-byte tables.
    ImageBuffer* CurveImage(const uint8_t* red, const uint8_t* green, const uint8_t* blue);

    // ---- set-up ----
    // Builds the pass list in program order.  Called by SetupPasses; may throw
    // std::bad_alloc (SetupPasses then returns 2 and keeps every pixel).
    virtual void BuildPasses(std::vector<ProgramRecord>& passes) = 0;
    // Appends a new pass record with the attribute names "vPosition" and "vTexCoord".
    PassBuilder AddPass(std::vector<ProgramRecord>& passes);
    // Appends the input-conversion pass (program Shader01) for the renderer's
    // input format: "TextureY", "TextureUV", "mirror", "factor" for 4;
    // "TextureY", "TextureV", "TextureU", "mirror", "factor" for 6; for RGBA
    // input "TextureY" (the RGBA picture), "mirror", "factor", so that every
    // program keeps its own record.
    void AddInputPass(std::vector<ProgramRecord>& passes);
    // Appends a colour-adjustment pass (program Shader11): "TextureSrc",
    // "fSaturation", "fContrast", "fBrightness".
    PassBuilder AddColourAdjustPass(std::vector<ProgramRecord>& passes, float* saturation, float* contrast,
                                    float* brightness);
    // Appends a colour-lookup pass (program Shader49): "TextureSrc", the
    // lookup image as "TextureLayer", "fIntensity".
    PassBuilder AddLookupPass(std::vector<ProgramRecord>& passes, ImageBuffer* lookup, float* intensity);
    // Appends a pass of the one-dimensional edge-preserving blur (programs
    // Shader05, Shader19): "TextureSrc", "fWidthStep", "fHeightStep",
    // "nRadius", "fThreshold", "fKernel" (kernelCount entries).
    PassBuilder AddEdgeBlurPass(std::vector<ProgramRecord>& passes, float* widthStep, float* heightStep, int* radius,
                                float* threshold, float* kernel, int* kernelCount);

    // ---- frame ----
    // Renders one frame: one GLESBase::Render per pass.  frame is the input
    // record's plane pointer array, output the caller's RGBA buffer.  Called
    // only after the checks of Process passed.
    virtual void RenderPasses(const void* frame, void* output, const FrameInfo* info) = 0;

    // Entry i of the renderer's temporary-texture list (a texture slot).
    GLuint* TempTexture(int index);

    // Step 3 of Release: FreeBuffer when the renderer did not make its buffers.
    // A class that leaves the step out clears this.
    bool m_bFreeBuffersOnRelease = true;

private:
    bool FramePlanesPresent(const void* frame) const;

    std::vector<const char*> m_vecFragSrc;
    std::vector<ImageBuffer*> m_vecOwnedImages;
    SkeletonMessages m_stMessages;
    int m_nTempTextures;
    bool m_bInitDone = false;
    bool m_bSetupDone = false;
};

// BaseCurveFilter: nine 256-byte tone tables in one block.
class BaseCurveFilter : public ShaderFilter {
public:
    ~BaseCurveFilter() override;

protected:
    BaseCurveFilter(GLESBase* renderer, const char* createProgramMessage, int tempTextures = 0);
    BaseCurveFilter(GLESBase* renderer, const SkeletonMessages& messages, int tempTextures = 0);

    // Composes red[i] = curveR[master[i]] (and green, blue) into the 4th to
    // 6th tables and packs them into an owned 256 x 1 curve image.
    ImageBuffer* ComposeCurveImage();
    // Builds the master, red, green and blue curves from their points, then
    // composes them as above.
    ImageBuffer* ComposeCurveImage(ToneCurvePoints master, ToneCurvePoints red, ToneCurvePoints green,
                                   ToneCurvePoints blue);

public:
    int32_t m_nCurveBlockSize;
    uint8_t* m_pCurveBlock;
    uint8_t* m_pMasterCurve;  // block offset 768
    uint8_t* m_pCurve2;       // 1024
    uint8_t* m_pCurve3;       // 1280
    uint8_t* m_pComposedR;    // 0
    uint8_t* m_pComposedG;    // 256
    uint8_t* m_pComposedB;    // 512
    uint8_t* m_pCurveR;       // 1536
    uint8_t* m_pCurveG;       // 1792
    uint8_t* m_pCurveB;       // 2048
};

#endif  // OLPO_FILTER_SHADER_FILTER_H
