// The built-in tables of the film and print looks (AestheticismFilter,
// FilmFilter, BWFilmFilter, TimeFilter, BluesFilter): their tone-curve
// control points, the two grey ramps of the film looks and the per-channel
// tables of the print looks.  Every table holds 256 bytes.
#ifndef OLPO_FILTERS_EFFECT_FILM_TABLES_H
#define OLPO_FILTERS_EFFECT_FILM_TABLES_H

#include <cstdint>

#include "filter/ToneCurve.h"

namespace filmfx {

// AestheticismFilter: master, red and blue curves (green is the diagonal).
extern const ToneCurvePoints kAestheticismMaster;
extern const ToneCurvePoints kAestheticismRed;
extern const ToneCurvePoints kAestheticismBlue;

// FilmFilter and BWFilmFilter: master, red and blue curves (green is the
// diagonal).
extern const ToneCurvePoints kFilmMaster;
extern const ToneCurvePoints kFilmRed;
extern const ToneCurvePoints kFilmBlue;

// The grey ramp of FilmFilter: 38 up to index 5, then rising by 0 or 1 per
// index to 255 at index 253.
const uint8_t* FilmRamp();
// The grey ramp of BWFilmFilter: 81 up to index 11, then rising by 0 or 1
// per index to 255 at index 245.
const uint8_t* BWFilmRamp();

// TimeFilter's tables, channel 0 red, 1 green, 2 blue, indexed by a table
// position; each non-decreasing.
const uint8_t* TimeTable(int channel);
// The table position TimeFilter reads for input level i: i x 1.135 in single
// precision, truncated, at most 255.
int TimePosition(int level);

// BluesFilter's tables, channel 0 red, 1 green, 2 blue, indexed by the input
// level; each non-decreasing.
const uint8_t* BluesTable(int channel);

}  // namespace filmfx

#endif  // OLPO_FILTERS_EFFECT_FILM_TABLES_H
