// The file service: every loader (images, fonts, particle files, sounds,
// string tables, the catalogue) reads through it, so that files are found the
// same way everywhere: in the mounted ZIP archives first, then in the search
// paths in order.
//
// Lookup of a name by fullPathForFilename:
//   1. an absolute name ("/...") is the file itself, when it is a regular file;
//   2. a name resolved before comes from the cache of resolved names;
//   3. each mounted archive, most recently mounted first, is asked for
//      search path + name with the resource-root prefix removed, for each
//      search path in order; the first entry found is the answer (an entry
//      therefore shadows a loose file of the same name);
//   4. otherwise each search path + name that is a regular file (a folder is
//      not a file).
// Archive entries resolve to their entry name (for example "fonts/tc.ttf"),
// loose files to their full path; "" means not found.
// Loose files are read through SDL_RWops: on Android a relative name is an
// asset of the APK, and a fresh service's root is "" (the assets themselves).
// Changing the root, the search paths or the archives empties the cache.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class ZipArchive;

class FileService {
 public:
  static FileService& shared();

  // Stored as a full, normalised path ending in '/'; always the first search path.
  // A relative folder is taken from the working folder. Default: the working folder.
  void setResourceRoot(const std::string& folder);
  const std::string& resourceRoot() const { return root_; }

  // Appended; a relative path is taken from the resource root (also after the root changes).
  void addSearchPath(const std::string& path);
  // Full, normalised paths ending in '/', the resource root first.
  const std::vector<std::string>& searchPaths() const { return searchPaths_; }

  // Where the game writes (database, screen capture, archive copies); ends in '/'.
  // Default: the working folder. The folder is not created here.
  void setWritablePath(const std::string& folder);
  const std::string& writablePath() const { return writable_; }

  std::string fullPathForFilename(const std::string& name);
  // The whole file, archive entries first; nullopt when not found or unreadable.
  std::optional<std::string> getContents(const std::string& name);
  bool isFileExist(const std::string& name);
  long getFileSize(const std::string& name);  // -1 when missing

  // Mounts a ZIP archive found through the search paths (not through other archives).
  // inMemory: the archive is read whole and kept in memory while mounted; otherwise it is
  // copied byte for byte into the writable folder under its own file name and read from
  // there. The password (null or "" for none) opens entries with the traditional ZIP
  // scheme; it is kept only in memory and never logged. False, with nothing mounted,
  // for a null name, an unreadable file or a file that is not a ZIP.
  bool addZipResource(const char* archive, const char* password, bool inMemory);

  size_t archiveCount() const { return archives_.size(); }
  void reset();  // fresh state: working folder as root and writable folder, nothing mounted

  ~FileService();

 private:
  FileService();
  void rebuildSearchPaths();
  std::string findInArchives(const std::string& name) const;
  std::string findInFolders(const std::string& name) const;
  std::string findLoose(const std::string& name) const;
  const ZipArchive* archiveHolding(const std::string& entry) const;

  std::string root_;
  std::vector<std::string> added_;  // as given, so that relative ones follow a new root
  std::vector<std::string> searchPaths_;
  std::string writable_;
  std::unordered_map<std::string, std::string> resolved_;
  std::vector<std::unique_ptr<ZipArchive>> archives_;  // in order of mounting
};

}  // namespace engine
