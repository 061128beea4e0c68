/*
 * Turns one picture into one camera frame and sends that same frame through the photo library once
 * per requested filter id, saving a PNG for each id that renders and then a sheet of them all.
 * ThumbsMain parses the command line and hands over to RunThumbs, which calls the library in a
 * fixed order: CreateInstance, Init, Update, ProcessImage per id, Free, DestroyInstance. The
 * pictures stay in memory until the sheet is built from them. An id the library refuses is noted
 * and passed over, while a file that cannot be written ends the run.
 */
#include "Thumbs.h"

#include <cstring>
#include <string>
#include <vector>

#include "ContactSheet.h"
#include "Frame.h"
#include "IPhoto.h"
#include "Picture.h"
#include "PngWrite.h"

namespace {

const char* LayoutName(FrameLayout layout) {
    switch (layout) {
        case FrameLayout::kPlanar: return "planar 4:2:0";
        case FrameLayout::kRgba: return "RGBA";
        // Leaves the switch for the return below, which also serves a value outside the
        // enumerators.
        case FrameLayout::kSemiPlanar: break;
    }
    return "semi-planar 4:2:0";
}

// Pads the id to three digits so that names sort by id: 7 gives filter_007.png. An id asked for
// twice gives the same name, so its later picture replaces the earlier one.
std::string FilterFileName(const std::string& folder, int id) {
    char name[32];
    std::snprintf(name, sizeof(name), "filter_%03d.png", id);
    return folder + "/" + name;
}

// Slot 1 is configured too (the library always sets up two slots) but kept
// small, and its stride never equals a frame of slot 0 unless slot 0 has the
// same size, in which case slot 0 is chosen first anyway.
constexpr int kSecondSlotSide = 32;

}  // namespace

