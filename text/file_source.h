// Whole-file reads by relative name. The core and the string tables read
// through this interface; the game plugs the engine's file service in, tools
// and tests use plain folders.
#pragma once

#include <optional>
#include <string>
#include <vector>

// The whole file at `path`, as bytes; nullopt when it is not a regular file
// (a folder, say) or cannot be read.
std::optional<std::string> readWholeFile(const std::string& path);

class FileSource {
 public:
  virtual ~FileSource() = default;
  // The full path (or archive entry) a relative name resolves to; empty when not found.
  virtual std::string fullPathFor(const std::string& name) = 0;
  // The whole file; nullopt when it cannot be read.
  virtual std::optional<std::string> read(const std::string& name) = 0;
};

// Plain files, looked up in each folder in order (an absolute name is used as it is).
class FolderFiles : public FileSource {
 public:
  explicit FolderFiles(std::vector<std::string> folders = {""});
  std::string fullPathFor(const std::string& name) override;
  std::optional<std::string> read(const std::string& name) override;

 private:
  std::vector<std::string> folders_;
};

// The source used when a caller names none; FolderFiles of the working folder until set.
FileSource& defaultFileSource();
void setDefaultFileSource(FileSource* source);  // null restores the working folder
