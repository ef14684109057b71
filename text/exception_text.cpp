/*
 * Rethrows the stored exception, which must not be null, so that the catch clauses can pick its
 * words by type.
 */
#include "text/exception_text.h"

#include <new>

std::string exceptionText(const std::exception_ptr& failure) {
  try {
    std::rethrow_exception(failure);
  } catch (const std::bad_alloc&) {
    return "out of memory";
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return "unknown error";
  }
}
