// The built-in colour tables of the grading filters: one row of 256 entries,
// four int32 per entry in the order A, R, G, B (the layout PackARGBInts
// reads).  Each channel is drawn through fixed control values by monotone
// cubic interpolation, so it passes through them exactly, rises smoothly
// between them and stays flat where they are flat.
#ifndef OLPO_FILTERS_EFFECT_GRADE_TABLES_H
#define OLPO_FILTERS_EFFECT_GRADE_TABLES_H

#include <cstdint>

namespace grade {

// PurpleFilter's duotone: deep violet (42, 7, 69) in the shadows to a pale
// pink (255, 224, 224) in the highlights.  Alpha 0 throughout (the gradient
// pass does not read it).  Red reaches 255 at index 254, green and blue reach
// 224 at index 253; no channel moves by more than 2 from one entry to the
// next.
const int32_t* PurpleTable();

// PinkFilter's gradient: a rose pink (210, 80, 140) in the shadows to a warm
// cream (239, 241, 216) in the highlights.  Alpha 255 throughout.
const int32_t* PinkTable();

}  // namespace grade

#endif  // OLPO_FILTERS_EFFECT_GRADE_TABLES_H
