// Classes of this family that are not built yet: their ids render the
// pass-through picture until each class lands (and leaves this list).
#include "filter/FilterCreators.h"

IFilter* CreateWillowFilter(GLESBase* renderer) { return CreateNoneFilter(renderer); }
