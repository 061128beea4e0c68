#include "filter/ShaderFilter.h"

#include <cstdlib>
#include <cstring>
#include <new>

#include "filter/PngLoader.h"
#include "filter/ResourcePath.h"
#include "platform/Log.h"

const char kMsgProgramFailedToCreate[] = "quorix, Program failed to Creatation.";
const char kMsgCreateProgramIsFailed[] = "quorix, CreateProgram is failed.";

const SkeletonMessages kDefaultSkeletonMessages = {
    "quorix, GLBuffer failed to init.",  kMsgProgramFailedToCreate,           "quorix, TempTex failed to Creatation.",
    "quorix, DestroyProgram is failed.", "quorix, DestroyTempTex is failed.", "quorix, GLBuffer failed to free.",
};

float TexelStep(int size) { return size > 0 ? 1.0f / static_cast<float>(size) : 0.0f; }

SkeletonMessages DefaultSkeletonMessages(const char* createProgramMessage) {
    SkeletonMessages messages = kDefaultSkeletonMessages;
    messages.pCreateProgram = createProgramMessage;
    return messages;
}

namespace {

// Init 2 and 3 and Release 1 and 2 without the opening; the buffer steps keep it.
constexpr SkeletonMessages kUnprefixedMessages = {
    "quorix, GLBuffer failed to init.", "Program failed to Creatation.", "TempTex failed to Creatation.",
    "DestroyProgram is failed.",        "DestroyTempTex is failed.",     "quorix, GLBuffer failed to free.",
};

}  // namespace

const SkeletonMessages kFairSkinnedMessages = kUnprefixedMessages;
const SkeletonMessages kFreshnessMessages = kUnprefixedMessages;
const SkeletonMessages kPortraitMessages = kUnprefixedMessages;

// ---------------------------------------------------------------- PassBuilder

PassBuilder& PassBuilder::Add(int kind, const char* name, std::vector<void*> values) {
    BindingRecord binding;
    binding.nKind = kind;
    binding.pName = name;
    binding.vecValues = std::move(values);
    m_pRecord->vecBindings.push_back(std::move(binding));
    return *this;
}

PassBuilder& PassBuilder::Previous(const char* name) {
    return Add(BindingKind::Image, name,
               {nullptr, &m_pRender->m_stTarget.nWidth, &m_pRender->m_stTarget.nHeight});
}

PassBuilder& PassBuilder::Image(const char* name, ImageBuffer* image) {
    return Add(BindingKind::Image, name, {image->pPixels, &image->nWidth, &image->nHeight});
}

PassBuilder& PassBuilder::Int(const char* name, int* value) {
    return Add(BindingKind::Int, name, {value});
}

PassBuilder& PassBuilder::Float(const char* name, float* value) {
    return Add(BindingKind::Float, name, {value});
}

PassBuilder& PassBuilder::IntArray(const char* name, int* values, int* count) {
    return Add(BindingKind::IntArray, name, {values, count});
}

PassBuilder& PassBuilder::FloatArray(const char* name, float* values, int* count) {
    return Add(BindingKind::FloatArray, name, {values, count});
}

PassBuilder& PassBuilder::ColourAdjust(float* saturation, float* contrast, float* brightness) {
    return Float("fSaturation", saturation).Float("fContrast", contrast).Float("fBrightness", brightness);
}

PassBuilder& PassBuilder::Plane(int kind, const char* name, PlaneDesc* texture) {
    return Add(kind, name, {nullptr, &texture->nWidth, &texture->nHeight});
}

// --------------------------------------------------------------- images

namespace {

// A zeroed record from new; its pixels come from new[].
ImageBuffer* NewImageRecord() {
    auto* image = new ImageBuffer;
    std::memset(image, 0, sizeof(*image));
    return image;
}

void DeleteImage(ImageBuffer* image) {
    if (image == nullptr) {
        return;
    }
    delete[] static_cast<uint8_t*>(image->pPixels);
    delete image;
}

}  // namespace

// --------------------------------------------------------------- ShaderFilter

ShaderFilter::ShaderFilter(GLESBase* renderer, const char* createProgramMessage, int tempTextures)
    : ShaderFilter(renderer, DefaultSkeletonMessages(createProgramMessage), tempTextures) {}

ShaderFilter::ShaderFilter(GLESBase* renderer, const SkeletonMessages& messages, int tempTextures)
    : BaseFilter(renderer), m_stMessages(messages), m_nTempTextures(tempTextures) {}

ShaderFilter::~ShaderFilter() {
    for (ImageBuffer* image : m_vecOwnedImages) {
        DeleteImage(image);
    }
}

const char* ShaderFilter::AddProgram(int shaderId) {
    const char* text = UnscrambleShader(shaderId);
    m_vecFragSrc.push_back(text);
    return text;
}

const char* ShaderFilter::AddOwnProgram(int ownShaderId) {
    const char* text = UnscrambleOwnShader(ownShaderId);
    m_vecFragSrc.push_back(text);
    return text;
}

