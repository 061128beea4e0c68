// The work of olpo-thumbs: one camera frame through each filter id asked for,
// through the library's exported interface only, as a camera application
// drives it.
#ifndef OLPO_THUMBS_THUMBS_H
#define OLPO_THUMBS_THUMBS_H

#include <cstdio>

#include "Options.h"

enum ThumbsExit {
    kExitOk = 0,
    kExitUsage = 1,
    kExitFiles = 2,    // unreadable picture, unwritable output
    kExitLibrary = 3,  // the library reported a failure
};

// Runs the options: reads or draws the picture, renders every id, writes
// OUT/filter_NNN.png and OUT/contact_sheet.png.  Progress goes to out, errors
// to err.  Returns a ThumbsExit code.
int RunThumbs(const ThumbsOptions& options, std::FILE* out, std::FILE* err);

// Parses the command line and runs it (the whole program).
int ThumbsMain(int argc, const char* const* argv, std::FILE* out, std::FILE* err);

#endif  // OLPO_THUMBS_THUMBS_H
