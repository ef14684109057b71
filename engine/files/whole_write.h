// Writing a file whole or not at all: the bytes go to a temporary file beside
// the target, are flushed to the disk, and only then take the target's name.
// A write that fails (an unwritable folder, a full disk, a target that is a
// folder, a device or a pipe) leaves whatever was at the target as it was,
// and no temporary file.
#pragma once

#include <string>
#include <string_view>

namespace engine {

struct WriteResult {
  bool ok = false;
  std::string error;  // "cannot write PATH: reason" when not ok
};

WriteResult writeWholeFile(const std::string& path, std::string_view bytes);

}  // namespace engine
