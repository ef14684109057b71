// Catalogues made in memory: a FileSource over a map of file contents, and
// a generator of complete catalogues of trivial levels with chosen exceptions.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>

#include "text/file_source.h"

class MemoryFiles : public FileSource {
 public:
  std::map<std::string, std::string> files;

  std::string fullPathFor(const std::string& name) override {
    return files.count(name) ? "memory/" + name : std::string();
  }
  std::optional<std::string> read(const std::string& name) override {
    const auto found = files.find(name);
    if (found == files.end()) return std::nullopt;
    return found->second;
  }
};

// A cart and one block: the smallest well-formed board text.
inline const char* const kTrivialBoard = "0,2,1,1,2 3,0,0,0,3";

// The JSON object of level index i in a generated catalogue.
inline std::string trivialLevel(int i) {
  return "{\"board\":\"" + std::string(kTrivialBoard) + "\",\"puzzle\":\"" + std::to_string(i + 1) +
         "\",\"minmove\":\"" + std::to_string(i % 40 + 1) + "\",\"pack\":\"" + std::to_string(i / 10000 + 1) + "\"}";
}

// `count` levels; `level` may replace the text of any of them.
inline std::string catalogueJson(int count, const std::function<std::optional<std::string>(int)>& level = nullptr) {
  std::string json = "[";
  for (int i = 0; i < count; ++i) {
    if (i) json += ",\n";
    std::optional<std::string> replaced = level ? level(i) : std::nullopt;
    json += replaced ? *replaced : trivialLevel(i);
  }
  return json + "]";
}
