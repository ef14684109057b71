#include "engine/files/whole_write.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

namespace engine {

namespace {

WriteResult failure(const std::string& path, const std::string& reason) {
  return {false, "cannot write " + path + ": " + reason};
}

std::string systemReason() { return std::strerror(errno); }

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
  // The temporary file lives in the target's folder, so the rename stays on one file system.
  std::vector<char> name(path.begin(), path.end());
  const char suffix[] = ".part-XXXXXX";
  name.insert(name.end(), suffix, suffix + sizeof suffix);
  const int fd = ::mkstemp(name.data());
  if (fd < 0) return failure(path, systemReason());
  const std::string temporary(name.data());
  ::fchmod(fd, 0644);  // as an ordinary new file; mkstemp makes it private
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
