// Runs a test's body in a child process, for state that would outlive the
// test in this one (what the start-up loads, what a run holds in memory).
#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <iostream>

// Runs `body` in a child process, with this process's set-up; the child's
// failures are printed there, and fail the test here.
inline void inChildProcess(const std::function<void()>& body) {
  std::cout.flush();
  std::fflush(stdout);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    alarm(120);  // a frame that never returns ends the child
    body();
    std::cout.flush();
    std::fflush(stdout);
    _exit(::testing::Test::HasFailure() ? 1 : 0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  if (WIFSIGNALED(status))
    ADD_FAILURE() << "the child ended on signal " << WTERMSIG(status);
  else if (WEXITSTATUS(status) != 0)
    ADD_FAILURE() << "the child failed: its failures are printed above";
}
