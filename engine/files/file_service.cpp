/*
 * Turns a requested name into either an archive entry name or a loose file path, then reads, tests
 * or measures what it names. fullPathForFilename makes the choice, and the content, existence and
 * size queries pass its answer to archiveHolding to learn which kind it is. Lookups work by
 * joining strings, so they rely on every non-empty folder ending in '/'. The search paths are
 * derived from the root and the added folders, and whatever alters these or the mounted archives
 * must also empty the cache of resolved names.
 */
#include "engine/files/file_service.h"

#include <filesystem>

#include "engine/files/detail/resource_file.h"
#include "engine/files/detail/zip_archive.h"
#include "engine/files/whole_write.h"
#include "text/log.h"

namespace fs = std::filesystem;

namespace engine {

static constexpr const char* kTag = "FileService";

// Full, normalised, ending in '/': the form the archive rule concatenates names onto.
static std::string folderForm(const fs::path& folder) {
  // Normalising is purely textual: the folder need not exist and links are not followed.
  // "/game/../mods" becomes "/mods/", and "/game/" gains no second slash.
  std::string text = folder.lexically_normal().generic_string();
  if (text.empty() || text.back() != '/') text += '/';
  return text;
}

static std::string fullFolder(const std::string& folder, const fs::path& base) {
  const fs::path path(folder);
  return folderForm(path.is_absolute() ? path : base / path);
}

static std::string workingFolder() {
  std::error_code failed;
  const fs::path here = fs::current_path(failed);
  // If the working folder cannot be determined, "/" stands in, so the result is still absolute.
  return folderForm(failed ? fs::path("/") : here);
}

// The root a fresh service reads from: on Android the APK's assets, which
// SDL_RWops finds by relative name, so the root is no folder at all;
// elsewhere the working folder.
static std::string defaultRoot() {
#ifdef __ANDROID__
  return "";
#else
  return workingFolder();
#endif
}

static bool isRegularFile(const std::string& path) { return isResourceFile(path); }

static std::optional<std::string> readFile(const std::string& path) {
  std::optional<std::string> contents = readResourceFile(path);
  if (!contents) logLine(kTag, "cannot read \"" + path + "\"");
  return contents;
}

FileService& FileService::shared() {
  static FileService service;
  return service;
}

FileService::FileService() { reset(); }
// Defined here, where ZipArchive is a complete type; the header only declares it, and unique_ptr
// needs the full type to delete it.
FileService::~FileService() = default;

void FileService::reset() {
  root_ = defaultRoot();
  writable_ = workingFolder();
  added_.clear();
  archives_.clear();
  rebuildSearchPaths();
}

// Must run after any change to root_ or added_. With root "/game/", the added "fonts" and "/opt/x"
// give "/game/", "/game/fonts/" and "/opt/x/".
void FileService::rebuildSearchPaths() {
  searchPaths_.assign(1, root_);
  for (const std::string& path : added_) searchPaths_.push_back(fullFolder(path, root_));
  resolved_.clear();
}

void FileService::setResourceRoot(const std::string& folder) {
  // Relative to the working folder, not the previous root, so setting "data" twice does not nest.
  root_ = folder.empty() ? defaultRoot() : fullFolder(folder, workingFolder());
  rebuildSearchPaths();
}

void FileService::addSearchPath(const std::string& path) {
  added_.push_back(path);
  rebuildSearchPaths();
}

void FileService::setWritablePath(const std::string& folder) { writable_ = fullFolder(folder, workingFolder()); }

std::string FileService::findInArchives(const std::string& name) const {
  // The name splits at its last '/' into folder and file parts, with no resolution
  // sub-folder between them, so each candidate is simply search path + name.
  for (auto archive = archives_.rbegin(); archive != archives_.rend(); ++archive) {
    for (const std::string& path : searchPaths_) {
      std::string candidate = path + name;
      // With root "/game/", path "/game/fonts/" and name "tc.ttf", the entry sought is
      // "fonts/tc.ttf". A search path outside the root keeps its full form.
      if (candidate.starts_with(root_)) candidate.erase(0, root_.size());
      if ((*archive)->hasFile(candidate)) return candidate;
    }
  }
  return {};
}

std::string FileService::findInFolders(const std::string& name) const {
  for (const std::string& path : searchPaths_) {
    if (isRegularFile(path + name)) return path + name;
  }
  return {};
}

std::string FileService::findLoose(const std::string& name) const {
  if (name.starts_with('/')) return isRegularFile(name) ? name : std::string();
  return findInFolders(name);
}

std::string FileService::fullPathForFilename(const std::string& name) {
  if (name.empty()) return {};
  if (name.starts_with('/')) return findLoose(name);
  if (auto cached = resolved_.find(name); cached != resolved_.end()) return cached->second;
  std::string found = findInArchives(name);
  if (found.empty()) found = findInFolders(name);
  // Only hits are cached, so a file that appears after a failed lookup is still found.
  if (!found.empty()) resolved_.emplace(name, found);
  return found;
}

const ZipArchive* FileService::archiveHolding(const std::string& entry) const {
  for (auto archive = archives_.rbegin(); archive != archives_.rend(); ++archive) {
    if ((*archive)->hasFile(entry)) return archive->get();
  }
  return nullptr;
}

std::optional<std::string> FileService::getContents(const std::string& name) {
  const std::string path = fullPathForFilename(name);
  if (path.empty()) return std::nullopt;
  // archiveHolding walks the archives in the same order as findInArchives, so it picks the one
  // that resolved the name. If that entry cannot be read, the result is nullopt; no older archive
  // or loose file is tried.
  if (const ZipArchive* archive = archiveHolding(path)) return archive->read(path);
  return readFile(path);
}

bool FileService::isFileExist(const std::string& name) {
  const std::string path = fullPathForFilename(name);
  // The file is tested again because a cached path may outlive its file.
  return !path.empty() && (archiveHolding(path) || isRegularFile(path));
}

long FileService::getFileSize(const std::string& name) {
  const std::string path = fullPathForFilename(name);
  if (path.empty()) return -1;
  if (const ZipArchive* archive = archiveHolding(path)) return archive->fileSize(path);
  return resourceFileSize(path);
}

bool FileService::addZipResource(const char* archive, const char* password, bool inMemory) {
  if (!archive) {
    logLine(kTag, "addZipResource: no archive name");
    return false;
  }
  const std::string name(archive);
  const std::string source = findLoose(name);
  if (source.empty()) {
    logLine(kTag, "addZipResource: archive \"" + name + "\" not found");
    return false;
  }
  std::unique_ptr<ZipArchive> mounted;
  std::string secret = password ? password : "";
  if (inMemory) {
    std::optional<std::string> bytes = readFile(source);
    if (bytes) mounted = ZipArchive::fromMemory(std::move(*bytes), name, std::move(secret));
  } else {
    // Folder parts are dropped: "packs/a.zip" is copied to "a.zip" directly in the writable
    // folder.
    const std::string copy = writable_ + fs::path(name).filename().string();
    std::error_code noCopyYet;
    // Mounting the copy itself again must not copy a file onto itself. The
    // source may be an asset, so it is read as a resource and written out.
    if (!fs::equivalent(source, copy, noCopyYet)) {
      const std::optional<std::string> bytes = readFile(source);
      const WriteResult written = bytes ? writeWholeFile(copy, *bytes) : WriteResult{false, "cannot read it"};
      if (!written.ok) {
        logLine(kTag, "addZipResource: cannot copy \"" + name + "\" into the writable folder: " + written.error);
        return false;
      }
    }
    mounted = ZipArchive::fromFile(copy, name, std::move(secret));
  }
  // The reason has already been logged by readFile or ZipArchive.
  if (!mounted) return false;
  // Appending makes this archive the first one searched, since lookups iterate in reverse.
  archives_.push_back(std::move(mounted));
  resolved_.clear();  // the new archive may shadow names resolved before
  return true;
}

}  // namespace engine
