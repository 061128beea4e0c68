// Classes of this family that are not built yet: their ids render the
// pass-through picture until each class lands (and leaves this list).
#include "filter/FilterCreators.h"

// Hands the renderer to CreateNoneFilter and returns that result as it is. The factories below do
// the same, so a caller holds an ordinary IFilter pointer and needs no special case for these
// looks. Nothing is kept or tested on the way: a null result would reach the caller unchanged.
IFilter* CreateGrayFilter(GLESBase* renderer) { return CreateNoneFilter(renderer); }
IFilter* CreateMovieFilter(GLESBase* renderer) { return CreateNoneFilter(renderer); }
IFilter* CreatePurpleFilter(GLESBase* renderer) { return CreateNoneFilter(renderer); }
IFilter* CreateJapanStyleFilter(GLESBase* renderer) { return CreateNoneFilter(renderer); }
IFilter* CreateSkinBlurFilter(GLESBase* renderer) { return CreateNoneFilter(renderer); }
IFilter* CreateFairSkinnedFilter(GLESBase* renderer) { return CreateNoneFilter(renderer); }
IFilter* CreateElegantFilter(GLESBase* renderer) { return CreateNoneFilter(renderer); }
IFilter* CreateRetroFilter(GLESBase* renderer) { return CreateNoneFilter(renderer); }
IFilter* CreateAestheticismFilter(GLESBase* renderer) { return CreateNoneFilter(renderer); }
IFilter* CreateElegantBlackFilter(GLESBase* renderer) { return CreateNoneFilter(renderer); }
IFilter* CreatePinkFilter(GLESBase* renderer) { return CreateNoneFilter(renderer); }
IFilter* CreateLomoFilter(GLESBase* renderer) { return CreateNoneFilter(renderer); }
IFilter* CreateFleetingTimeFilter(GLESBase* renderer) { return CreateNoneFilter(renderer); }
IFilter* CreateFilmFilter(GLESBase* renderer) { return CreateNoneFilter(renderer); }
// The name of the look ends here. CreateNoneFilter receives the renderer alone, so the object it
// returns has no argument from which to tell a BWFilm request from a Time or Blues one.
IFilter* CreateBWFilmFilter(GLESBase* renderer) { return CreateNoneFilter(renderer); }
IFilter* CreateTimeFilter(GLESBase* renderer) { return CreateNoneFilter(renderer); }
IFilter* CreateBluesFilter(GLESBase* renderer) { return CreateNoneFilter(renderer); }
