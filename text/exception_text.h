// The words for an exception caught where it cannot go on: a worker thread's
// failure reported after the thread has ended.
#pragma once

#include <exception>
#include <string>

// "out of memory" for std::bad_alloc, what() for any other std::exception,
// "unknown error" for anything else. Throws nothing itself.
std::string exceptionText(const std::exception_ptr& failure);
