/*
 * Provides the parts from which lookup looks and grey-curve looks are modelled. One function sends
 * every pixel through a square lookup picture and mixes the result back by intensity; the others
 * build 256-entry tone tables, from control points or from a list of steps that do not rise.
 */
#include "LutVariantModels.h"

#include <cmath>
#include <set>

#include "LutLayout.h"
#include "filter/ToneCurve.h"
#include "StageModels.h"

Picture LutVariantLookup(const Picture& src, const Picture& lookup, float intensity) {
    if (lookup.width != looks::kLutImageSize || lookup.height != looks::kLutImageSize) {
        return Picture();
    }
    Picture out(src.width, src.height);
    for (int y = 0; y < src.height; ++y) {
        for (int x = 0; x < src.width; ++x) {
            const uint8_t* s = src.At(x, y);
            float looked[3];
            // The row stride is given in bytes, four per pixel with no padding. The looked-up
            // colour comes back on the 0..255 scale, hence the division before mixing.
            looks::ApplyLookupImage(lookup.rgba.data(), lookup.width, lookup.height, lookup.width * 4, s, looked);
            uint8_t* o = out.At(x, y);
            for (int c = 0; c < 3; ++c) {
                const float base = static_cast<float>(s[c]) / 255.0f;
                const float mixed = base + (looked[c] / 255.0f - base) * intensity;
                o[c] = ToByte(mixed);
            }
            o[3] = 255;
        }
    }
    return out;
}

LutVariantCurves LutVariantToneCurves() {
    static const uint8_t kMaster[] = {0,   64,  17,  72,  23,  75,  42,  86,  53,  92,  65,  100, 76,  111, 98, 131,
                                      112, 145, 132, 163, 152, 183, 171, 200, 197, 218, 214, 229, 241, 247};
    static const uint8_t kChannel[] = {22, 22, 45, 45, 84, 84, 104, 104, 120, 120, 168, 168, 216, 216};
    LutVariantCurves curves;
    // The count is in points, not bytes: 15 points are 30 numbers, and the 7 below are 14.
    BuildToneCurve(15, kMaster, curves.master.data());
    BuildToneCurve(7, kChannel, curves.channel.data());
    for (int i = 0; i < 256; ++i) {
        curves.composed[static_cast<size_t>(i)] = curves.channel[curves.master[static_cast<size_t>(i)]];
    }
    return curves;
}

std::array<uint8_t, 256> LutVariantPassionTable() {
    // Holds the steps i at which entry i + 1 repeats entry i. There are 48 of them among 255
    // steps, so the table climbs 207 levels from 48 and ends at exactly 255.
    static const std::set<int> kFlat = {0,  1,  2,  3,  4,  5,  6,  7,  9,   10,  11,  12,  13,  14,  16,  17,
                                        18, 20, 21, 23, 25, 26, 28, 30, 32,  34,  37,  39,  42,  45,  48,  51,
                                        55, 59, 63, 69, 75, 81, 90, 99, 111, 126, 146, 174, 215, 252, 253, 254};
    std::array<uint8_t, 256> table{};
    table[0] = 48;
    for (int i = 0; i < 255; ++i) {
        // Steps 0 to 7 are flat, so entries 0 to 8 stay at 48; step 8 rises and entry 9 is 49.
        table[static_cast<size_t>(i + 1)] =
            static_cast<uint8_t>(table[static_cast<size_t>(i)] + (kFlat.count(i) != 0 ? 0 : 1));
    }
    return table;
}
