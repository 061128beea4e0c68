// Classes of this family that are not built yet: their ids render the
// pass-through picture until each class lands (and leaves this list).
#include "filter/FilterCreators.h"

IFilter* CreateSketchGrayFilter(GLESBase* renderer) { return CreateNoneFilter(renderer); }
IFilter* CreateSketchColorFilter(GLESBase* renderer) { return CreateNoneFilter(renderer); }
IFilter* CreateMilkshakeFilter(GLESBase* renderer) { return CreateNoneFilter(renderer); }
