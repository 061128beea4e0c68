// Classes of this family that are not built yet: their ids render the
// pass-through picture until each class lands (and leaves this list).
#include "filter/FilterCreators.h"

IFilter* CreateGrayFilter(GLESBase* renderer) { return CreateNoneFilter(renderer); }
IFilter* CreateSketchGrayFilter(GLESBase* renderer) { return CreateNoneFilter(renderer); }
IFilter* CreateSketchColorFilter(GLESBase* renderer) { return CreateNoneFilter(renderer); }
IFilter* CreateSkinBlurFilter(GLESBase* renderer) { return CreateNoneFilter(renderer); }
IFilter* CreateElegantFilter(GLESBase* renderer) { return CreateNoneFilter(renderer); }
IFilter* CreateRetroFilter(GLESBase* renderer) { return CreateNoneFilter(renderer); }
IFilter* CreateElegantBlackFilter(GLESBase* renderer) { return CreateNoneFilter(renderer); }
IFilter* CreateLomoFilter(GLESBase* renderer) { return CreateNoneFilter(renderer); }
IFilter* CreateFleetingTimeFilter(GLESBase* renderer) { return CreateNoneFilter(renderer); }
IFilter* CreateMilkshakeFilter(GLESBase* renderer) { return CreateNoneFilter(renderer); }
