/*
 * Wraps libzip, libpng and POSIX process spawning for the data tests, reporting failure through
 * empty results or a status instead of exceptions. TestArchive holds one libzip handle from
 * constructor to destructor, and its methods accept a null handle when opening failed. pngSize
 * looks only at the header bytes, while decodePng decodes the whole image.
 */
#include "tests/data/data_set.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <png.h>
#include <zip.h>


extern char** environ;

TestArchive::TestArchive(const std::string& path, const std::string& password) {
  int error = 0;
  zip_ = zip_open(path.c_str(), ZIP_RDONLY, &error);
  if (zip_ && !password.empty()) zip_set_default_password(zip_, password.c_str());
}

TestArchive::~TestArchive() {
  // Discarding frees the handle without trying to write anything back.
  if (zip_) zip_discard(zip_);
}

bool TestArchive::has(const std::string& entry) const {
  // Index 0 is a valid entry; a missing one gives -1.
  return zip_ && zip_name_locate(zip_, entry.c_str(), 0) >= 0;
}

std::vector<std::string> TestArchive::names() const {
  std::vector<std::string> all;
  const zip_int64_t count = zip_ ? zip_get_num_entries(zip_, 0) : 0;
  for (zip_int64_t i = 0; i < count; ++i) all.emplace_back(zip_get_name(zip_, i, 0));
  return all;
}

std::optional<std::string> TestArchive::read(const std::string& entry) const {
  zip_stat_t stat;
  if (!zip_ || zip_stat(zip_, entry.c_str(), 0, &stat) != 0) return std::nullopt;
  zip_file_t* file = zip_fopen(zip_, entry.c_str(), 0);
  if (!file) return std::nullopt;
  std::string bytes(stat.size, '\0');
  const zip_int64_t got = zip_fread(file, bytes.data(), stat.size);
  // Closed whatever the read gave: a wrong password passes the old scheme's
  // one-byte check once in 256 entries and fails only in the read.
  const bool closed = zip_fclose(file) == 0;
  if (got != zip_int64_t(stat.size) || !closed) return std::nullopt;
  return bytes;
}

std::optional<PngSize> pngSize(const std::string& bytes) {
  // The length is explicit because the header contains zero bytes. Width and height follow it at
  // offsets 16 and 20, hence the minimum of 24 bytes.
  static const std::string signature("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
  if (bytes.size() < 24 || bytes.compare(0, signature.size(), signature) != 0) return std::nullopt;
  auto big32 = [&](size_t at) {
    int value = 0;
    // Most significant byte first: 0, 0, 2, 88 gives 600. The cast keeps bytes above 127 from
    // turning negative.
    for (size_t i = 0; i < 4; ++i) value = value * 256 + static_cast<unsigned char>(bytes[at + i]);
    return value;
  };
  return PngSize{big32(16), big32(20)};
}

RunResult runProgram(const std::vector<std::string>& argv) {
  RunResult result;
  int pipe_fds[2];
  if (argv.empty() || pipe(pipe_fds) != 0) return result;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipe_fds[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, pipe_fds[0]);
  std::vector<char*> args;
  for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
  args.push_back(nullptr);
  pid_t pid = 0;
  const int spawned = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // The parent must close its write end, or the read loop would never see the end of the output.
  close(pipe_fds[1]);
  char buffer[4096];
  ssize_t got = 0;
  while (spawned == 0 && (got = ::read(pipe_fds[0], buffer, sizeof buffer)) > 0) result.output.append(buffer, size_t(got));
  close(pipe_fds[0]);
  int status = 0;
  // Waiting comes after reading, since a child blocked on a full pipe would never exit. Death by a
  // signal leaves -1.
  if (spawned == 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status)) result.status = WEXITSTATUS(status);
  return result;
}

std::optional<Pixels> decodePng(const std::string& bytes) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) return std::nullopt;
  // Must be set before PNG_IMAGE_SIZE, which depends on the format.
  image.format = PNG_FORMAT_RGBA;
  Pixels pixels;
  pixels.width = int(image.width);
  pixels.height = int(image.height);
  pixels.rgba.resize(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, pixels.rgba.data(), 0, nullptr)) {
    png_image_free(&image);
    return std::nullopt;
  }
  return pixels;
}
