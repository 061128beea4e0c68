/*
 * Turns the command line into a ThumbsOptions, or into an error text and false. ParseOptions walks
 * the arguments once, passing values to ParseIdList and ParseSize, which both rely on ReadNumber
 * for strict decimal input. Checks that depend on several options wait until the loop is done, so
 * the order of the options does not matter to them. On failure the options may be partly filled
 * and should not be used.
 */
#include "Options.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace {

// Reads a whole non-negative decimal number; false for anything else
// (signs, blanks, trailing characters, overflow).
bool ReadNumber(const std::string& text, long limit, long* value) {
    // At most nine digits means 999999999 at the highest, which fits even a 32-bit long. Leading
    // zeros count towards the nine, and base 10 reads 007 as 7, not as octal. On failure *value is
    // left alone.
    if (text.empty() || text.size() > 9) {
        return false;
    }
    for (char c : text) {
        if (c < '0' || c > '9') {
            return false;
        }
    }
    errno = 0;
    long number = std::strtol(text.c_str(), nullptr, 10);
    if (errno != 0 || number > limit) {
        return false;
    }
    *value = number;
    return true;
}

}  // namespace

bool ParseIdList(const std::string& text, std::vector<int>* ids, std::string* error) {
    ids->clear();
    if (text.empty()) {
        *error = "--ids needs at least one filter id";
        return false;
    }
    size_t start = 0;
    // The condition is <= so that a trailing comma is caught: after "1," start equals the size,
    // one more empty item is read, and ReadNumber rejects it. Without a trailing comma, start ends
    // up one past the size and the loop stops.
    while (start <= text.size()) {
        size_t comma = text.find(',', start);
        if (comma == std::string::npos) {
            comma = text.size();
        }
        const std::string item = text.substr(start, comma - start);
        const size_t dash = item.find('-');
        long first = 0;
        long last = 0;
        bool ok;
        if (dash == std::string::npos) {
            ok = ReadNumber(item, kMaxFilterId, &first);
            last = first;
        } else {
            // Splitting at the first dash also rejects odd forms: "-5" has an empty first half,
            // and "1-2-3" leaves "2-3", which is not all digits.
            ok = ReadNumber(item.substr(0, dash), kMaxFilterId, &first) &&
                 ReadNumber(item.substr(dash + 1), kMaxFilterId, &last) && first <= last;
        }
        if (!ok) {
            *error = "bad filter id or range \"" + item + "\" in --ids (ids are 0 to " +
                     std::to_string(kMaxFilterId) + ", ranges run upwards, e.g. 1,5,19-30)";
            ids->clear();
            return false;
        }
        // Order and duplicates are kept, so "3,1,3" yields three entries.
        for (long id = first; id <= last; ++id) {
            ids->push_back(static_cast<int>(id));
        }
        start = comma + 1;
    }
    return true;
}

bool ParseSize(const std::string& text, int* width, int* height, std::string* error) {
    // The text is split at the first x or X, so "320x240x2" fails because "240x2" is not a number.
    // The outputs are written only when both numbers are valid.
    const size_t x = text.find_first_of("xX");
    long w = 0;
    long h = 0;
    if (x == std::string::npos || !ReadNumber(text.substr(0, x), 8192, &w) ||
        !ReadNumber(text.substr(x + 1), 8192, &h) || w < 1 || h < 1) {
        *error = "bad --size \"" + text + "\" (expected WxH, e.g. 320x240, each 1 to 8192)";
        return false;
    }
    *width = static_cast<int>(w);
    *height = static_cast<int>(h);
    return true;
}

