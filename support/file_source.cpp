/*
 * Looks a name up in an ordered list of folders, so the first folder holding it wins, and reads
 * the file whole as bytes. A process-wide pointer can put another source in place of the built-in
 * one.
 */
#include "support/file_source.h"

#include <fstream>
#include <sstream>

static std::string joined(const std::string& folder, const std::string& name) {
  // An absolute name is taken as it stands, whatever the folder.
  if (folder.empty() || (!name.empty() && name[0] == '/')) return name;
  return folder.back() == '/' ? folder + name : folder + "/" + name;
}

FolderFiles::FolderFiles(std::vector<std::string> folders) : folders_(std::move(folders)) {}

std::string FolderFiles::fullPathFor(const std::string& name) {
  if (name.empty()) return {};
  for (const std::string& folder : folders_) {
    const std::string path = joined(folder, name);
    if (std::ifstream(path, std::ios::binary)) return path;
  }
  return {};
}

std::optional<std::string> FolderFiles::read(const std::string& name) {
  const std::string path = fullPathFor(name);
  if (path.empty()) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  std::ostringstream contents;
  contents << in.rdbuf();
  // An empty file gives an empty string, not nullopt: inserting no characters fails `contents`,
  // not `in`.
  if (in.bad()) return std::nullopt;
  return std::move(contents).str();
}

static FileSource* g_source = nullptr;

FileSource& defaultFileSource() {
  static FolderFiles workingFolder;
  return g_source ? *g_source : workingFolder;
}

// The source is borrowed, never deleted here, and must outlive its use; null brings workingFolder
// back.
void setDefaultFileSource(FileSource* source) { g_source = source; }
