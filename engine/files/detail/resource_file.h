// Loose files of the resource root, read through SDL_RWops: on Android a
// relative name is an asset of the APK (or a file of the app's internal
// storage, which SDL tries first), elsewhere a plain file. So the archive,
// the font and the catalogue are found the same way on every platform.
#pragma once

#include <optional>
#include <string>

namespace engine {

// A file that can be read whole; a folder is not one.
bool isResourceFile(const std::string& path);
// Its bytes; nullopt when it is missing, a folder or cannot be read to its end.
std::optional<std::string> readResourceFile(const std::string& path);
// Its size in bytes; -1 when it is missing or a folder.
long resourceFileSize(const std::string& path);

}  // namespace engine
