/*
 * Turns a filter id into a filter object bound to a renderer. An entry's position in the table is
 * its id, and the numbers beside the entries are only labels, so inserting or removing one in the
 * middle would shift every later id. Several ids share a creator, and the ids without a filter of
 * their own, such as 38 to 49, use CreateNoneFilter. FilterEngine::CreateRenderHandler calls in
 * here, then initialises the result and owns it.
 */
#include <cstdint>

#include "filter/FilterCreators.h"
#include "filter/IFilter.h"

namespace {

// Filter id -> factory function, for every id from 0 to 107.
const FilterCreator kFilterTable[108] = {
    CreateNoneFilter,  // 0
    CreateSketchColorFilter,  // 1
    CreatePurpleFilter,  // 2
    CreateMovieFilter,  // 3
    CreateJapanStyleFilter,  // 4
    CreateSketchGrayFilter,  // 5
    CreateGrayFilter,  // 6
    CreateFairSkinnedFilter,  // 7
    CreateQuietlyElegantFilter,  // 8
    CreateRetroFilter,  // 9
    CreateAestheticismFilter,  // 10
    CreateElegantBlackFilter,  // 11
    CreatePinkFilter,  // 12
    CreateLomoFilter,  // 13
    CreateFleetingTimeFilter,  // 14
    CreateFilmFilter,  // 15
    CreateTimeFilter,  // 16
    CreateBluesFilter,  // 17
    CreateMilkshakeFilter,  // 18
    CreateLOFIFilter,  // 19
    CreateToasterFilter,  // 20
    CreateDaintilyFilter,  // 21
    CreateSierraFilter,  // 22
    CreateAmaroFilter,  // 23
    CreateXproIIFilter,  // 24
    CreateValenciaFilter,  // 25
    CreateEarlybirdFilter,  // 26
    CreateBrannanFilter,  // 27
    CreateNashvilleFilter,  // 28
    CreateWaldenFilter,  // 29
    CreateChildhoodFilter,  // 30
    CreateBWFilmFilter,  // 31
    CreateSkinBlurFilter,  // 32
    CreateFaceBeaultyFilter,  // 33
    CreateHBFilmFilter,  // 34
    CreateC1FilmFilter,  // 35
    CreateModernFilter,  // 36
    CreateFaceBeaultyLevelFilter,  // 37
    CreateNoneFilter,  // 38
    CreateNoneFilter,  // 39
    CreateNoneFilter,  // 40
    CreateNoneFilter,  // 41
    CreateNoneFilter,  // 42
    CreateNoneFilter,  // 43
    CreateNoneFilter,  // 44
    CreateNoneFilter,  // 45
    CreateNoneFilter,  // 46
    CreateNoneFilter,  // 47
    CreateNoneFilter,  // 48
    CreateNoneFilter,  // 49
    CreateSkinBlurFilter,  // 50
    CreateSweetFilter,  // 51
    CreateWillowFilter,  // 52
    CreateDarkPinkFilter,  // 53
    CreateFaceBeaultyFilter,  // 54
    CreateRosyFilter,  // 55
    CreatePortraitFilter,  // 56
    CreateFairSkinnedFilter,  // 57
    CreateNoneFilter,  // 58
    CreateNoneFilter,  // 59
    CreateSimidaFilter,  // 60
    CreateSummerFilter,  // 61
    CreateCoolnessFilter,  // 62
    CreateLightlyElegantFilter,  // 63
    CreateQuietlyElegantFilter,  // 64
    CreateEarlyCoolFilter,  // 65
    CreateFreshnessFilter,  // 66
    CreateQuietFilter,  // 67
    CreateNoneFilter,  // 68
    CreateNoneFilter,  // 69
    CreateC1FilmFilter,  // 70
    CreateHBFilmFilter,  // 71
    CreateM5Filter,  // 72
    CreatePassionFilter,  // 73
    CreateFilmFilter,  // 74
    CreateFilmicFilter,  // 75
    CreateBWFilmFilter,  // 76
    CreateWarmingFilter,  // 77
    CreateNoneFilter,  // 78
    CreateNoneFilter,  // 79
    CreateLomoFilter,  // 80
    CreateRetro2Filter,  // 81
    CreateSketchGrayFilter,  // 82
    CreateBluesFilter,  // 83
    CreateLeicaFilter,  // 84
    CreateWaldenFilter,  // 85
    CreateBritishnessFilter,  // 86
    CreateLoftBWFilter,  // 87
    CreateNoneFilter,  // 88
    CreateNoneFilter,  // 89
    CreateDaintilyFilter,  // 90
    CreateToasterFilter,  // 91
    CreateMellowFilter,  // 92
    CreateDeliciousFilter,  // 93
    CreateFreshSweetFilter,  // 94
    CreateAmaroFilter,  // 95
    CreateThroughFreshFilter,  // 96
    CreateFragrantFilter,  // 97
    CreateNoneFilter,  // 98
    CreateNoneFilter,  // 99
    CreateGrapefruitFilter,  // 100
    CreateYummyFilter,  // 101
    CreateMintFilter,  // 102
    CreateChampagneFilter,  // 103
    CreateMistFilter,  // 104
    CreateL1970Filter,  // 105
    CreateMacaronsFilter,  // 106
    CreateSilentoFilter,  // 107
};

}  // namespace

// Ids outside the table get the None filter instead of an error, so a bad id alone does not make
// the engine report a failed creation. The renderer is passed on unchanged to the chosen creator;
// exceptions are left to the caller, which catches them and treats them like a null filter.
IFilter* CreateFilter(int filterId, GLESBase* renderer) {
    // The unsigned cast lets one comparison cover both ends: -1 becomes 4294967295 and is rejected
    // just like 108, while 107 still reaches the last entry. The bound has to change together with
    // the table's size.
    if (static_cast<uint32_t>(filterId) > 107u) {
        return CreateNoneFilter(renderer);
    }
    // The index is within 0 to 107 here. Id 57, for example, calls CreateFairSkinnedFilter, the
    // same creator as id 7.
    return kFilterTable[filterId](renderer);
}
