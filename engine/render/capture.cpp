/*
 * Requests wait in one shared list until runPendingCapture reads the frame once and writes those
 * same pixels to each path. A request with an empty name never joins the list: it is logged,
 * counted and reported inside captureScreen.
 */
#include "engine/render/capture.h"

#include <vector>

#include "engine/render/detail/resource_bytes.h"
#include "engine/render/image.h"
#include "engine/renderer.h"
#include "text/log.h"

namespace engine {

namespace {

struct Request {
  std::string path;
  CaptureDone done;
};

std::vector<Request>& pending() {
  static std::vector<Request> requests;
  return requests;
}

unsigned gFailures = 0;

void finish(const Request& r, bool written, const std::string& error) {
  if (!written) ++gFailures;
  if (r.done) r.done(written, error);
}

}  // namespace

void captureScreen(const std::string& name, CaptureDone done) {
  if (name.empty()) {
    logLine("render", "captureScreen: empty file name");
    ++gFailures;
    if (done) done(false, "no file name");
    return;
  }
  // Folder and name are joined as they are, with no separator added here.
  pending().push_back({name.front() == '/' ? name : writableFolder() + name, std::move(done)});
}

bool hasPendingCapture() { return !pending().empty(); }

unsigned failedCaptures() { return gFailures; }

void runPendingCapture(Renderer& renderer) {
  if (pending().empty()) return;
  std::vector<Request> requests;
  // The list is emptied before any callback runs, so a `done` that calls captureScreen queues for
  // the next run instead of growing the vector being looped over.
  requests.swap(pending());
  std::vector<uint8_t> pixels;
  int width = 0, height = 0;
  if (!renderer.readPixels(pixels, width, height)) {
    logLine("render", "captureScreen: cannot read the frame");
    for (const Request& r : requests) finish(r, false, "cannot write " + r.path + ": the frame cannot be read");
    return;
  }
  for (const Request& r : requests) {
    std::string error;
    const bool written = savePng(pixels.data(), width, height, r.path, &error);
    finish(r, written, error);
  }
}

}  // namespace engine
