// Classes of this family that are not built yet: their ids render the
// pass-through picture until each class lands (and leaves this list).
#include "filter/FilterCreators.h"

IFilter* CreateFaceBeaultyFilter(GLESBase* renderer) { return CreateNoneFilter(renderer); }
IFilter* CreateFaceBeaultyLevelFilter(GLESBase* renderer) { return CreateNoneFilter(renderer); }
IFilter* CreateHBFilmFilter(GLESBase* renderer) { return CreateNoneFilter(renderer); }
IFilter* CreateC1FilmFilter(GLESBase* renderer) { return CreateNoneFilter(renderer); }
IFilter* CreateModernFilter(GLESBase* renderer) { return CreateNoneFilter(renderer); }
IFilter* CreateFreshnessFilter(GLESBase* renderer) { return CreateNoneFilter(renderer); }
IFilter* CreatePortraitFilter(GLESBase* renderer) { return CreateNoneFilter(renderer); }
