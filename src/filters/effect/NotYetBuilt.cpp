// Classes of this family that are not built yet: their ids render the
// pass-through picture until each class lands (and leaves this list).
#include "filter/FilterCreators.h"

IFilter* CreateSketchGrayFilter(GLESBase* renderer) { return CreateNoneFilter(renderer); }
IFilter* CreateSketchColorFilter(GLESBase* renderer) { return CreateNoneFilter(renderer); }
IFilter* CreateMovieFilter(GLESBase* renderer) { return CreateNoneFilter(renderer); }
IFilter* CreatePurpleFilter(GLESBase* renderer) { return CreateNoneFilter(renderer); }
IFilter* CreateJapanStyleFilter(GLESBase* renderer) { return CreateNoneFilter(renderer); }
IFilter* CreateFairSkinnedFilter(GLESBase* renderer) { return CreateNoneFilter(renderer); }
IFilter* CreateAestheticismFilter(GLESBase* renderer) { return CreateNoneFilter(renderer); }
IFilter* CreatePinkFilter(GLESBase* renderer) { return CreateNoneFilter(renderer); }
IFilter* CreateFilmFilter(GLESBase* renderer) { return CreateNoneFilter(renderer); }
IFilter* CreateBWFilmFilter(GLESBase* renderer) { return CreateNoneFilter(renderer); }
IFilter* CreateTimeFilter(GLESBase* renderer) { return CreateNoneFilter(renderer); }
IFilter* CreateBluesFilter(GLESBase* renderer) { return CreateNoneFilter(renderer); }
IFilter* CreateMilkshakeFilter(GLESBase* renderer) { return CreateNoneFilter(renderer); }
