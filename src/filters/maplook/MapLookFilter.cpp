/*
 * Sets up a family of picture looks that share one template and differ in the look program and
 * maps passed to its constructor. The constructor adds the programs and makes the maps,
 * BuildPasses describes one pass per program, and RenderPasses draws them from the camera frame to
 * the caller's buffer. These steps share m_pFragSrc, whose size gives the look's program index,
 * and m_pMapImage, whose order decides which sampler a map feeds, so a change of order in one must
 * be carried through the others. ToasterFilter alone adds a middle pass, and it also alters one
 * map while being constructed.
 */
#include "filters/maplook/MapLookFilter.h"

#include "filter/FilterCreators.h"
#include "filters/maplook/MapTables.h"

// ------------------------------------------------------------------ template

MapLookFilter::MapLookFilter(GLESBase* renderer, int lookProgram, std::initializer_list<MapSource> maps,
                             int adjustProgram)
    : ShaderFilter(renderer, kMsgCreateProgramIsFailed) {
    // The order of these AddProgram calls is the numbering RenderPasses relies on: 0 converts the
    // input and the last one is the look.
    m_pFragSrc.reserve(3);
    m_pFragSrc.push_back(AddProgram(Shader01));
    // Without an adjustment program LookProgram() is 1. ToasterFilter passes Shader11, which makes
    // three programs and moves the look to 2.
    if (adjustProgram != 0) {
        m_pFragSrc.push_back(AddProgram(adjustProgram));
    }
    m_pFragSrc.push_back(AddProgram(lookProgram));

    m_pMapImage.reserve(maps.size());
    // The path alone decides the kind of map, so nRows counts only for tables. Each source adds
    // exactly one element, which keeps list position and map index equal.
    for (const MapSource& map : maps) {
        m_pMapImage.push_back(map.pPath != nullptr ? LoadImage(map.pPath)
                                                   : TableImage(map.pTable, map.nRows));
    }
}

void MapLookFilter::AddAdjustmentPasses(std::vector<ProgramRecord>& /*passes*/) {}

// Records are added in program order. A subclass that passes an adjustment program must also
// override AddAdjustmentPasses, or the look's record would land at the wrong index.
void MapLookFilter::BuildPasses(std::vector<ProgramRecord>& passes) {
    AddInputPass(passes);
    AddAdjustmentPasses(passes);

    PassBuilder look = AddPass(passes);
    look.Previous("TextureSrc");
    static const char* const kMapSamplers[] = {"inputTexture2", "inputTexture3", "inputTexture4",
                                               "inputTexture5", "inputTexture6"};
    // The limit of five is the length of kMapSamplers; a sixth map would otherwise read past the
    // names. RenderPasses applies the same limit to its ids array.
    for (size_t k = 0; k < m_pMapImage.size() && k < 5; ++k) {
        look.Image(kMapSamplers[k], m_pMapImage[k]);
    }
}

void MapLookFilter::RenderPasses(const void* frame, void* output, const FrameInfo* /*info*/) {
    const int look = LookProgram();
    GLuint* ids[5] = {nullptr, nullptr, nullptr, nullptr, nullptr};
    const int maps = static_cast<int>(m_pMapImage.size()) < 5 ? static_cast<int>(m_pMapImage.size()) : 5;
    // Counting starts at 1 because binding 0 is the previous result. LOFIFilter, with two maps and
    // look 1, fills ids[0] from slot (1, 1) and ids[1] from slot (1, 2), and the other three stay
    // null.
    for (int k = 1; k <= maps; ++k) {
        ids[k - 1] = m_pRender->GetBindingSlot(look, k);
    }
    // The camera planes into the output texture.
    m_pRender->Render(0, frame, nullptr, kSourcePicture, kTargetOutput, nullptr);
    // Adjustment passes: the output texture onto itself.
    for (int program = 1; program < look; ++program) {
        m_pRender->Render(program, nullptr, nullptr, kSourcePicture, kTargetOutput, nullptr);
    }
    // The look: the previous result at unit 0, the maps at units 1 .. N,
    // read back into the caller's buffer.
    m_pRender->Render(look, nullptr, output, kSourcePicture, kTargetOutput, ids);
}

