/*
 * Arranges reduced pictures in a labelled grid and draws them into one opaque RGBA image.
 * BuildContactSheet asks PlanSheet for the geometry first, because the reduction factor, cell
 * positions and font size all come from that one layout, then fills the background and handles the
 * entries in order. A usable picture goes through PasteReduced, a null or empty one through
 * CrossOut, and DrawNumber then puts the id below. These three write through PutPixel, which does
 * the clipping for them.
 */
#include "ContactSheet.h"

#include <algorithm>

namespace {

// 5 x 7 digits.
const uint8_t kDigits[10][kGlyphHeight] = {
    {0x0E, 0x11, 0x13, 0x15, 0x19, 0x11, 0x0E},  // 0
    {0x04, 0x0C, 0x04, 0x04, 0x04, 0x04, 0x0E},  // 1
    {0x0E, 0x11, 0x01, 0x02, 0x04, 0x08, 0x1F},  // 2
    {0x1F, 0x02, 0x04, 0x02, 0x01, 0x11, 0x0E},  // 3
    {0x02, 0x06, 0x0A, 0x12, 0x1F, 0x02, 0x02},  // 4
    {0x1F, 0x10, 0x1E, 0x01, 0x01, 0x11, 0x0E},  // 5
    {0x06, 0x08, 0x10, 0x1E, 0x11, 0x11, 0x0E},  // 6
    {0x1F, 0x01, 0x02, 0x04, 0x08, 0x08, 0x08},  // 7
    {0x0E, 0x11, 0x11, 0x0E, 0x11, 0x11, 0x0E},  // 8
    {0x0E, 0x11, 0x11, 0x0F, 0x01, 0x02, 0x0C},  // 9
};

// Alpha is 255 in all three because PutPixel overwrites and does not blend.
const uint8_t kBackground[4] = {32, 32, 36, 255};
const uint8_t kLabelColour[4] = {236, 236, 236, 255};
const uint8_t kFailedColour[4] = {200, 40, 40, 255};

void PutPixel(RgbaImage* image, int x, int y, const uint8_t rgba[4]) {
    if (x < 0 || y < 0 || x >= image->width || y >= image->height) {
        return;
    }
    std::copy(rgba, rgba + 4, image->At(x, y));
}

// Mean of each factor x factor block (the last blocks may be partial).
void PasteReduced(RgbaImage* sheet, const RgbaImage& picture, int factor, int left, int top) {
    // Rounding up gives leftover pixels a block of their own: width 321 with factor 2 makes 161
    // columns, the last averaging a single source column. Each block therefore covers at least one
    // pixel, and count cannot be 0 in the divisions below. Adding count / 2 rounds to nearest:
    // four values summing to 10 give (10 + 2) / 4 = 3.
    const int outWidth = (picture.width + factor - 1) / factor;
    const int outHeight = (picture.height + factor - 1) / factor;
    for (int y = 0; y < outHeight; ++y) {
        for (int x = 0; x < outWidth; ++x) {
            int sum[4] = {0, 0, 0, 0};
            int count = 0;
            for (int sy = y * factor; sy < std::min(picture.height, (y + 1) * factor); ++sy) {
                for (int sx = x * factor; sx < std::min(picture.width, (x + 1) * factor); ++sx) {
                    const uint8_t* in = picture.At(sx, sy);
                    for (int c = 0; c < 4; ++c) {
                        sum[c] += in[c];
                    }
                    ++count;
                }
            }
            // The sheet is opaque: show the picture's colour as it is.
            const uint8_t rgba[4] = {static_cast<uint8_t>((sum[0] + count / 2) / count),
                                     static_cast<uint8_t>((sum[1] + count / 2) / count),
                                     static_cast<uint8_t>((sum[2] + count / 2) / count), 255};
            PutPixel(sheet, left + x, top + y, rgba);
        }
    }
}

// Width of a three-digit label.
int LabelWidth(int scale) { return 3 * (kGlyphWidth + 1) * scale - scale; }

// Steps along the longer side so that neither diagonal has holes: a 160 x 120 cell takes 160
// steps, with y running from 0 to 119. The second stroke mirrors y within the cell. max(1, steps -
// 1) avoids a division by zero in a 1 x 1 cell.
void CrossOut(RgbaImage* sheet, int left, int top, int width, int height) {
    const int steps = std::max(width, height);
    for (int i = 0; i < steps; ++i) {
        const int x = left + i * (width - 1) / std::max(1, steps - 1);
        const int y = top + i * (height - 1) / std::max(1, steps - 1);
        const int y2 = top + height - 1 - (y - top);
        for (int t = -1; t <= 1; ++t) {
            PutPixel(sheet, x + t, y, kFailedColour);
            PutPixel(sheet, x + t, y2, kFailedColour);
        }
    }
}

}  // namespace