void ShaderFilter::AddProgramText(const char* text) { m_vecFragSrc.push_back(text); }

ImageBuffer* ShaderFilter::LoadImage(const char* devicePath) {
    m_vecOwnedImages.reserve(m_vecOwnedImages.size() + 1);
    ImageBuffer* image = NewImageRecord();
    m_vecOwnedImages.push_back(image);
    const int result = readPNG(ResourcePath(devicePath).c_str(), image);
    if (result != 0) {
        LOGE("quorix, readPNG error, nError = %d.", result);
    }
    return image;
}

ImageBuffer* ShaderFilter::TableImage(const int32_t* table, int rows) {
    m_vecOwnedImages.reserve(m_vecOwnedImages.size() + 1);
    ImageBuffer* image = NewImageRecord();
    m_vecOwnedImages.push_back(image);
    image->nWidth = 256;
    image->nHeight = rows;
    image->nStride = 1024;
    auto* pixels = new uint8_t[static_cast<size_t>(1024) * rows]();
    image->pPixels = pixels;
    PackARGBInts(pixels, 1024, 256, rows, table);
    return image;
}

ImageBuffer* ShaderFilter::CurveImage(const uint8_t* red, const uint8_t* green, const uint8_t* blue) {
    m_vecOwnedImages.reserve(m_vecOwnedImages.size() + 1);
    ImageBuffer* image = NewImageRecord();
    m_vecOwnedImages.push_back(image);
    image->nWidth = 256;
    image->nHeight = 1;
    image->nStride = 1024;
    auto* pixels = new uint8_t[1024]();
    image->pPixels = pixels;
    PackRGBA(pixels, 1024, 256, 1, red, green, blue);
    return image;
}

PassBuilder ShaderFilter::AddPass(std::vector<ProgramRecord>& passes) {
    passes.emplace_back();
    ProgramRecord& record = passes.back();
    record.stPosition.pName = "vPosition";
    record.stTexCoord.pName = "vTexCoord";
    return PassBuilder(&record, m_pRender);
}

PassBuilder ShaderFilter::AddColourAdjustPass(std::vector<ProgramRecord>& passes, float* saturation, float* contrast,
                                              float* brightness) {
    PassBuilder pass = AddPass(passes);
    pass.Previous("TextureSrc").ColourAdjust(saturation, contrast, brightness);
    return pass;
}

PassBuilder ShaderFilter::AddLookupPass(std::vector<ProgramRecord>& passes, ImageBuffer* lookup, float* intensity) {
    PassBuilder pass = AddPass(passes);
    pass.Previous("TextureSrc").Image("TextureLayer", lookup).Float("fIntensity", intensity);
    return pass;
}

PassBuilder ShaderFilter::AddEdgeBlurPass(std::vector<ProgramRecord>& passes, float* widthStep, float* heightStep,
                                          int* radius, float* threshold, float* kernel, int* kernelCount) {
    PassBuilder pass = AddPass(passes);
    pass.Previous("TextureSrc")
        .Float("fWidthStep", widthStep)
        .Float("fHeightStep", heightStep)
        .Int("nRadius", radius)
        .Float("fThreshold", threshold)
        .FloatArray("fKernel", kernel, kernelCount);
    return pass;
}

void ShaderFilter::AddInputPass(std::vector<ProgramRecord>& passes) {
    GLESBase* r = m_pRender;
    PassBuilder pass = AddPass(passes);
    pass.Plane(BindingKind::TextureY, "TextureY", &r->m_stTexY);
    if (r->m_nInputFormat == kFormatSemiPlanar) {
        pass.Plane(BindingKind::TextureUV, "TextureUV", &r->m_stTexUV);
    } else if (r->m_nInputFormat == kFormatPlanar) {
        pass.Plane(BindingKind::TextureV, "TextureV", &r->m_stTexV);
        pass.Plane(BindingKind::TextureU, "TextureU", &r->m_stTexU);
    }
    pass.Float("mirror", &r->m_fMirror).Float("factor", &r->m_fFactor);
}

GLuint* ShaderFilter::TempTexture(int index) {
    if (index < 0 || static_cast<size_t>(index) >= m_pRender->m_vecTempTextures.size()) {
        return nullptr;
    }
    return &m_pRender->m_vecTempTextures[static_cast<size_t>(index)];
}

int ShaderFilter::Init() {
    m_bInitDone = false;
    if (m_pRender->m_bCreateBuffers == 0 && m_pRender->InitBuffer() != 0) {
        LOGE("%s", m_stMessages.pInitBuffer);
        return 1;
    }
    if (m_pRender->CreateProgram(static_cast<int>(m_vecFragSrc.size()), m_vecFragSrc.data()) != 0) {
        LOGE("%s", m_stMessages.pCreateProgram);
        return 2;
    }
    if (m_pRender->CreateTempTex(m_nTempTextures) != 0) {
        LOGE("%s", m_stMessages.pCreateTempTex);
        return 3;
    }
    m_bInitDone = true;
    return 0;
}

