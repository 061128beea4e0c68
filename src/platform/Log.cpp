/*
 * Formats each message once, passes it to the installed sink, then writes it to the Android log
 * or, on a host without a sink, to stderr.
 */
#include "platform/Log.h"

#include <cstdio>
#include <cstdlib>
#include <mutex>

#if defined(__ANDROID__)
#include <android/log.h>
#endif

const char kLogTag[] = "olpoCameraFilterThumbnail";

namespace {

std::mutex g_sinkMutex;
LogSink g_sink = nullptr;
void* g_sinkUser = nullptr;

// Host builds print messages at or above this priority to stderr
// (OLPO_LOG_LEVEL, default: info).
int StderrThreshold() {
    // Read once, at the first call that needs it; text that is not a number gives 0.
    static const int threshold = [] {
        const char* level = std::getenv("OLPO_LOG_LEVEL");
        return level ? std::atoi(level) : static_cast<int>(kLogInfo);
    }();
    return threshold;
}

}  // namespace

void SetLogSink(LogSink sink, void* user) {
    // Waits for a sink call in progress, so after return the previous sink and its user pointer
    // are no longer in use.
    std::lock_guard<std::mutex> lock(g_sinkMutex);
    g_sink = sink;
    g_sinkUser = user;
}

int LogPrintV(int priority, const char* tag, const char* format, va_list args) {
    char message[1024];
    // Longer messages are cut to 1023 characters plus the terminator.
    std::vsnprintf(message, sizeof(message), format, args);

    std::lock_guard<std::mutex> lock(g_sinkMutex);
    if (g_sink != nullptr) {
        // Runs with the mutex held, so a sink must not log or call SetLogSink itself.
        g_sink(priority, tag, message, g_sinkUser);
    }
#if defined(__ANDROID__)
    return __android_log_write(priority, tag, message);
#else
    if (g_sink == nullptr && priority >= StderrThreshold()) {
        std::fprintf(stderr, "%c/%s: %s\n", priority >= kLogError ? 'E' : 'I', tag, message);
    }
    return 0;
#endif
}

int LogPrint(int priority, const char* tag, const char* format, ...) {
    va_list args;
    va_start(args, format);
    int result = LogPrintV(priority, tag, format, args);
    va_end(args);
    return result;
}
