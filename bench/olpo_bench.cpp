// olpo_bench: frame time of IPhoto::ProcessImage with the pass-through filter,
// the time of a filter switch, and libyuv's conversion of the same frame as a
// baseline.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "Frame.h"
#include "IPhoto.h"
#include "Picture.h"

#if defined(OLPO_HAVE_LIBYUV)
#include <libyuv/convert_argb.h>
#endif

namespace {

struct Size {
    int width;
    int height;
};

const Size kSizes[] = {{1280, 720}, {320, 240}};

std::string SizeName(const Size& size) {
    return std::to_string(size.width) + "x" + std::to_string(size.height);
}

// The photo instance with slot 0 configured for frame (output of the same
// size) and a small second slot, as olpo-thumbs sets it up.
class Photo {
public:
    explicit Photo(const CameraFrame& frame) : m_frame(frame) {
        CreateInstance(&m_photo);
        if (m_photo == nullptr) {
            m_error = "CreateInstance gave no instance";
            return;
        }
        m_width[0] = m_outWidth[0] = frame.width;
        m_height[0] = m_outHeight[0] = frame.height;
        m_stride[0] = frame.stride;
        m_scanline[0] = frame.scanline;
        const int result = m_photo->Init(nullptr, m_width, m_height, m_stride, m_scanline, m_outWidth, m_outHeight,
                                         nullptr, nullptr, frame.FormatSelector());
        if (result != 0) {
            m_error = "IPhoto::Init failed with code " + std::to_string(result);
        }
    }
    ~Photo() {
        if (m_photo != nullptr) {
            m_photo->Free();
            DestroyInstance(m_photo);
        }
    }
    Photo(const Photo&) = delete;
    Photo& operator=(const Photo&) = delete;

    const std::string& Error() const { return m_error; }

    // Switches slot 0 to id (slot 1 keeps the pass-through filter).
    int Select(int id) {
        int ids[2] = {id, 0};
        return m_photo->Update(0, ids, m_width, m_height, m_stride, m_scanline, m_outWidth, m_outHeight);
    }

    int Process(int id, void* output) {
        FrameInfo info;
        std::memset(&info, 0, sizeof(info));
        info.nStride = m_frame.stride;
        info.nScanline = m_frame.scanline;
        return m_photo->ProcessImage(id, m_frame.Planes(), output, &info);
    }

private:
    CameraFrame m_frame;
    IPhoto* m_photo = nullptr;
    std::string m_error;
    int m_width[2] = {0, 32};
    int m_height[2] = {0, 32};
    int m_stride[2] = {0, 32};
    int m_scanline[2] = {0, 32};
    int m_outWidth[2] = {0, 32};
    int m_outHeight[2] = {0, 32};
};

CameraFrame TestFrame(const Size& size) {
    return MakeCameraFrame(DrawTestPicture(size.width, size.height), FrameLayout::kSemiPlanar);
}

void ProcessImageNone(benchmark::State& state, Size size) {
    Photo photo(TestFrame(size));
    if (!photo.Error().empty()) {
        state.SkipWithError(photo.Error().c_str());
        return;
    }
    if (photo.Select(0) != 0) {
        state.SkipWithError("IPhoto::Update could not select filter id 0");
        return;
    }
    std::vector<uint8_t> output(static_cast<size_t>(size.width) * size.height * 4);
    // The first frame gives the pixel buffers their storage.
    if (photo.Process(0, output.data()) != 0) {
        state.SkipWithError("IPhoto::ProcessImage failed");
        return;
    }
    for (auto _ : state) {
        if (photo.Process(0, output.data()) != 0) {
            state.SkipWithError("IPhoto::ProcessImage failed");
            break;
        }
        benchmark::DoNotOptimize(output.data());
        benchmark::ClobberMemory();
    }
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * size.width * size.height * 4);
}

