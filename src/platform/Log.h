// Logging: the call shape of the Android log (priority, tag, printf format).
// On Android it goes to the system log; on the host it goes to stderr, and a
// test can install a sink that receives every message with its priority and
// tag.
#ifndef OLPO_PLATFORM_LOG_H
#define OLPO_PLATFORM_LOG_H

#include <cstdarg>

enum LogPriority {
    kLogInfo = 4,
    kLogError = 6,
};

// The library's one log tag.
extern const char kLogTag[];

int LogPrint(int priority, const char* tag, const char* format, ...)
    __attribute__((format(printf, 3, 4)));
int LogPrintV(int priority, const char* tag, const char* format, va_list args);

// Receives each formatted message.  Installing a sink (non-null) keeps the
// host build from writing to stderr; null restores stderr.
using LogSink = void (*)(int priority, const char* tag, const char* message, void* user);
void SetLogSink(LogSink sink, void* user);

#define LOGI(...) LogPrint(kLogInfo, kLogTag, __VA_ARGS__)
#define LOGE(...) LogPrint(kLogError, kLogTag, __VA_ARGS__)

#endif  // OLPO_PLATFORM_LOG_H
