// Classes of this family that are not built yet: their ids render the
// pass-through picture until each class lands (and leaves this list).
#include "filter/FilterCreators.h"

IFilter* CreateLOFIFilter(GLESBase* renderer) { return CreateNoneFilter(renderer); }
IFilter* CreateXproIIFilter(GLESBase* renderer) { return CreateNoneFilter(renderer); }
IFilter* CreateValenciaFilter(GLESBase* renderer) { return CreateNoneFilter(renderer); }
IFilter* CreateWaldenFilter(GLESBase* renderer) { return CreateNoneFilter(renderer); }
IFilter* CreateChildhoodFilter(GLESBase* renderer) { return CreateNoneFilter(renderer); }
IFilter* CreateDaintilyFilter(GLESBase* renderer) { return CreateNoneFilter(renderer); }
IFilter* CreateSierraFilter(GLESBase* renderer) { return CreateNoneFilter(renderer); }
IFilter* CreateAmaroFilter(GLESBase* renderer) { return CreateNoneFilter(renderer); }
IFilter* CreateToasterFilter(GLESBase* renderer) { return CreateNoneFilter(renderer); }
IFilter* CreateEarlybirdFilter(GLESBase* renderer) { return CreateNoneFilter(renderer); }
IFilter* CreateBrannanFilter(GLESBase* renderer) { return CreateNoneFilter(renderer); }
IFilter* CreateNashvilleFilter(GLESBase* renderer) { return CreateNoneFilter(renderer); }
