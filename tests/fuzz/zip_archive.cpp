// Any bytes must either be refused as an archive or give entries whose reads are
// either refused or exactly as long as the size the directory states, with and
// without a password (the seeds are encrypted with this one).
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/files/detail/zip_archive.h"
#include "text/log.h"

static void quiet(const char*, const std::string&) {}

static void readAll(const std::string& bytes, const char* password) {
  auto archive = engine::ZipArchive::fromMemory(bytes, "fuzz.zip", password);
  if (!archive) return;
  for (const char* entry : {"a.txt", "Data/media/click.wav", "fonts/tc.ttf", "empty.txt", "Data/"}) {
    const long size = archive->fileSize(entry);
    const auto contents = archive->read(entry);
    if (archive->hasFile(entry) != (size >= 0)) std::abort();
    if (contents && static_cast<long>(contents->size()) != size) std::abort();
  }
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > (1u << 16)) return 0;  // keeps what a valid entry may inflate to small
  setLogSink(quiet);
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  readAll(bytes, "Fz5!Qp2#Wd8$");
  readAll(bytes, "");
  return 0;
}
