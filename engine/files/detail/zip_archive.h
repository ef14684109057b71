// One mounted ZIP archive: its directory, opened from bytes in memory or from a
// file on disk, and whole-entry reads, decrypted with the traditional ZIP
// password scheme when the archive has a password. Stored and deflated entries
// are read; every read decompresses the entry again and checks its CRC.
#pragma once

#include <memory>
#include <optional>
#include <string>

struct zip;
struct zip_stat;

namespace engine {

class ZipArchive {
 public:
  // Null, with a log line saying why, when the bytes or the file are not a readable ZIP.
  // The password is kept for reads and never logged; "" means none.
  static std::unique_ptr<ZipArchive> fromMemory(std::string bytes, std::string name, std::string password);
  static std::unique_ptr<ZipArchive> fromFile(const std::string& path, std::string name, std::string password);
  ~ZipArchive();
  ZipArchive(const ZipArchive&) = delete;
  ZipArchive& operator=(const ZipArchive&) = delete;

  // Exact, case-sensitive entry names; a folder entry ("dir/") is not a file.
  bool hasFile(const std::string& entry) const;
  long fileSize(const std::string& entry) const;  // -1 when absent
  // The whole entry; nullopt (and a log line) when absent, when the password is wrong or
  // missing, or when the data is damaged. Never partial or garbled content.
  std::optional<std::string> read(const std::string& entry) const;

 private:
  ZipArchive(std::string bytes, std::string name, std::string password);
  long indexOf(const std::string& entry) const;
  bool statOf(const std::string& entry, struct zip_stat* stat) const;

  std::string bytes_;  // the directory and data of an archive opened from memory
  std::string name_;  // for log lines
  std::string password_;
  zip* zip_ = nullptr;
};

}  // namespace engine