bool ParseOptions(int argc, const char* const* argv, ThumbsOptions* options, std::string* error) {
    *options = ThumbsOptions();
    bool haveIds = false;
    bool planar = false;
    bool rgba = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Options with a value take it as the next argument or after '='.
        auto value = [&](const char* name, std::string* out) -> bool {
            // Since i is captured by reference, taking the next argument also makes the loop skip
            // it. That argument is taken as it stands, even with a leading dash: "--out --planar"
            // names a folder called --planar.
            const size_t length = std::strlen(name);
            if (arg == name) {
                if (i + 1 >= argc) {
                    *error = std::string(name) + " needs a value";
                    return false;
                }
                *out = argv[++i];
                return true;
            }
            if (arg.compare(0, length, name) == 0 && arg.size() > length && arg[length] == '=') {
                *out = arg.substr(length + 1);
                return true;
            }
            return false;
        };
        std::string text;
        if (arg == "-h" || arg == "--help") {
            // Returns at once, so later arguments are not looked at and the default ids and the
            // size check are skipped. Callers need to test help before using the rest.
            options->help = true;
            return true;
        } else if (arg == "--planar") {
            planar = true;
        } else if (arg == "--rgba") {
            rgba = true;
        } else if (arg == "--mirror") {
            // The name tests below demand the exact name or an '=' right after it, so "--idsx"
            // falls through to the unknown option error. This also means that value fails only for
            // a missing argument, where it has set the error itself.
            options->mirror = true;
        } else if (arg.compare(0, 5, "--ids") == 0 && (arg.size() == 5 || arg[5] == '=')) {
            if (!value("--ids", &text)) {
                return false;
            }
            if (!ParseIdList(text, &options->ids, error)) {
                return false;
            }
            haveIds = true;
        } else if (arg.compare(0, 5, "--out") == 0 && (arg.size() == 5 || arg[5] == '=')) {
            if (!value("--out", &text)) {
                return false;
            }
            if (text.empty()) {
                *error = "--out needs a folder name";
                return false;
            }
            options->outDir = text;
        } else if (arg.compare(0, 6, "--size") == 0 && (arg.size() == 6 || arg[6] == '=')) {
            if (!value("--size", &text)) {
                return false;
            }
            if (!ParseSize(text, &options->width, &options->height, error)) {
                return false;
            }
        } else if (!arg.empty() && arg[0] == '-') {
            *error = "unknown option \"" + arg + "\"";
            return false;
        } else if (!options->input.empty()) {
            *error = "only one picture can be given (have \"" + options->input + "\" and \"" + arg + "\")";
            return false;
        } else {
            // An empty argument lands here too and leaves input empty, which selects the built-in
            // picture.
            options->input = arg;
        }
    }
    if (planar && rgba) {
        *error = "--planar and --rgba exclude each other";
        return false;
    }
    options->layout = rgba ? FrameLayout::kRgba : planar ? FrameLayout::kPlanar : FrameLayout::kSemiPlanar;
    // A flag is used because the list is filled by ParseIdList, which clears it first: a repeated
    // --ids replaces the earlier one.
    if (!haveIds) {
        for (int id = 0; id <= kMaxFilterId; ++id) {
            options->ids.push_back(id);
        }
    }
    // 4:2:0 chroma covers 2 x 2 blocks of the picture.
    if (options->layout != FrameLayout::kRgba && (options->width % 2 != 0 || options->height % 2 != 0)) {
        *error = "4:2:0 frames need an even width and an even height (got " + std::to_string(options->width) +
                 "x" + std::to_string(options->height) + ")";
        return false;
    }
    return true;
}

// The defaults are spelled out in this text, so a change to kMaxFilterId or to the initial values
// in ThumbsOptions has to be made here as well.
const char* UsageText() {
    return "usage: olpo-thumbs [PICTURE] [options]\n"
           "\n"
           "Renders PICTURE (PNG or JPEG; without it a built-in test picture) through\n"
           "the camera filters of libolpoCameraFilterThumbnail and writes one PNG per\n"
           "filter id (DIR/filter_NNN.png) and a labelled contact sheet\n"
           "(DIR/contact_sheet.png).\n"
           "\n"
           "options:\n"
           "  --ids LIST    filter ids, e.g. 1,5,19-30 (default: 0-107)\n"
           "  --out DIR     output folder (default: out)\n"
           "  --size WxH    frame size the picture is scaled to (default: 320x240)\n"
           "  --planar      hand in planar 4:2:0 frames (Y, V, U planes)\n"
           "  --rgba        hand in RGBA frames (format selector 1)\n"
           "  --mirror      ask for left-right mirrored pictures\n"
           "  -h, --help    show this text\n"
           "\n"
           "The default frame layout is semi-planar 4:2:0 (Y plane + interleaved U, V).\n"
           "Exit codes: 0 done, 1 bad arguments, 2 unreadable picture or unwritable\n"
           "output, 3 the library reported a failure.\n";
}
