// The built-in curve tables of the map-look filters.
//
// Every table is 256 entries wide, four int32 per entry in the order A, R, G,
// B (the layout PackARGBInts reads), alpha 255 throughout.
//   - A table of one row holds three curves at once: entry i is
//     (255, R[i], G[i], B[i]).
//   - A table of three rows holds one curve per row: row 0 varies only in R,
//     row 1 only in G, row 2 only in B; in each row the two other channels
//     hold the first value of their own curve.
// The curves are drawn through fixed control values (mostly at the indices
// 0, 32, 64, ..., 224, 255) by monotone cubic (PCHIP) interpolation, so each
// curve is smooth, passes through its control values exactly and rises or
// stays flat wherever they do.
#ifndef OLPO_FILTERS_MAPLOOK_MAP_TABLES_H
#define OLPO_FILTERS_MAPLOOK_MAP_TABLES_H

#include <cstdint>
#include <vector>

namespace maplook {

struct CurveKnot {
    int x;  // index 0..255, increasing along a curve
    int y;  // value 0..255
};

// The nine indices most control values sit at.
extern const int kCurveKnotIndices[9];

// Knots at kCurveKnotIndices with the nine given values.
std::vector<CurveKnot> KnotsAtNine(const int (&values)[9]);

// Monotone cubic interpolation through the knots (at least two, x
// increasing), rounded to the nearest integer and clamped to 0..255.  Indices
// before the first knot take its value, indices after the last knot the last
// value.
void InterpolateCurve(const std::vector<CurveKnot>& knots, uint8_t curve[256]);

// Table builders from three curves (256 values each).
std::vector<int32_t> OneRowTable(const uint8_t* red, const uint8_t* green, const uint8_t* blue);
std::vector<int32_t> ThreeRowTable(const uint8_t* red, const uint8_t* green, const uint8_t* blue);

// The tables of each class, built once on first use.  The pointer stays valid
// for the life of the process.
const int32_t* LOFITable();                 // 3 rows
const int32_t* XproIITable();               // 1 row
const int32_t* ValenciaTable();             // 3 rows
const int32_t* WaldenTable();               // 3 rows
const int32_t* ChildhoodTable();            // 1 row
const int32_t* DaintilyTable();             // 3 rows
const int32_t* AmaroTable();                // 3 rows
const int32_t* NashvilleTable();            // 3 rows
const int32_t* ToasterTable(int which);     // which 0: map 2, 1: map 4; 1 row each
const int32_t* EarlybirdTable(int which);   // which 0..3: maps 0, 1, 3, 4; 1 row each
const int32_t* BrannanTable(int which);     // which 0..4: maps 0..4; 1 row each

// Chained curves composed into one table, so a look reads one table where it
// would read several in a row (one-row tables, built once on first use):
//   - EarlybirdChain(0): EarlybirdTable(0) then EarlybirdTable(1);
//     EarlybirdChain(1): EarlybirdTable(2) then EarlybirdTable(3).
//   - BrannanChain(): v -> 0.6 v + 0.4 BrannanTable(1)(v), then
//     BrannanTable(2), then BrannanTable(3).
// Entry i is the chain at level i, each table read linearly between its
// entries (as the GL reads it) and the result rounded.
const int32_t* EarlybirdChain(int which);
const int32_t* BrannanChain();

// Runs every pixel of an RGBA picture (4 bytes per pixel, rows of `stride`
// bytes) through a one-row table: R through its R curve, G through G, B
// through B; alpha stays.
void ApplyCurves(const int32_t* table, uint8_t* pixels, int width, int height, int stride);

// The faded warm curve of SierraFilter (1 row).  PortraitFilter binds the same
// table as its curve image: its entries at every 16th index are fixed, each
// channel rises from (10, 12, 27) to (248, 233, 220), blue lies above red up
// to index 106, the two are equal from 107 to 110 and red lies above blue
// from 111 on.
const int32_t* SierraTable();

}  // namespace maplook

#endif  // OLPO_FILTERS_MAPLOOK_MAP_TABLES_H
