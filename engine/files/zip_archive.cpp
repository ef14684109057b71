#include "engine/files/zip_archive.h"

#include <zip.h>

#include <filesystem>
#include <new>

#include "engine/log.h"

namespace engine {

static constexpr const char* kTag = "FileService";
// The end-of-directory record alone is 22 bytes; libzip would open anything shorter
// (an empty file included) as a new, empty archive.
static constexpr size_t kSmallestZip = 22;

static void logFailure(const std::string& what, const std::string& name, zip_error_t* error) {
  log(kTag, what + " \"" + name + "\": " + zip_error_strerror(error));
}

ZipArchive::ZipArchive(std::string bytes, std::string name, std::string password)
    : bytes_(std::move(bytes)), name_(std::move(name)), password_(std::move(password)) {}

ZipArchive::~ZipArchive() {
  if (zip_) zip_discard(zip_);  // read-only: nothing to write back
}

std::unique_ptr<ZipArchive> ZipArchive::fromMemory(std::string bytes, std::string name, std::string password) {
  if (bytes.size() < kSmallestZip) {
    log(kTag, "not a ZIP archive \"" + name + "\": too short");
    return nullptr;
  }
  // The archive object owns the bytes, and it never moves, so libzip can read them in place.
  std::unique_ptr<ZipArchive> archive(new ZipArchive(std::move(bytes), std::move(name), std::move(password)));
  zip_error_t error;
  zip_error_init(&error);
  zip_source_t* source = zip_source_buffer_create(archive->bytes_.data(), archive->bytes_.size(), 0, &error);
  if (source) {
    archive->zip_ = zip_open_from_source(source, ZIP_RDONLY, &error);
    if (!archive->zip_) zip_source_free(source);
  }
  if (!archive->zip_) {
    logFailure("cannot open ZIP archive", archive->name_, &error);
    archive.reset();
  }
  zip_error_fini(&error);
  return archive;
}

std::unique_ptr<ZipArchive> ZipArchive::fromFile(const std::string& path, std::string name, std::string password) {
  std::error_code failed;
  const auto length = std::filesystem::file_size(path, failed);
  if (failed || length < kSmallestZip) {
    log(kTag, "not a ZIP archive \"" + name + "\": " + (failed ? failed.message() : "too short"));
    return nullptr;
  }
  std::unique_ptr<ZipArchive> archive(new ZipArchive({}, std::move(name), std::move(password)));
  int code = 0;
  archive->zip_ = zip_open(path.c_str(), ZIP_RDONLY, &code);
  if (!archive->zip_) {
    zip_error_t error;
    zip_error_init_with_code(&error, code);
    logFailure("cannot open ZIP archive", archive->name_, &error);
    zip_error_fini(&error);
    archive.reset();
  }
  return archive;
}

long ZipArchive::indexOf(const std::string& entry) const {
  // A name with a NUL in it would match a shorter entry through the C string.
  if (entry.empty() || entry.back() == '/' || entry.find('\0') != std::string::npos) return -1;
  return static_cast<long>(zip_name_locate(zip_, entry.c_str(), 0));
}

bool ZipArchive::hasFile(const std::string& entry) const { return indexOf(entry) >= 0; }

long ZipArchive::fileSize(const std::string& entry) const {
  const long index = indexOf(entry);
  zip_stat_t stat;
  zip_stat_init(&stat);
  if (index < 0 || zip_stat_index(zip_, index, 0, &stat) != 0 || !(stat.valid & ZIP_STAT_SIZE)) return -1;
  return static_cast<long>(stat.size);
}

std::optional<std::string> ZipArchive::read(const std::string& entry) const {
  const long size = fileSize(entry);
  if (size < 0) return std::nullopt;
  const zip_uint64_t index = static_cast<zip_uint64_t>(indexOf(entry));
  zip_file_t* file = password_.empty() ? zip_fopen_index(zip_, index, 0)
                                       : zip_fopen_index_encrypted(zip_, index, 0, password_.c_str());
  if (!file) {
    logFailure("cannot open entry", entry, zip_get_error(zip_));
    zip_error_clear(zip_);
    return std::nullopt;
  }
  std::optional<std::string> contents;
  try {
    contents.emplace(static_cast<size_t>(size), '\0');
  } catch (const std::bad_alloc&) {
    log(kTag, "entry \"" + entry + "\" is too large to read: " + std::to_string(size) + " bytes");
    zip_fclose(file);
    return std::nullopt;
  }
  zip_int64_t done = 0;
  zip_int64_t got = 0;
  while (done < size && (got = zip_fread(file, contents->data() + done, size - done)) > 0) done += got;
  // One more read reaches the end of the entry, where libzip checks the CRC: a wrong
  // password that slipped past the one-byte check, or damaged data, fails there.
  char beyond;
  if (got >= 0 && done == size) got = zip_fread(file, &beyond, 1);
  if (got != 0 || done != size) {
    logFailure("cannot read entry", entry, zip_file_get_error(file));
    contents.reset();
  }
  zip_fclose(file);
  return contents;
}

}  // namespace engine