void FilterSwitch(benchmark::State& state, Size size, int first, int second) {
    Photo photo(TestFrame(size));
    if (!photo.Error().empty()) {
        state.SkipWithError(photo.Error().c_str());
        return;
    }
    if (photo.Select(first) != 0) {
        state.SkipWithError("IPhoto::Update could not select the first id");
        return;
    }
    bool atFirst = true;
    for (auto _ : state) {
        atFirst = !atFirst;
        if (photo.Select(atFirst ? first : second) != 0) {
            state.SkipWithError("IPhoto::Update failed");
            break;
        }
    }
    state.SetLabel("Update mode 0: release, create, init, set-up of both slots");
}

#if defined(OLPO_HAVE_LIBYUV)
void LibyuvNV12ToABGR(benchmark::State& state, Size size) {
    CameraFrame frame = TestFrame(size);
    std::vector<uint8_t> output(static_cast<size_t>(size.width) * size.height * 4);
    for (auto _ : state) {
        libyuv::NV12ToABGR(frame.y.data(), frame.stride, frame.uv.data(), frame.stride, output.data(),
                           size.width * 4, size.width, size.height);
        benchmark::DoNotOptimize(output.data());
        benchmark::ClobberMemory();
    }
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * size.width * size.height * 4);
}
#endif

// The console report, keeping each benchmark's real time per iteration (in
// seconds) for the ratios printed at the end.
class RecordingReporter : public benchmark::ConsoleReporter {
public:
    explicit RecordingReporter(OutputOptions options) : benchmark::ConsoleReporter(options) {}
    void ReportRuns(const std::vector<Run>& reports) override {
        for (const Run& run : reports) {
            if (run.run_type == Run::RT_Iteration && !run.error_occurred && run.iterations > 0) {
                seconds[run.benchmark_name()] = run.real_accumulated_time / static_cast<double>(run.iterations);
            }
        }
        benchmark::ConsoleReporter::ReportRuns(reports);
    }
    std::map<std::string, double> seconds;
};

}  // namespace

int main(int argc, char** argv) {
    // The library logs every call; at frame rate that would be timed too.
    setenv("OLPO_LOG_LEVEL", "7", 0);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    // Rendering runs on Mesa's worker threads: wall-clock time is what counts.
    for (const Size& size : kSizes) {
        benchmark::RegisterBenchmark(("ProcessImage/NoneFilter/" + SizeName(size)).c_str(), ProcessImageNone, size)
            ->UseRealTime()
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::RegisterBenchmark("FilterSwitch/0<->19/1280x720", FilterSwitch, Size{1280, 720}, 0, 19)
        ->UseRealTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("FilterSwitch/19<->51/1280x720", FilterSwitch, Size{1280, 720}, 19, 51)
        ->UseRealTime()
        ->Unit(benchmark::kMillisecond);
#if defined(OLPO_HAVE_LIBYUV)
    for (const Size& size : kSizes) {
        benchmark::RegisterBenchmark(("libyuv/NV12ToABGR/" + SizeName(size)).c_str(), LibyuvNV12ToABGR, size)
            ->UseRealTime()
            ->Unit(benchmark::kMillisecond);
    }
#endif

    RecordingReporter reporter(isatty(STDOUT_FILENO) ? benchmark::ConsoleReporter::OO_Defaults
                                                     : benchmark::ConsoleReporter::OO_Tabular);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

#if defined(OLPO_HAVE_LIBYUV)
    for (const Size& size : kSizes) {
        const auto ours = reporter.seconds.find("ProcessImage/NoneFilter/" + SizeName(size) + "/real_time");
        const auto theirs = reporter.seconds.find("libyuv/NV12ToABGR/" + SizeName(size) + "/real_time");
        if (ours != reporter.seconds.end() && theirs != reporter.seconds.end() && theirs->second > 0.0) {
            std::printf("ProcessImage / libyuv NV12ToABGR at %s: %.1f x\n", SizeName(size).c_str(),
                        ours->second / theirs->second);
        }
    }
#else
    std::printf("libyuv was not found when olpo_bench was built: no baseline ratio\n");
#endif
    return 0;
}
