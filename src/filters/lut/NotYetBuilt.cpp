// Classes of this family that are not built yet: their ids render the
// pass-through picture until each class lands (and leaves this list).
#include "filter/FilterCreators.h"

IFilter* CreateSweetFilter(GLESBase* renderer) { return CreateNoneFilter(renderer); }
IFilter* CreateRosyFilter(GLESBase* renderer) { return CreateNoneFilter(renderer); }
IFilter* CreateDarkPinkFilter(GLESBase* renderer) { return CreateNoneFilter(renderer); }
IFilter* CreateM5Filter(GLESBase* renderer) { return CreateNoneFilter(renderer); }
IFilter* CreateFreshSweetFilter(GLESBase* renderer) { return CreateNoneFilter(renderer); }
IFilter* CreateWarmingFilter(GLESBase* renderer) { return CreateNoneFilter(renderer); }
IFilter* CreateSummerFilter(GLESBase* renderer) { return CreateNoneFilter(renderer); }
IFilter* CreateCoolnessFilter(GLESBase* renderer) { return CreateNoneFilter(renderer); }
IFilter* CreateSimidaFilter(GLESBase* renderer) { return CreateNoneFilter(renderer); }
IFilter* CreateMellowFilter(GLESBase* renderer) { return CreateNoneFilter(renderer); }
IFilter* CreateRetro2Filter(GLESBase* renderer) { return CreateNoneFilter(renderer); }
IFilter* CreateThroughFreshFilter(GLESBase* renderer) { return CreateNoneFilter(renderer); }
IFilter* CreateDeliciousFilter(GLESBase* renderer) { return CreateNoneFilter(renderer); }
IFilter* CreateFragrantFilter(GLESBase* renderer) { return CreateNoneFilter(renderer); }
IFilter* CreateEarlyCoolFilter(GLESBase* renderer) { return CreateNoneFilter(renderer); }
IFilter* CreateQuietFilter(GLESBase* renderer) { return CreateNoneFilter(renderer); }
IFilter* CreateLeicaFilter(GLESBase* renderer) { return CreateNoneFilter(renderer); }
IFilter* CreateBritishnessFilter(GLESBase* renderer) { return CreateNoneFilter(renderer); }
IFilter* CreateGrapefruitFilter(GLESBase* renderer) { return CreateNoneFilter(renderer); }
IFilter* CreateYummyFilter(GLESBase* renderer) { return CreateNoneFilter(renderer); }
IFilter* CreateMintFilter(GLESBase* renderer) { return CreateNoneFilter(renderer); }
IFilter* CreateChampagneFilter(GLESBase* renderer) { return CreateNoneFilter(renderer); }
IFilter* CreateMistFilter(GLESBase* renderer) { return CreateNoneFilter(renderer); }
IFilter* CreateL1970Filter(GLESBase* renderer) { return CreateNoneFilter(renderer); }
IFilter* CreateMacaronsFilter(GLESBase* renderer) { return CreateNoneFilter(renderer); }
IFilter* CreateSilentoFilter(GLESBase* renderer) { return CreateNoneFilter(renderer); }
IFilter* CreateT1Filter(GLESBase* renderer) { return CreateNoneFilter(renderer); }
IFilter* CreateLightlyElegantFilter(GLESBase* renderer) { return CreateNoneFilter(renderer); }
IFilter* CreateQuietlyElegantFilter(GLESBase* renderer) { return CreateNoneFilter(renderer); }
IFilter* CreateFilmicFilter(GLESBase* renderer) { return CreateNoneFilter(renderer); }
IFilter* CreatePassionFilter(GLESBase* renderer) { return CreateNoneFilter(renderer); }
IFilter* CreateLoftBWFilter(GLESBase* renderer) { return CreateNoneFilter(renderer); }
