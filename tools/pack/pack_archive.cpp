// Packs the game data into the resource archive with the traditional ZIP password
// scheme, so the game's file service (and `unzip -P`) can read it.
//   pelmora_pack_archive <manifest> <output.zip>
// The password is compiled in from the build settings: it never appears on a
// command line or in the output. On any error nothing is left at <output.zip>.
#include <zip.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "archive_password.h"
#include "text/file_source.h"
#include "tools/pack/manifest.h"

namespace {

bool validPassword(const char* password) {
  if (std::strlen(password) != 12) return false;
  for (const char* c = password; *c; ++c)
    if (*c < 0x21 || *c > 0x7e) return false;
  return true;
}

bool readable(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return static_cast<bool>(in);
}

int fail(const std::string& message, const char* output) {
  std::fprintf(stderr, "pelmora_pack_archive: %s\n", message.c_str());
  if (output) std::remove(output);
  return 1;
}

// Adds one entry, encrypted; the file itself is read when the archive is written.
bool addEntry(zip_t* archive, const ManifestEntry& entry, std::string& error) {
  zip_source_t* source = zip_source_file(archive, entry.source.c_str(), 0, -1);
  zip_int64_t index = source ? zip_file_add(archive, entry.name.c_str(), source, ZIP_FL_ENC_UTF_8) : -1;
  if (index < 0) {
    if (source) zip_source_free(source);
    error = "cannot add \"" + entry.name + "\": " + zip_strerror(archive);
    return false;
  }
  // Entries keep their files' times: libzip 1.7 derives the check byte of the traditional
  // scheme from the source's time, so a time set on the entry would make it unreadable.
  if (zip_file_set_encryption(archive, index, ZIP_EM_TRAD_PKWARE, kArchivePassword) != 0) {
    error = "cannot encrypt \"" + entry.name + "\": " + zip_strerror(archive);
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) return fail("usage: pelmora_pack_archive <manifest> <output.zip>", nullptr);
  const char* output = argv[2];
  if (!validPassword(kArchivePassword))
    return fail("the archive password setting must be 12 printable ASCII characters", output);

  const std::optional<std::string> text = readWholeFile(argv[1]);
  if (!text) return fail(std::string("cannot read the manifest ") + argv[1], output);
  std::string error;
  std::vector<ManifestEntry> entries;
  if (!parseManifest(*text, entries, error)) return fail(error, output);
  if (entries.empty()) return fail("the manifest lists no files", output);
  for (const ManifestEntry& entry : entries)
    if (!readable(entry.source)) return fail("cannot read " + entry.source + " for \"" + entry.name + "\"", output);

  int code = 0;
  zip_t* archive = zip_open(output, ZIP_CREATE | ZIP_TRUNCATE, &code);
  if (!archive) return fail(std::string("cannot create ") + output, output);
  for (const ManifestEntry& entry : entries) {
    if (!addEntry(archive, entry, error)) {
      zip_discard(archive);
      return fail(error, output);
    }
  }
  if (zip_close(archive) != 0) {
    error = std::string("cannot write ") + output + ": " + zip_strerror(archive);
    zip_discard(archive);
    return fail(error, output);
  }
  std::printf("pelmora_pack_archive: %zu entries in %s\n", entries.size(), output);
  return 0;
}
