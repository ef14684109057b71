// The engine's file service as a FileSource, so that the catalogue and the
// string tables are read like every image and sound: archive entries first,
// then the search paths.
#pragma once

#include "text/file_source.h"

class EngineFiles : public FileSource {
 public:
  std::string fullPathFor(const std::string& name) override;
  std::optional<std::string> read(const std::string& name) override;
};
