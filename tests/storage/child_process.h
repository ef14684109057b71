// Runs another program for a test, feeding its standard input and keeping its
// standard output, with no shell in between (and so no key on a command line).
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <optional>
#include <string>
#include <vector>

// The program's standard output, or nullopt when it cannot be started or
// exits with a status other than 0.
inline std::optional<std::string> runProgram(const std::vector<std::string>& args, const std::string& input = {}) {
  if (args.empty()) return std::nullopt;
  int in[2], out[2];
  if (pipe(in) != 0) return std::nullopt;
  if (pipe(out) != 0) {
    close(in[0]);
    close(in[1]);
    return std::nullopt;
  }
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  const pid_t child = fork();
  if (child < 0) return std::nullopt;
  if (child == 0) {
    dup2(in[0], 0);
    dup2(out[1], 1);
    close(in[1]);
    close(out[0]);
    execvp(argv[0], argv.data());
    _exit(127);
  }
  close(in[0]);
  close(out[1]);
  const bool wrote = write(in[1], input.data(), input.size()) == ssize_t(input.size());
  close(in[1]);
  std::string output;
  char chunk[4096];
  for (ssize_t n; (n = read(out[0], chunk, sizeof chunk)) > 0;) output.append(chunk, size_t(n));
  close(out[0]);
  int status = 0;
  waitpid(child, &status, 0);
  if (!wrote || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
  return output;
}
