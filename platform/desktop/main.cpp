// The desktop program: see desktop_app.h and `pelmora --help`.
#include <cstdio>

#include "platform/desktop/desktop_app.h"
#include "platform/desktop/options.h"

int main(int argc, char** argv) {
  using namespace pelmora::desktop;
  std::string error;
  const std::optional<Options> options = parseOptions(std::vector<std::string>(argv + 1, argv + argc), error);
  if (!options) {
    std::fprintf(stderr, "pelmora: %s\n%s", error.c_str(), usage().c_str());
    return 2;
  }
  if (options->help) {
    std::fputs(usage().c_str(), stdout);
    return 0;
  }
  return runDesktop(*options);
}
