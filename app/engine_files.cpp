/*
 * Forwards both lookups to the shared file service and keeps no state of its own.
 */
#include "app/engine_files.h"

#include "engine/files/file_service.h"

std::string EngineFiles::fullPathFor(const std::string& name) {
  return engine::FileService::shared().fullPathForFilename(name);
}

std::optional<std::string> EngineFiles::read(const std::string& name) {
  return engine::FileService::shared().getContents(name);
}
