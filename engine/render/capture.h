// Screen capture to a PNG file: a one-shot request served when the next
// frame is finished (before it is shown, while its pixels are defined).
#pragma once

#include <functional>
#include <string>

namespace engine {

class Renderer;

// Told whether the capture was written, and why not ("cannot write PATH: reason").
using CaptureDone = std::function<void(bool written, const std::string& error)>;

// A relative name is written into the writable folder; an absolute path as it
// is. The file is written whole or not at all; a failure is logged with the
// path and the reason, counted, and told to `done`.
void captureScreen(const std::string& name, CaptureDone done = {});
bool hasPendingCapture();
// Called by the back end at the end of a frame (or when it keeps the last
// frame); writes and forgets every request.
void runPendingCapture(Renderer& renderer);
// Captures that could not be written, since the program started.
unsigned failedCaptures();

}  // namespace engine