// ---------------------------------------------------------------- LOFI group

LOFIFilter::LOFIFilter(GLESBase* renderer)
    : MapLookFilter(renderer, Shader29,
                    {MapSource::Table(maplook::LOFITable(), 3), MapSource::File("/system/res/f7.png")}) {}

// The row count must match how the table was built: XproIITable holds one row of 256 entries, so 3
// here would claim 768.
XproIIFilter::XproIIFilter(GLESBase* renderer)
    : MapLookFilter(renderer, Shader34,
                    {MapSource::Table(maplook::XproIITable(), 1), MapSource::File("/system/res/f7.png")}) {}

// In a three-row table only channel r varies along row r; the others stay at their level 0 value.
// The last entry of row 0 here is R 240, G 0, B 28.
ValenciaFilter::ValenciaFilter(GLESBase* renderer)
    : MapLookFilter(renderer, Shader35,
                    {MapSource::Table(maplook::ValenciaTable(), 3), MapSource::File("/system/res/f6.png")}) {}

WaldenFilter::WaldenFilter(GLESBase* renderer)
    : MapLookFilter(renderer, Shader39,
                    {MapSource::Table(maplook::WaldenTable(), 3), MapSource::File("/system/res/f7.png")}) {}

ChildhoodFilter::ChildhoodFilter(GLESBase* renderer)
    : MapLookFilter(renderer, Shader40,
                    {MapSource::Table(maplook::ChildhoodTable(), 1), MapSource::File("/system/res/f8.png")}) {}

// ------------------------------------------------------------ Daintily group

DaintilyFilter::DaintilyFilter(GLESBase* renderer)
    : MapLookFilter(renderer, Shader31,
                    {MapSource::File("/system/res/f0.png"), MapSource::File("/system/res/f1.png"),
                     MapSource::Table(maplook::DaintilyTable(), 3)}) {}

SierraFilter::SierraFilter(GLESBase* renderer)
    : MapLookFilter(renderer, Shader32,
                    {MapSource::File("/system/res/f2.png"), MapSource::File("/system/res/f1.png"),
                     MapSource::Table(maplook::SierraTable(), 1)}) {}

// The list order is what ties a map to its sampler: the table comes third, so it is bound as
// inputTexture4.
AmaroFilter::AmaroFilter(GLESBase* renderer)
    : MapLookFilter(renderer, Shader33,
                    {MapSource::File("/system/res/f0.png"), MapSource::File("/system/res/f1.png"),
                     MapSource::Table(maplook::AmaroTable(), 3)}) {}

// ------------------------------------------------------------------- Toaster

ToasterFilter::ToasterFilter(GLESBase* renderer)
    : MapLookFilter(renderer, Shader30,
                    {MapSource::File("/system/res/f3.png"), MapSource::File("/system/res/f5.png"),
                     MapSource::Table(maplook::ToasterTable(0), 1), MapSource::File("/system/res/f4.png"),
                     MapSource::Table(maplook::ToasterTable(1), 1)},
                    Shader11),
      m_fSaturation(0.0f),
      m_fContrast(0.0f),
      m_fBrightness(0.0f) {
    // The final colour shift (map 4) follows the burn map (map 1) directly:
    // it is applied to the burn map's pixels here, so the look reads one
    // table fewer.  Map 4 keeps its table and stays bound.
    ImageBuffer* burn = m_pMapImage[1];
    // An unreadable file leaves null pixels and is skipped. The stride test keeps ApplyCurves
    // inside each row, as it steps four bytes per pixel: a width of 8 needs a stride of at least
    // 32.
    if (burn->pPixels != nullptr && burn->nWidth > 0 && burn->nHeight > 0 && burn->nStride >= 4 * burn->nWidth) {
        // Rewrites the first three bytes of each pixel in place and leaves the fourth alone; a
        // black burn pixel becomes (0, 1, 60). It must run once only, since a second run would
        // shift the colours again.
        maplook::ApplyCurves(maplook::ToasterTable(1), static_cast<uint8_t*>(burn->pPixels), burn->nWidth,
                             burn->nHeight, burn->nStride);
    }
}

