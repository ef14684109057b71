// Helpers shared by the data-set tests: the archive read through libzip, PNG
// header sizes and running a program without a shell.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "text/file_source.h"

struct zip;

// The built resource archive, opened read-only with a password ("" for none).
class TestArchive {
 public:
  TestArchive(const std::string& path, const std::string& password);
  ~TestArchive();
  TestArchive(const TestArchive&) = delete;
  TestArchive& operator=(const TestArchive&) = delete;

  bool isOpen() const { return zip_ != nullptr; }
  bool has(const std::string& entry) const;
  std::vector<std::string> names() const;
  // The whole entry; nullopt when absent or when it cannot be decrypted.
  std::optional<std::string> read(const std::string& entry) const;

 private:
  zip* zip_ = nullptr;
};

struct PngSize {
  int width = 0;
  int height = 0;
};

// The size from the IHDR chunk; nullopt unless the bytes start like a PNG.
std::optional<PngSize> pngSize(const std::string& bytes);

struct RunResult {
  int status = -1;  // exit status, -1 when the program could not run
  std::string output;
};

// Runs a program with the given arguments (no shell, so nothing is re-parsed and
// nothing is echoed) and collects its standard output.
RunResult runProgram(const std::vector<std::string>& argv);

// A decoded image, 8-bit RGBA, rows from the top.
struct Pixels {
  int width = 0;
  int height = 0;
  std::vector<unsigned char> rgba;
  const unsigned char* at(int x, int y) const { return &rgba[(size_t(y) * size_t(width) + size_t(x)) * 4]; }
};

// nullopt when the bytes are not a PNG libpng can read.
std::optional<Pixels> decodePng(const std::string& bytes);
