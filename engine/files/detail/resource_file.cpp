#include "engine/files/detail/resource_file.h"

#include <SDL_rwops.h>

#include <filesystem>
#include <memory>

namespace engine {

namespace {

struct CloseStream {
  void operator()(SDL_RWops* stream) const { SDL_RWclose(stream); }
};
using Stream = std::unique_ptr<SDL_RWops, CloseStream>;

// Opening a folder succeeds on Linux; only the read fails. Android's assets
// hold no folders a stream can open, so there opening is the test, except
// for absolute paths, which SDL opens as plain files everywhere.
Stream openFile(const std::string& path) {
  if (path.empty()) return nullptr;
#ifdef __ANDROID__
  const bool plainFile = path.front() == '/';
#else
  const bool plainFile = true;
#endif
  std::error_code failed;
  if (plainFile && !std::filesystem::is_regular_file(path, failed)) return nullptr;
  return Stream(SDL_RWFromFile(path.c_str(), "rb"));
}

}  // namespace

bool isResourceFile(const std::string& path) { return openFile(path) != nullptr; }

std::optional<std::string> readResourceFile(const std::string& path) {
  const Stream stream = openFile(path);
  if (!stream) return std::nullopt;
  const Sint64 size = SDL_RWsize(stream.get());
  if (size < 0) return std::nullopt;
  std::string bytes(size_t(size), '\0');
  size_t done = 0;
  while (done < bytes.size()) {
    const size_t got = SDL_RWread(stream.get(), bytes.data() + done, 1, bytes.size() - done);
    if (got == 0) return std::nullopt;  // cut short: never hand out part of a file
    done += got;
  }
  return bytes;
}

long resourceFileSize(const std::string& path) {
  const Stream stream = openFile(path);
  if (!stream) return -1;
  const Sint64 size = SDL_RWsize(stream.get());
  return size < 0 ? -1 : long(size);
}

}  // namespace engine
