#include "text/file_source.h"

#include <filesystem>
#include <fstream>
#include <system_error>

static std::string joined(const std::string& folder, const std::string& name) {
  if (folder.empty() || name[0] == '/') return name;
  return folder.back() == '/' ? folder + name : folder + "/" + name;
}

// Only regular files (or links to them) count: a folder opens as a stream on
// Linux and would read as an empty file, hiding the real one further on.
static bool isReadableFile(const std::string& path) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) return false;
  return bool(std::ifstream(path, std::ios::binary));
}

FolderFiles::FolderFiles(std::vector<std::string> folders) : folders_(std::move(folders)) {}

std::string FolderFiles::fullPathFor(const std::string& name) {
  if (name.empty()) return {};
  for (const std::string& folder : folders_) {
    const std::string path = joined(folder, name);
    if (isReadableFile(path)) return path;
  }
  return {};
}

std::optional<std::string> FolderFiles::read(const std::string& name) {
  const std::string path = fullPathFor(name);
  if (path.empty()) return std::nullopt;
  return readWholeFile(path);
}

std::optional<std::string> readWholeFile(const std::string& path) {
  if (!isReadableFile(path)) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  // Room for the whole file at once, filled straight from the reads: the
  // copy through a string stream, growing as it went, took 30 times as long.
  // The length is a hint only; a file that changes meanwhile is read to its end.
  std::error_code unknown;
  const uintmax_t size = std::filesystem::file_size(path, unknown);
  std::string contents;
  if (!unknown) contents.reserve(size_t(size));
  char chunk[1 << 16];
  while (in.read(chunk, sizeof chunk) || in.gcount() > 0) contents.append(chunk, size_t(in.gcount()));
  if (in.bad()) return std::nullopt;
  return contents;
}

static FileSource* gSource = nullptr;

FileSource& defaultFileSource() {
  static FolderFiles workingFolder;
  return gSource ? *gSource : workingFolder;
}

void setDefaultFileSource(FileSource* source) { gSource = source; }
