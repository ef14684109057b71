// Where the drawn nodes get their bytes: every image, font and particle file
// is read through the file service, so archive entries are found too.
#pragma once

#include <optional>
#include <string>

namespace engine {

std::optional<std::string> readResource(const std::string& name);
// The folder captures are written to (ends in '/', or "" for the current folder).
std::string writableFolder();

}  // namespace engine
