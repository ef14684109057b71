// A throw-away folder for file-service tests: files written by relative name,
// ZIP archives made from them with the standard zip tool, and the log lines
// the engine wrote meanwhile.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>
#include <vector>

#include "tests/common/temp_folder.h"
#include "text/file_source.h"
#include "text/log.h"

namespace testing_files {

namespace fs = std::filesystem;

inline std::vector<std::string>& logLines() {
  static std::vector<std::string> lines;
  return lines;
}

inline void captureLog(const char* tag, const std::string& message) {
  logLines().push_back(std::string(tag) + ": " + message);
}

inline std::string allLogText() {
  std::string text;
  for (const std::string& line : logLines()) text += line + "\n";
  return text;
}

class TempTree {
 public:
  TempTree() {
    logLines().clear();
    setLogSink(captureLog);
  }
  ~TempTree() { setLogSink(nullptr); }

  std::string path(const std::string& relative = "") const { return (root_ / relative).string(); }

  void write(const std::string& relative, const std::string& contents) const {
    const fs::path file = root_ / relative;
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << contents;
  }

  std::string read(const std::string& relative) const { return readWholeFile((root_ / relative).string()).value_or(""); }

  // Runs zip in the tree (so entry names are the relative names given), adding to the
  // archive when it exists. "-0" stores, the default deflates; password "" means none.
  void zip(const std::string& archive, const std::string& password, std::initializer_list<std::string> files,
           bool stored = false) const {
    std::string command = "cd '" + root_.string() + "' && zip -q -X";
    if (stored) command += " -0";
    if (!password.empty()) command += " -P '" + password + "'";
    command += " '" + archive + "'";
    for (const std::string& file : files) command += " '" + file + "'";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
  }

 private:
  TempFolder folder_;
  fs::path root_ = folder_.path();
};

}  // namespace testing_files
