// Catalogue files from anywhere, as pelmora-levels verify reads them: every
// file is either proven or gets faults, and the report always ends in its
// verdict, whatever the nesting, the encoding or the boards.
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "tools/levels/verify.h"

static void require(bool holds) {
  if (!holds) std::abort();
}

static bool endsWith(const std::string& text, const std::string& tail) {
  return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  VerifyOptions options;
  options.jobs = 1;
  options.maxClusterSize = 20000;  // a level of a sparse board reaches far more; it is then a fault, not a long run
  std::ostringstream out;
  const int faults = verifyCatalogue(text, options, out);
  const std::string report = out.str();
  require(faults >= 0);
  if (faults == 0) {
    require(endsWith(report, " levels verified\n"));
  } else {
    require(endsWith(report, " faults\n") || report.rfind("not a", 0) == 0);
  }
  return 0;
}
