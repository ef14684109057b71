/*
 * Passes each message to the installed sink, or to standard error when there is none.
 */
#include "engine/log.h"

#include <cstdio>

namespace engine {

static LogSink g_sink = nullptr;

void log(const char* tag, const std::string& message) {
  if (g_sink) return g_sink(tag, message);
  std::fprintf(stderr, "[%s] %s\n", tag ? tag : "", message.c_str());
}

void setLogSink(LogSink sink) { g_sink = sink; }

}  // namespace engine