int RunThumbs(const ThumbsOptions& options, std::FILE* out, std::FILE* err) {
    RgbaImage picture;
    if (options.input.empty()) {
        picture = DrawTestPicture(options.width, options.height);
    } else {
        RgbaImage loaded;
        std::string error;
        if (!LoadPicture(options.input, &loaded, &error)) {
            std::fprintf(err, "olpo-thumbs: %s\n", error.c_str());
            return kExitFiles;
        }
        picture = ScalePicture(loaded, options.width, options.height);
    }
    // Done before the library is touched, so an unusable folder costs no rendering and leaves no
    // instance to release.
    if (!MakeDirectories(options.outDir)) {
        std::fprintf(err, "olpo-thumbs: cannot create the output folder \"%s\"\n", options.outDir.c_str());
        return kExitFiles;
    }

    CameraFrame frame = MakeCameraFrame(picture, options.layout);

    IPhoto* photo = nullptr;
    CreateInstance(&photo);
    if (photo == nullptr) {
        std::fprintf(err, "olpo-thumbs: CreateInstance gave no photo instance\n");
        return kExitLibrary;
    }

    // Index 0 describes the real frame and index 1 the small second slot. Output sizes equal the
    // input sizes, which is what the output buffer in the loop relies on.
    int width[2] = {frame.width, kSecondSlotSide};
    int height[2] = {frame.height, kSecondSlotSide};
    int stride[2] = {frame.stride, kSecondSlotSide};
    int scanline[2] = {frame.scanline, kSecondSlotSide};
    int outWidth[2] = {frame.width, kSecondSlotSide};
    int outHeight[2] = {frame.height, kSecondSlotSide};
    int result = photo->Init(nullptr, width, height, stride, scanline, outWidth, outHeight, nullptr, nullptr,
                             frame.FormatSelector());
    if (result != 0) {
        std::fprintf(err, "olpo-thumbs: IPhoto::Init failed (code %d) for %dx%d %s frames\n", result,
                     frame.width, frame.height, LayoutName(frame.layout));
        // Even after a failed Init the instance goes through Free and then DestroyInstance, the
        // same order as on the normal path.
        photo->Free();
        DestroyInstance(photo);
        return kExitLibrary;
    }
    // Right after Init every slot has id 0 and no filter, so a frame with id 0
    // would render nothing: select the first id explicitly.  Later ids are
    // switched by ProcessImage itself.
    int filterIds[2] = {options.ids.front(), 0};
    // Reads the first element of options.ids, so the list must not be empty here.
    result = photo->Update(0, filterIds, width, height, stride, scanline, outWidth, outHeight);
    if (result != 0) {
        std::fprintf(err, "olpo-thumbs: IPhoto::Update failed (code %d) selecting filter id %d\n", result,
                     filterIds[0]);
        photo->Free();
        DestroyInstance(photo);
        return kExitLibrary;
    }

    // One element per requested id, in the same order. An id that fails leaves its element
    // default-constructed, so Empty() is true for it.
    std::vector<RgbaImage> rendered(options.ids.size());
    std::vector<int> failedIds;
    int exitCode = kExitOk;
    for (size_t i = 0; i < options.ids.size(); ++i) {
        const int id = options.ids[i];
        RgbaImage output(frame.width, frame.height);
        FrameInfo info;
        // Fields not set below reach the library as zero.
        std::memset(&info, 0, sizeof(info));
        info.nStride = frame.stride;
        info.nScanline = frame.scanline;
        info.bMirror = options.mirror ? 1 : 0;
        result = photo->ProcessImage(id, frame.Planes(), output.pixels.data(), &info);
        if (result != 0) {
            std::fprintf(err, "olpo-thumbs: filter id %d: IPhoto::ProcessImage failed (code %d)\n", id, result);
            failedIds.push_back(id);
            exitCode = kExitLibrary;
            // The remaining ids still run, and the exit code stays kExitLibrary unless a later
            // write failure replaces it.
            continue;
        }
        const std::string path = FilterFileName(options.outDir, id);
        if (!SavePicture(path, output)) {
            std::fprintf(err, "olpo-thumbs: cannot write \"%s\"\n", path.c_str());
            exitCode = kExitFiles;
            // A break instead of a return, so that the instance is still released below the loop.
            break;
        }
        rendered[i] = std::move(output);
    }
    photo->Free();
    DestroyInstance(photo);
    if (exitCode == kExitFiles) {
        return exitCode;
    }

    std::vector<SheetEntry> entries(options.ids.size());
    for (size_t i = 0; i < options.ids.size(); ++i) {
        entries[i].id = options.ids[i];
        // Points into rendered, which must not be resized or destroyed before the sheet is built.
        entries[i].picture = &rendered[i];
    }
    const RgbaImage sheet = BuildContactSheet(entries, frame.width, frame.height);
    const std::string sheetPath = options.outDir + "/contact_sheet.png";
    if (!SavePicture(sheetPath, sheet)) {
        std::fprintf(err, "olpo-thumbs: cannot write \"%s\"\n", sheetPath.c_str());
        return kExitFiles;
    }
    std::fprintf(out, "olpo-thumbs: %d of %d filter ids rendered from %s (%dx%d %s frames%s) into %s/, contact sheet %s\n",
                 static_cast<int>(options.ids.size() - failedIds.size()), static_cast<int>(options.ids.size()),
                 options.input.empty() ? "the built-in test picture" : options.input.c_str(), frame.width,
                 frame.height, LayoutName(frame.layout), options.mirror ? ", mirrored" : "", options.outDir.c_str(),
                 sheetPath.c_str());
    if (!failedIds.empty()) {
        std::fprintf(err, "olpo-thumbs: %d filter id(s) failed and are crossed out on the contact sheet\n",
                     static_cast<int>(failedIds.size()));
    }
    // With four ids of which one failed, the summary says "3 of 4", the sheet is written, and the
    // code returned is 3.
    return exitCode;
}

int ThumbsMain(int argc, const char* const* argv, std::FILE* out, std::FILE* err) {
    ThumbsOptions options;
    std::string error;
    if (!ParseOptions(argc, argv, &options, &error)) {
        std::fprintf(err, "olpo-thumbs: %s\n(olpo-thumbs --help shows the usage)\n", error.c_str());
        return kExitUsage;
    }
    if (options.help) {
        std::fputs(UsageText(), out);
        return kExitOk;
    }
    return RunThumbs(options, out, err);
}
