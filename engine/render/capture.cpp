#include "engine/render/capture.h"

#include <vector>

#include "engine/log.h"
#include "engine/render/detail/resource_bytes.h"
#include "engine/render/image.h"
#include "engine/renderer.h"

namespace engine {

static std::vector<std::string>& pendingPaths() {
  static std::vector<std::string> paths;
  return paths;
}

void captureScreen(const std::string& name) {
  if (name.empty()) {
    log("render", "captureScreen: empty file name");
    return;
  }
  pendingPaths().push_back(name.front() == '/' ? name : writableFolder() + name);
}

bool hasPendingCapture() { return !pendingPaths().empty(); }

void runPendingCapture(Renderer& renderer) {
  if (pendingPaths().empty()) return;
  std::vector<std::string> paths;
  paths.swap(pendingPaths());
  std::vector<uint8_t> pixels;
  int width = 0, height = 0;
  if (!renderer.readPixels(pixels, width, height)) {
    log("render", "captureScreen: cannot read the frame");
    return;
  }
  for (const std::string& path : paths) savePng(pixels.data(), width, height, path);
}

}  // namespace engine