int ShaderFilter::Release() {
    m_bInitDone = false;
    m_bSetupDone = false;
    if (m_pRender->DestroyProgram() != 0) {
        LOGE("%s", m_stMessages.pDestroyProgram);
        return 1;
    }
    if (m_pRender->DestroyTempTex(m_nTempTextures) != 0) {
        LOGE("%s", m_stMessages.pDestroyTempTex);
        return 2;
    }
    if (m_bFreeBuffersOnRelease && m_pRender->m_bCreateBuffers == 0 && m_pRender->FreeBuffer() != 0) {
        LOGE("%s", m_stMessages.pFreeBuffer);
        return 3;
    }
    return 0;
}

int ShaderFilter::SetupPasses(const FilterSetup* setup) {
    if (BaseFilter::SetupPasses(setup) != 0) {
        return 1;
    }
    try {
        std::vector<ProgramRecord> passes;
        BuildPasses(passes);
        std::vector<ProgramRecord> handOver(passes);
        m_pRender->SetProgramParams(&handOver);
    } catch (const std::bad_alloc&) {
        return 2;
    }
    // The renderer has the images now; keep only their sizes.
    for (ImageBuffer* image : m_vecOwnedImages) {
        delete[] static_cast<uint8_t*>(image->pPixels);
        image->pPixels = nullptr;
    }
    m_bSetupDone = m_bInitDone;
    return 0;
}

bool ShaderFilter::FramePlanesPresent(const void* frame) const {
    const auto* planes = static_cast<void* const*>(frame);
    switch (m_pRender->m_nInputFormat) {
        case kFormatSemiPlanar:
            return planes[0] != nullptr && planes[2] != nullptr;
        case kFormatPlanar:
            return planes[0] != nullptr && planes[1] != nullptr && planes[2] != nullptr;
        default:
            return planes[0] != nullptr;
    }
}

int ShaderFilter::Process(const ImageBuffer* input, ImageBuffer* output, const FrameInfo* info) {
    if (input == nullptr || output == nullptr) {
        return -1;
    }
    if (input->pPixels == nullptr || output->pPixels == nullptr || !FramePlanesPresent(input->pPixels)) {
        return -2;
    }
    if (!m_bSetupDone) {
        // Init or SetupPasses did not succeed: the renderer holds no usable
        // programs for this filter.
        return -3;
    }
    RenderPasses(input->pPixels, output->pPixels, info);
    return 0;
}

// ------------------------------------------------------------ BaseCurveFilter

BaseCurveFilter::BaseCurveFilter(GLESBase* renderer, const char* createProgramMessage, int tempTextures)
    : BaseCurveFilter(renderer, DefaultSkeletonMessages(createProgramMessage), tempTextures) {}

BaseCurveFilter::BaseCurveFilter(GLESBase* renderer, const SkeletonMessages& messages, int tempTextures)
    : ShaderFilter(renderer, messages, tempTextures), m_nCurveBlockSize(2304) {
    m_pCurveBlock = static_cast<uint8_t*>(std::malloc(static_cast<size_t>(m_nCurveBlockSize)));
    if (m_pCurveBlock == nullptr) {
        throw std::bad_alloc();
    }
    std::memset(m_pCurveBlock, 0, static_cast<size_t>(m_nCurveBlockSize));
    m_pMasterCurve = m_pCurveBlock + 768;
    m_pCurve2 = m_pCurveBlock + 1024;
    m_pCurve3 = m_pCurveBlock + 1280;
    m_pComposedR = m_pCurveBlock + 0;
    m_pComposedG = m_pCurveBlock + 256;
    m_pComposedB = m_pCurveBlock + 512;
    m_pCurveR = m_pCurveBlock + 1536;
    m_pCurveG = m_pCurveBlock + 1792;
    m_pCurveB = m_pCurveBlock + 2048;
}

BaseCurveFilter::~BaseCurveFilter() {
    std::free(m_pCurveBlock);
    m_pCurveBlock = nullptr;
}

ImageBuffer* BaseCurveFilter::ComposeCurveImage(ToneCurvePoints master, ToneCurvePoints red, ToneCurvePoints green,
                                                ToneCurvePoints blue) {
    BuildToneCurve(master.count, master.points, m_pMasterCurve);
    BuildToneCurve(red.count, red.points, m_pCurveR);
    BuildToneCurve(green.count, green.points, m_pCurveG);
    BuildToneCurve(blue.count, blue.points, m_pCurveB);
    return ComposeCurveImage();
}

ImageBuffer* BaseCurveFilter::ComposeCurveImage() {
    for (int i = 0; i < 256; ++i) {
        m_pComposedR[i] = m_pCurveR[m_pMasterCurve[i]];
        m_pComposedG[i] = m_pCurveG[m_pMasterCurve[i]];
        m_pComposedB[i] = m_pCurveB[m_pMasterCurve[i]];
    }
    return CurveImage(m_pComposedR, m_pComposedG, m_pComposedB);
}
