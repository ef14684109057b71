/*
 * Sends each message to the sink if one is set, otherwise to the platform's log.
 */
#include "text/log.h"

#include <cstdio>

#ifdef __ANDROID__
#include <android/log.h>
#endif

static LogSink gSink = nullptr;

void logLine(const char* tag, const std::string& message) {
  // A sink gets the tag as passed, null included.
  if (gSink) return gSink(tag, message);
#ifdef __ANDROID__
  __android_log_write(ANDROID_LOG_INFO, tag ? tag : "pelmora", message.c_str());
#else
  std::fprintf(stderr, "[%s] %s\n", tag ? tag : "", message.c_str());
#endif
}

void setLogSink(LogSink sink) { gSink = sink; }
