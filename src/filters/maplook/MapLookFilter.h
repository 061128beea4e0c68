// The texture-map look filters.  Every class is the same design: the input
// conversion pass, then one look pass that samples the converted frame as
// "TextureSrc" and up to five maps beside it as "inputTexture2",
// "inputTexture3", ... in map order.  A map is a built-in curve table (one or
// three rows of 256 entries) or a PNG file under /system/res.  ToasterFilter
// runs a colour-adjustment pass between the two.
#ifndef OLPO_FILTERS_MAPLOOK_MAP_LOOK_FILTER_H
#define OLPO_FILTERS_MAPLOOK_MAP_LOOK_FILTER_H

#include <cstdint>
#include <initializer_list>
#include <vector>

#include "filter/ShaderFilter.h"

// One map of a look: a PNG file, or a built-in table of `rows` rows.
struct MapSource {
    const char* pPath;      // device path, or null for a table
    const int32_t* pTable;  // A, R, G, B per entry, or null for a file
    int nRows;

    static MapSource File(const char* path) { return {path, nullptr, 0}; }
    static MapSource Table(const int32_t* table, int rows) { return {nullptr, table, rows}; }
};

// The map-look template.
class MapLookFilter : public ShaderFilter {
public:
    // The maps in map order: entry k is bound as inputTexture<k+2>.  The
    // records (and, until SetupPasses hands them over, their pixels) belong
    // to this filter and are freed by its destructor.
    std::vector<ImageBuffer*> m_pMapImage;
    // Fragment sources in program order: Shader01, the colour-adjustment
    // program if any, the look program.
    std::vector<const char*> m_pFragSrc;

    // Program index of the look pass (the last program).
    int LookProgram() const { return static_cast<int>(m_pFragSrc.size()) - 1; }

protected:
    // Unscrambles Shader01, then adjustProgram (0: none), then lookProgram,
    // then builds the maps in the order given.  A map file that cannot be
    // read is logged and leaves an all-zero record.
    MapLookFilter(GLESBase* renderer, int lookProgram, std::initializer_list<MapSource> maps,
                  int adjustProgram = 0);

    void BuildPasses(std::vector<ProgramRecord>& passes) override;
    void RenderPasses(const void* frame, void* output, const FrameInfo* info) override;

    // Records of the passes between the input conversion and the look (one
    // per program between them).  None by default.
    virtual void AddAdjustmentPasses(std::vector<ProgramRecord>& passes);
};

// ---------------------------------------------------------------- LOFI group

class LOFIFilter : public MapLookFilter {
public:
    explicit LOFIFilter(GLESBase* renderer);
};

class XproIIFilter : public MapLookFilter {
public:
    explicit XproIIFilter(GLESBase* renderer);
};

class ValenciaFilter : public MapLookFilter {
public:
    explicit ValenciaFilter(GLESBase* renderer);
};

class WaldenFilter : public MapLookFilter {
public:
    explicit WaldenFilter(GLESBase* renderer);
};

class ChildhoodFilter : public MapLookFilter {
public:
    explicit ChildhoodFilter(GLESBase* renderer);
};

// ------------------------------------------------------------ Daintily group

class DaintilyFilter : public MapLookFilter {
public:
    explicit DaintilyFilter(GLESBase* renderer);
};

class SierraFilter : public MapLookFilter {
public:
    explicit SierraFilter(GLESBase* renderer);
};

class AmaroFilter : public MapLookFilter {
public:
    explicit AmaroFilter(GLESBase* renderer);
};

// ------------------------------------------------------------------- Toaster

class ToasterFilter : public MapLookFilter {
public:
    explicit ToasterFilter(GLESBase* renderer);

    // Uniforms of the colour-adjustment pass, written by SetupPasses.
    float m_fSaturation;  // 1.0
    float m_fContrast;    // 1.05
    float m_fBrightness;  // -0.06

protected:
    void AddAdjustmentPasses(std::vector<ProgramRecord>& passes) override;
};

// ----------------------------------------------------------- Earlybird group

class EarlybirdFilter : public MapLookFilter {
public:
    explicit EarlybirdFilter(GLESBase* renderer);
};

class BrannanFilter : public MapLookFilter {
public:
    explicit BrannanFilter(GLESBase* renderer);
};

// ----------------------------------------------------------------- Nashville

class NashvilleFilter : public MapLookFilter {
public:
    explicit NashvilleFilter(GLESBase* renderer);
};

#endif  // OLPO_FILTERS_MAPLOOK_MAP_LOOK_FILTER_H
