/*
 * Checks the address, starts xdg-open on it and leaves the waiting to a detached thread, so true
 * means only that the program started, not that a page opened.
 */
#include "platform/desktop/browser.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cstring>
#include <thread>

#include "platform/desktop/web_address.h"
#include "text/log.h"

extern char** environ;

bool openInBrowser(const char* address, std::string& why) {
  // Only web addresses go: a file or custom-scheme address could start a program.
  if (!isWebAddress(address)) {
    why = "not an http or https address";
    return false;
  }
  // posix_spawnp takes pointers to non-const characters, so the address and the program name are
  // held in writable buffers.
  std::string argument = address;
  char program[] = "xdg-open";
  char* argv[] = {program, argument.data(), nullptr};
  pid_t child;
  if (const int error = posix_spawnp(&child, program, nullptr, nullptr, argv, environ); error != 0) {
    why = std::string("xdg-open could not be started: ") + std::strerror(error);
    return false;
  }
  std::thread([child] {  // reaped without holding up the frame
    int status = 0;
    // A child ended by a signal has no exit status and is logged as -1.
    if (waitpid(child, &status, 0) == child && !(WIFEXITED(status) && WEXITSTATUS(status) == 0))
      logLine("OpenURL", "xdg-open could not open the page (exit status " +
                             std::to_string(WIFEXITED(status) ? WEXITSTATUS(status) : -1) + ")");
  }).detach();
  return true;
}
