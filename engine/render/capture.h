// Screen capture to a PNG file: a one-shot request served when the next
// frame is finished (before it is shown, while its pixels are defined).
#pragma once

#include <string>

namespace engine {

class Renderer;

// A relative name is written into the writable folder; an absolute path as it is.
void captureScreen(const std::string& name);
bool hasPendingCapture();
// Called by the back end at the end of a frame; writes and forgets every request.
void runPendingCapture(Renderer& renderer);

}  // namespace engine
