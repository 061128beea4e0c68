// Factory functions of every filter class.  Each allocates the class, runs
// its constructor with the renderer (not owned) and returns its IFilter;
// allocation failures pass on as std::bad_alloc.
#ifndef OLPO_FILTER_FILTER_CREATORS_H
#define OLPO_FILTER_FILTER_CREATORS_H

// Lets calling code build filters without seeing their classes: it needs a function name and a
// renderer pointer, and drives the result through IFilter. The functions share one signature, so
// their addresses fit a table of FilterCreator entries. CreateNoneFilter, for one, returns a plain
// new object, which has to be deleted by whoever takes it. BaseFilter keeps the renderer pointer
// it is given, so the renderer must outlive filters built on it.
class GLESBase;
// A forward declaration is enough for returning pointers, but code that calls or deletes the
// result must include filter/IFilter.h, because deleting through the incomplete type is undefined.
class IFilter;

using FilterCreator = IFilter* (*)(GLESBase* renderer);

// The return type must stay exactly IFilter*: a function returning NoneFilter* would not convert
// to FilterCreator, although the object pointer itself converts. BaseFilter derives virtually from
// IFilter, so getting back to the concrete class takes dynamic_cast; static_cast does not compile.
IFilter* CreateNoneFilter(GLESBase* renderer);

// Multi-pass effect filters.
IFilter* CreateGrayFilter(GLESBase* renderer);
IFilter* CreateSketchGrayFilter(GLESBase* renderer);
// The signature has no parameter to choose a variant, so the gray and color sketches have separate
// creators.
IFilter* CreateSketchColorFilter(GLESBase* renderer);
IFilter* CreateMovieFilter(GLESBase* renderer);
IFilter* CreatePurpleFilter(GLESBase* renderer);
IFilter* CreateJapanStyleFilter(GLESBase* renderer);
IFilter* CreateSkinBlurFilter(GLESBase* renderer);
IFilter* CreateFairSkinnedFilter(GLESBase* renderer);
IFilter* CreateElegantFilter(GLESBase* renderer);
IFilter* CreateRetroFilter(GLESBase* renderer);
IFilter* CreateAestheticismFilter(GLESBase* renderer);
IFilter* CreateElegantBlackFilter(GLESBase* renderer);
IFilter* CreatePinkFilter(GLESBase* renderer);
IFilter* CreateLomoFilter(GLESBase* renderer);
IFilter* CreateFleetingTimeFilter(GLESBase* renderer);
IFilter* CreateFilmFilter(GLESBase* renderer);
IFilter* CreateBWFilmFilter(GLESBase* renderer);
IFilter* CreateTimeFilter(GLESBase* renderer);
IFilter* CreateBluesFilter(GLESBase* renderer);
IFilter* CreateMilkshakeFilter(GLESBase* renderer);

// Texture-map look filters.
IFilter* CreateLOFIFilter(GLESBase* renderer);
IFilter* CreateXproIIFilter(GLESBase* renderer);
IFilter* CreateValenciaFilter(GLESBase* renderer);
IFilter* CreateWaldenFilter(GLESBase* renderer);
IFilter* CreateChildhoodFilter(GLESBase* renderer);
IFilter* CreateDaintilyFilter(GLESBase* renderer);
IFilter* CreateSierraFilter(GLESBase* renderer);
IFilter* CreateAmaroFilter(GLESBase* renderer);
IFilter* CreateToasterFilter(GLESBase* renderer);
IFilter* CreateEarlybirdFilter(GLESBase* renderer);
IFilter* CreateBrannanFilter(GLESBase* renderer);
IFilter* CreateNashvilleFilter(GLESBase* renderer);

// Beauty, film and portrait filters.
IFilter* CreateFaceBeaultyFilter(GLESBase* renderer);
// The spelling Beaulty is part of the linked symbol, so changing it here alone breaks the match
// with its definition.
IFilter* CreateFaceBeaultyLevelFilter(GLESBase* renderer);
IFilter* CreateHBFilmFilter(GLESBase* renderer);
IFilter* CreateC1FilmFilter(GLESBase* renderer);
IFilter* CreateModernFilter(GLESBase* renderer);
IFilter* CreateFreshnessFilter(GLESBase* renderer);
IFilter* CreatePortraitFilter(GLESBase* renderer);
IFilter* CreateWillowFilter(GLESBase* renderer);

// Lookup-table filters.
IFilter* CreateSweetFilter(GLESBase* renderer);
IFilter* CreateRosyFilter(GLESBase* renderer);
IFilter* CreateDarkPinkFilter(GLESBase* renderer);
IFilter* CreateM5Filter(GLESBase* renderer);
IFilter* CreateFreshSweetFilter(GLESBase* renderer);
IFilter* CreateWarmingFilter(GLESBase* renderer);
IFilter* CreateSummerFilter(GLESBase* renderer);
IFilter* CreateCoolnessFilter(GLESBase* renderer);
IFilter* CreateSimidaFilter(GLESBase* renderer);
IFilter* CreateMellowFilter(GLESBase* renderer);
IFilter* CreateRetro2Filter(GLESBase* renderer);
IFilter* CreateThroughFreshFilter(GLESBase* renderer);
IFilter* CreateDeliciousFilter(GLESBase* renderer);
IFilter* CreateFragrantFilter(GLESBase* renderer);
IFilter* CreateEarlyCoolFilter(GLESBase* renderer);
IFilter* CreateQuietFilter(GLESBase* renderer);
IFilter* CreateLeicaFilter(GLESBase* renderer);
IFilter* CreateBritishnessFilter(GLESBase* renderer);
IFilter* CreateGrapefruitFilter(GLESBase* renderer);
IFilter* CreateYummyFilter(GLESBase* renderer);
IFilter* CreateMintFilter(GLESBase* renderer);
IFilter* CreateChampagneFilter(GLESBase* renderer);
IFilter* CreateMistFilter(GLESBase* renderer);
IFilter* CreateL1970Filter(GLESBase* renderer);
IFilter* CreateMacaronsFilter(GLESBase* renderer);
IFilter* CreateSilentoFilter(GLESBase* renderer);
IFilter* CreateT1Filter(GLESBase* renderer);
IFilter* CreateLightlyElegantFilter(GLESBase* renderer);
IFilter* CreateQuietlyElegantFilter(GLESBase* renderer);
IFilter* CreateFilmicFilter(GLESBase* renderer);
IFilter* CreatePassionFilter(GLESBase* renderer);
// A new entry needs a matching definition at global scope; if absent, the link fails once
// something calls it or takes its address.
IFilter* CreateLoftBWFilter(GLESBase* renderer);

#endif  // OLPO_FILTER_FILTER_CREATORS_H
