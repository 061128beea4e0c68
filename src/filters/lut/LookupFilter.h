// The colour-lookup filters: the camera frame converted to RGBA, then mapped
// through a lookup image read from "/system/res/filter/".  One template class
// carries the whole behaviour; each look is a tiny class of its own that only
// names its lookup file (the table below), with its factory Create<Class>.
#ifndef OLPO_FILTERS_LUT_LOOKUP_FILTER_H
#define OLPO_FILTERS_LUT_LOOKUP_FILTER_H

#include "filter/FilterCreators.h"
#include "filter/ShaderFilter.h"

class LookupFilter : public ShaderFilter {
public:
    // The device path of the lookup file this object read at construction.
    const char* LookupPath() const { return m_pLookupPath; }

    ImageBuffer* m_pLookupImage;     // owned; pixels freed once the renderer holds them
    const char* m_pFragSource[2];    // conversion text, lookup text (static buffers)
    float m_fIntensity;              // "fIntensity": 1.0 once the passes are set up

protected:
    LookupFilter(GLESBase* renderer, const char* lookupPath);

    void BuildPasses(std::vector<ProgramRecord>& passes) override;
    void RenderPasses(const void* frame, void* output, const FrameInfo* info) override;

private:
    const char* m_pLookupPath;
};

// The looks of the template: class, filter id, lookup file.
#define OLPO_LOOKUP_LOOKS(X)                                  \
    X(SweetFilter, 51, "/system/res/filter/f12")              \
    X(RosyFilter, 55, "/system/res/filter/f11")               \
    X(DarkPinkFilter, 53, "/system/res/filter/f10")           \
    X(M5Filter, 72, "/system/res/filter/f22")                 \
    X(FreshSweetFilter, 94, "/system/res/filter/f28")         \
    X(WarmingFilter, 77, "/system/res/filter/f23")            \
    X(SummerFilter, 61, "/system/res/filter/f18")             \
    X(CoolnessFilter, 62, "/system/res/filter/f13")           \
    X(SimidaFilter, 60, "/system/res/filter/f17")             \
    X(MellowFilter, 92, "/system/res/filter/f27")             \
    X(Retro2Filter, 81, "/system/res/filter/f24")             \
    X(ThroughFreshFilter, 96, "/system/res/filter/f30")       \
    X(DeliciousFilter, 93, "/system/res/filter/f31")          \
    X(FragrantFilter, 97, "/system/res/filter/f29")           \
    X(EarlyCoolFilter, 65, "/system/res/filter/f16")          \
    X(QuietFilter, 67, "/system/res/filter/f19")              \
    X(LeicaFilter, 84, "/system/res/filter/f25")              \
    X(BritishnessFilter, 86, "/system/res/filter/f26")        \
    X(GrapefruitFilter, 100, "/system/res/filter/f100")       \
    X(YummyFilter, 101, "/system/res/filter/f101")            \
    X(MintFilter, 102, "/system/res/filter/f102")             \
    X(ChampagneFilter, 103, "/system/res/filter/f103")        \
    X(MistFilter, 104, "/system/res/filter/f104")             \
    X(L1970Filter, 105, "/system/res/filter/f105")            \
    X(MacaronsFilter, 106, "/system/res/filter/f106")         \
    X(SilentoFilter, 107, "/system/res/filter/f107")

#define OLPO_DECLARE_LOOKUP_LOOK(Class, id, path)                         \
    class Class final : public LookupFilter {                             \
    public:                                                               \
        static constexpr int kFilterId = id;                              \
        static constexpr const char* kLookupPath = path;                  \
        explicit Class(GLESBase* renderer) : LookupFilter(renderer, path) {} \
    };
OLPO_LOOKUP_LOOKS(OLPO_DECLARE_LOOKUP_LOOK)
#undef OLPO_DECLARE_LOOKUP_LOOK

// One row of the table, for code that walks every look.
struct LookupLook {
    const char* pClassName;
    int nFilterId;
    const char* pLookupPath;
    FilterCreator pCreate;
};

extern const LookupLook kLookupLooks[];
extern const int kLookupLookCount;

#endif  // OLPO_FILTERS_LUT_LOOKUP_FILTER_H
