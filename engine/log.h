// The system log: one line per message, with a tag, on standard error.
#pragma once

#include <string>

namespace engine {

void log(const char* tag, const std::string& message);

// Tests and tools may capture log lines; null restores standard error.
using LogSink = void (*)(const char* tag, const std::string& message);
void setLogSink(LogSink sink);

}  // namespace engine