const uint8_t* DigitGlyph(int digit) {
    if (digit < 0 || digit > 9) {
        return nullptr;
    }
    return kDigits[digit];
}

// Digits are split off lowest first and drawn from the end of the array, so 7 with minDigits 3 is
// stored as 7, 0, 0 and shown as 007. Three digits at scale 2 return 3 * 12 - 2 = 34, which must
// agree with LabelWidth for labels to be centred.
int DrawNumber(RgbaImage* image, int x, int y, int value, int minDigits, int scale, const uint8_t rgba[4]) {
    if (value < 0 || scale < 1) {
        return 0;
    }
    char digits[16];
    int count = 0;
    do {
        digits[count++] = static_cast<char>(value % 10);
        value /= 10;
    } while (value > 0 && count < 15);
    while (count < minDigits && count < 15) {
        digits[count++] = 0;
    }
    const int advance = (kGlyphWidth + 1) * scale;
    for (int i = 0; i < count; ++i) {
        const uint8_t* glyph = kDigits[static_cast<int>(digits[count - 1 - i])];
        const int left = x + i * advance;
        for (int row = 0; row < kGlyphHeight; ++row) {
            for (int column = 0; column < kGlyphWidth; ++column) {
                if ((glyph[row] >> (kGlyphWidth - 1 - column)) & 1) {
                    for (int dy = 0; dy < scale; ++dy) {
                        for (int dx = 0; dx < scale; ++dx) {
                            PutPixel(image, left + column * scale + dx, y + row * scale + dy, rgba);
                        }
                    }
                }
            }
        }
    }
    return count * advance - scale;
}

SheetLayout PlanSheet(int count, int width, int height, int maxCellSide) {
    SheetLayout layout;
    if (count < 1 || width < 1 || height < 1) {
        return layout;
    }
    maxCellSide = std::max(1, maxCellSide);
    // For 320 x 240 and a limit of 160 this is max(2, 2) = 2, hence 160 x 120 cells.
    const int factor = std::max((width + maxCellSide - 1) / maxCellSide, (height + maxCellSide - 1) / maxCellSide);
    layout.factor = factor;
    layout.cellWidth = (width + factor - 1) / factor;
    layout.cellHeight = (height + factor - 1) / factor;
    layout.columns = std::min(count, 12);
    layout.rows = (count + layout.columns - 1) / layout.columns;
    // Three digits must fit under the cell.
    layout.fontScale = layout.cellWidth >= 3 * (kGlyphWidth + 1) * 2 ? 2 : 1;
    // Of the 6 extra rows, 3 lie above the digits, where BuildContactSheet starts them, and 3
    // below.
    layout.labelHeight = kGlyphHeight * layout.fontScale + 6;
    layout.pitch = std::max(layout.cellWidth, LabelWidth(layout.fontScale));
    layout.gap = 6;
    return layout;
}

RgbaImage BuildContactSheet(const std::vector<SheetEntry>& entries, int width, int height, int maxCellSide) {
    const SheetLayout layout = PlanSheet(static_cast<int>(entries.size()), width, height, maxCellSide);
    // Zero columns is how PlanSheet reports that there is nothing to lay out; CellX and CellY
    // would divide by it.
    if (layout.columns == 0) {
        return RgbaImage();
    }
    RgbaImage sheet(layout.SheetWidth(), layout.SheetHeight());
    for (int y = 0; y < sheet.height; ++y) {
        for (int x = 0; x < sheet.width; ++x) {
            std::copy(kBackground, kBackground + 4, sheet.At(x, y));
        }
    }
    for (size_t i = 0; i < entries.size(); ++i) {
        const int index = static_cast<int>(i);
        const int left = layout.CellX(index);
        const int top = layout.CellY(index);
        const RgbaImage* picture = entries[i].picture;
        if (picture != nullptr && !picture->Empty()) {
            // Centring matters when the label is the wider part: a 10 pixel cell with its 17 pixel
            // label starts 3 pixels in. PasteReduced takes the size from the picture itself, so
            // the picture must be width x height to fit its cell.
            PasteReduced(&sheet, *picture, layout.factor, left + (layout.pitch - layout.cellWidth) / 2, top);
        } else {
            CrossOut(&sheet, left + (layout.pitch - layout.cellWidth) / 2, top, layout.cellWidth, layout.cellHeight);
        }
        const int labelX = left + (layout.pitch - LabelWidth(layout.fontScale)) / 2;
        const int labelY = top + layout.cellHeight + 3;
        DrawNumber(&sheet, labelX, labelY, entries[i].id, 3, layout.fontScale,
                   picture != nullptr && !picture->Empty() ? kLabelColour : kFailedColour);
    }
    return sheet;
}
