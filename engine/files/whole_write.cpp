#include "engine/files/whole_write.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <string>

namespace engine {

namespace {

WriteResult failure(const std::string& path, const std::string& reason) {
  return {false, "cannot write " + path + ": " + reason};
}

std::string systemReason() { return std::strerror(errno); }

// A new file beside `path` that no one else has: opened with the mode of an
// ordinary new file, so the user's umask applies as it would to the target.
int createTemporary(const std::string& path, std::string& name) {
  static std::atomic<unsigned> counter{0};
  for (int attempt = 0; attempt < 100; ++attempt) {
    name = path + ".part-" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
    const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

bool writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes.remove_prefix(size_t(n));
  }
  return true;
}

}  // namespace

WriteResult writeWholeFile(const std::string& path, std::string_view bytes) {
  if (path.empty()) return failure(path, "no file name");
  // Only a regular file is replaced: a rename would put the bytes in place of
  // a folder, a device or a pipe that happens to bear the name.
  struct stat target {};
  if (::stat(path.c_str(), &target) == 0 && !S_ISREG(target.st_mode))
    return failure(path, S_ISDIR(target.st_mode) ? std::strerror(EISDIR) : "not a regular file");
  // The temporary file lives in the target's folder, so the rename stays on one file system.
  std::string temporary;
  const int fd = createTemporary(path, temporary);
  if (fd < 0) return failure(path, systemReason());
  bool written = writeAll(fd, bytes) && ::fsync(fd) == 0;
  std::string reason = written ? std::string() : systemReason();
  if (::close(fd) != 0 && written) {
    written = false;
    reason = systemReason();
  }
  if (written && ::rename(temporary.c_str(), path.c_str()) != 0) {
    written = false;
    reason = systemReason();
  }
  if (!written) {
    ::unlink(temporary.c_str());
    return failure(path, reason);
  }
  return {true, {}};
}

}  // namespace engine
