#include "engine/files/detail/zip_archive.h"

#include <zip.h>

#include <algorithm>
#include <filesystem>

#include "text/log.h"

namespace engine {

static constexpr const char* kTag = "FileService";
// The end-of-directory record alone is 22 bytes; libzip would open anything shorter
// (an empty file included) as a new, empty archive.
static constexpr size_t kSmallestZip = 22;
static constexpr long kReserveAtMost = 16L << 20;

static void logFailure(const std::string& what, const std::string& name, zip_error_t* error) {
  logLine(kTag, what + " \"" + name + "\": " + zip_error_strerror(error));
}

ZipArchive::ZipArchive(std::string bytes, std::string name, std::string password)
    : bytes_(std::move(bytes)), name_(std::move(name)), password_(std::move(password)) {}

ZipArchive::~ZipArchive() {
  if (zip_) zip_discard(zip_);  // read-only: nothing to write back
}

std::unique_ptr<ZipArchive> ZipArchive::fromMemory(std::string bytes, std::string name, std::string password) {
  if (bytes.size() < kSmallestZip) {
    logLine(kTag, "not a ZIP archive \"" + name + "\": too short");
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
    logLine(kTag, "not a ZIP archive \"" + name + "\": " + (failed ? failed.message() : "too short"));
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

bool ZipArchive::statOf(const std::string& entry, struct zip_stat* stat) const {
  const long index = indexOf(entry);
  zip_stat_init(stat);
  return index >= 0 && zip_stat_index(zip_, static_cast<zip_uint64_t>(index), 0, stat) == 0 &&
         (stat->valid & ZIP_STAT_INDEX) && (stat->valid & ZIP_STAT_SIZE);
}

long ZipArchive::fileSize(const std::string& entry) const {
  zip_stat_t stat;
  return statOf(entry, &stat) ? static_cast<long>(stat.size) : -1;
}

// Entries libzip cannot decode are refused before opening them: its error path for
// them leaks memory.
static bool decodable(const zip_stat_t& stat, const std::string& entry) {
  const bool encrypted = (stat.valid & ZIP_STAT_ENCRYPTION_METHOD) && stat.encryption_method != ZIP_EM_NONE;
  if (encrypted && !zip_encryption_method_supported(stat.encryption_method, 0)) {
    logLine(kTag, "cannot read entry \"" + entry + "\": unsupported encryption method");
    return false;
  }
  if ((stat.valid & ZIP_STAT_COMP_METHOD) && !zip_compression_method_supported(stat.comp_method, 0)) {
    logLine(kTag, "cannot read entry \"" + entry + "\": unsupported compression method");
    return false;
  }
  return true;
}

std::optional<std::string> ZipArchive::read(const std::string& entry) const {
  zip_stat_t stat;
  if (!statOf(entry, &stat) || !decodable(stat, entry)) return std::nullopt;
  const long size = static_cast<long>(stat.size);
  zip_file_t* file = password_.empty() ? zip_fopen_index(zip_, stat.index, 0)
                                       : zip_fopen_index_encrypted(zip_, stat.index, 0, password_.c_str());
  if (!file) {
    logFailure("cannot open entry", entry, zip_get_error(zip_));
    zip_error_clear(zip_);
    return std::nullopt;
  }
  // The buffer grows with the data actually inflated, so a damaged directory that
  // states gigabytes costs no more memory than the entry really holds.
  std::optional<std::string> contents(std::in_place);
  contents->reserve(static_cast<size_t>(std::min(size, kReserveAtMost)));
  char chunk[64 * 1024];
  zip_int64_t got = 0;
  // Reading on to the end of the entry lets libzip check the CRC there: a wrong password
  // that slipped past the one-byte check, or damaged data, fails instead of arriving.
  while (static_cast<long>(contents->size()) <= size && (got = zip_fread(file, chunk, sizeof chunk)) > 0) {
    contents->append(chunk, static_cast<size_t>(got));
  }
  if (got < 0) {
    logFailure("cannot read entry", entry, zip_file_get_error(file));
    contents.reset();
  } else if (static_cast<long>(contents->size()) != size) {
    logLine(kTag, "cannot read entry \"" + entry + "\": its data is not the length the directory states");
    contents.reset();
  }
  zip_fclose(file);
  return contents;
}

}  // namespace engine
