// The program's one log: a line per message, with a tag naming its source.
// Standard error on the desktop, the system log on Android.
#pragma once

#include <string>

void logLine(const char* tag, const std::string& message);

// Tests and tools may capture log lines; null restores the default.
using LogSink = void (*)(const char* tag, const std::string& message);
void setLogSink(LogSink sink);
