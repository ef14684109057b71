/*
 * Both calls go to the one shared FileService, so reads and the writable folder share its state.
 */
#include "engine/render/detail/resource_bytes.h"

#include "engine/files/file_service.h"

namespace engine {

std::optional<std::string> readResource(const std::string& name) { return FileService::shared().getContents(name); }

std::string writableFolder() { return FileService::shared().writablePath(); }

}  // namespace engine
