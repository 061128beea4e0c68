// The contact sheet: every rendered picture reduced to a cell of a grid, each
// cell labelled with its filter id in a tiny built-in bitmap font.
#ifndef OLPO_THUMBS_CONTACT_SHEET_H
#define OLPO_THUMBS_CONTACT_SHEET_H

#include <cstdint>
#include <vector>

#include "Picture.h"

// Digit glyphs of the font: kGlyphHeight rows of kGlyphWidth pixels, bit 4 of
// each row byte is the leftmost pixel.
constexpr int kGlyphWidth = 5;
constexpr int kGlyphHeight = 7;
const uint8_t* DigitGlyph(int digit);

// Draws value with at least minDigits digits (zero padded) with its top-left
// corner at (x, y), each font pixel a scale x scale square; parts outside the
// image are clipped.  Returns the width drawn.
int DrawNumber(RgbaImage* image, int x, int y, int value, int minDigits, int scale, const uint8_t rgba[4]);

struct SheetEntry {
    int id = 0;
    const RgbaImage* picture = nullptr;  // null or empty: the filter failed, the cell is crossed out
};

struct SheetLayout {
    int columns = 0;
    int rows = 0;
    int factor = 0;      // pictures are reduced by this whole factor ...
    int cellWidth = 0;   // ... to this size
    int cellHeight = 0;
    int pitch = 0;       // column spacing: the cell or its label, whichever is wider
    int labelHeight = 0;
    int gap = 0;
    int fontScale = 0;
    // Top-left corner of cell i's picture; its label sits right below it.
    int CellX(int i) const { return gap + (i % columns) * (pitch + gap); }
    int CellY(int i) const { return gap + (i / columns) * (cellHeight + labelHeight + gap); }
    int SheetWidth() const { return gap + columns * (pitch + gap); }
    int SheetHeight() const { return gap + rows * (cellHeight + labelHeight + gap); }
};

// Grid for count pictures of width x height: at most 12 columns, pictures
// reduced by a whole factor until neither side exceeds maxCellSide.
SheetLayout PlanSheet(int count, int width, int height, int maxCellSide = 160);

// Builds the sheet for pictures of width x height in the given order.
RgbaImage BuildContactSheet(const std::vector<SheetEntry>& entries, int width, int height,
                            int maxCellSide = 160);

#endif  // OLPO_THUMBS_CONTACT_SHEET_H
