// Command-line options of olpo-thumbs.
#ifndef OLPO_THUMBS_OPTIONS_H
#define OLPO_THUMBS_OPTIONS_H

#include <string>
#include <vector>

enum class FrameLayout {
    kSemiPlanar,  // luma plane + interleaved U, V plane (format selector 3)
    kPlanar,      // luma, V and U planes (format selector 2)
    kRgba,        // RGBA picture (format selector 1)
};

struct ThumbsOptions {
    std::string input;         // PNG or JPEG file; empty: the built-in test picture
    std::string outDir = "out";
    int width = 320;
    int height = 240;
    FrameLayout layout = FrameLayout::kSemiPlanar;
    bool mirror = false;
    std::vector<int> ids;      // filter ids in the order asked for
    bool help = false;
};

// The highest filter id the library knows.
constexpr int kMaxFilterId = 107;

// Parses "1,5,19-30" into {1, 5, 19, 20, ..., 30}.  Every id must lie in
// 0..kMaxFilterId and every range must run upwards.  On failure returns false
// and describes the fault in *error.
bool ParseIdList(const std::string& text, std::vector<int>* ids, std::string* error);

// Parses "WxH" (both positive, at most 8192).
bool ParseSize(const std::string& text, int* width, int* height, std::string* error);

// Parses the whole command line (argv[0] is skipped).  Fills in the default
// id list (0 to kMaxFilterId) when --ids is not given and checks that the size
// suits the chosen frame layout.
bool ParseOptions(int argc, const char* const* argv, ThumbsOptions* options, std::string* error);

const char* UsageText();

#endif  // OLPO_THUMBS_OPTIONS_H
