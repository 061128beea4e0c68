// Classes of this family that are not built yet: their ids render the
// pass-through picture until each class lands (and leaves this list).
#include "filter/FilterCreators.h"

IFilter* CreateT1Filter(GLESBase* renderer) { return CreateNoneFilter(renderer); }
IFilter* CreateLightlyElegantFilter(GLESBase* renderer) { return CreateNoneFilter(renderer); }
IFilter* CreateQuietlyElegantFilter(GLESBase* renderer) { return CreateNoneFilter(renderer); }
IFilter* CreateFilmicFilter(GLESBase* renderer) { return CreateNoneFilter(renderer); }
IFilter* CreatePassionFilter(GLESBase* renderer) { return CreateNoneFilter(renderer); }
IFilter* CreateLoftBWFilter(GLESBase* renderer) { return CreateNoneFilter(renderer); }
