// Damage to a store file that its cipher checks find: reads of the pages hit
// fail, while the pages before them still read.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>

// Scrambles every fourth 1 KB page of the file's second half.
inline void scrambleSecondHalf(const std::string& path) {
  const size_t pages = std::filesystem::file_size(path) / 1024;
  std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
  for (size_t page = pages / 2; page < pages; page += 4) {
    file.seekp(std::streamoff(page * 1024));
    file << std::string(1024, '\x55');
  }
}

// Scrambles one 1 KB page, counted from 1 as SQLite counts them.
inline void scramblePage(const std::string& path, size_t page) {
  std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
  file.seekp(std::streamoff((page - 1) * 1024));
  file << std::string(1024, '\x55');
}