// Adds the one record that belongs to program 1. The members are filled before their addresses are
// passed on, because the constructor leaves them at zero.
void ToasterFilter::AddAdjustmentPasses(std::vector<ProgramRecord>& passes) {
    m_fSaturation = 1.0f;
    m_fContrast = 1.05f;
    m_fBrightness = -0.06f;
    AddColourAdjustPass(passes, &m_fSaturation, &m_fContrast, &m_fBrightness);
}

// ----------------------------------------------------------- Earlybird group

// Each pair of chained curves comes as one composed table in the first map of
// the pair; the second map keeps its own table and is bound as ever, but the
// look does not read it.
EarlybirdFilter::EarlybirdFilter(GLESBase* renderer)
    : MapLookFilter(renderer, Shader36,
                    {MapSource::Table(maplook::EarlybirdChain(0), 1), MapSource::Table(maplook::EarlybirdTable(1), 1),
                     MapSource::File("/system/res/f7.png"), MapSource::Table(maplook::EarlybirdChain(1), 1),
                     MapSource::Table(maplook::EarlybirdTable(3), 1)}) {}

// Maps 1 to 3 (the partial shadow lift and the two contrast curves) come as
// one composed table in map 1; maps 2 and 3 are bound but not read.
BrannanFilter::BrannanFilter(GLESBase* renderer)
    : MapLookFilter(renderer, Shader37,
                    {MapSource::Table(maplook::BrannanTable(0), 1), MapSource::Table(maplook::BrannanChain(), 1),
                     MapSource::Table(maplook::BrannanTable(2), 1), MapSource::Table(maplook::BrannanTable(3), 1),
                     MapSource::Table(maplook::BrannanTable(4), 1)}) {}

// ----------------------------------------------------------------- Nashville

NashvilleFilter::NashvilleFilter(GLESBase* renderer)
    : MapLookFilter(renderer, Shader38, {MapSource::Table(maplook::NashvilleTable(), 3)}) {}

// ----------------------------------------------------------------- factories

IFilter* CreateLOFIFilter(GLESBase* renderer) { return new LOFIFilter(renderer); }
// Like the other factories here, returns a new object and keeps no pointer to it, so ownership
// goes to the caller.
IFilter* CreateXproIIFilter(GLESBase* renderer) { return new XproIIFilter(renderer); }
IFilter* CreateValenciaFilter(GLESBase* renderer) { return new ValenciaFilter(renderer); }
IFilter* CreateWaldenFilter(GLESBase* renderer) { return new WaldenFilter(renderer); }
IFilter* CreateChildhoodFilter(GLESBase* renderer) { return new ChildhoodFilter(renderer); }
IFilter* CreateDaintilyFilter(GLESBase* renderer) { return new DaintilyFilter(renderer); }
IFilter* CreateSierraFilter(GLESBase* renderer) { return new SierraFilter(renderer); }
IFilter* CreateAmaroFilter(GLESBase* renderer) { return new AmaroFilter(renderer); }
IFilter* CreateToasterFilter(GLESBase* renderer) { return new ToasterFilter(renderer); }
// The composed tables are built on first use and kept in static storage for later filters. In the
// first pair, blue 128 becomes 102 and then 77.
IFilter* CreateEarlybirdFilter(GLESBase* renderer) { return new EarlybirdFilter(renderer); }
IFilter* CreateBrannanFilter(GLESBase* renderer) { return new BrannanFilter(renderer); }
IFilter* CreateNashvilleFilter(GLESBase* renderer) { return new NashvilleFilter(renderer); }
