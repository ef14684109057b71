// Scripts and label texts are outside input: the script parser and the line
// breaker take any bytes (malformed UTF-8 included) without a crash.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/text_raster.h"
#include "platform/sdl/script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::vector<pelmora::shell::ScriptCommand> commands;
  std::string error;
  if (!pelmora::shell::parseScript(text, commands, error) && (error.rfind("line ", 0) != 0 || !commands.empty())) {
    __builtin_trap();  // a rejected script names its line and keeps nothing
  }
  // Every byte of the text lands in exactly one line, less spaces and breaks.
  auto measure = [](std::string_view s) { return float(s.size()); };
  size_t kept = 0;
  for (const std::string& line : engine::wrapLines(text, size ? float(data[0] % 40) : 0, measure)) kept += line.size();
  if (kept > text.size()) __builtin_trap();
  return 0;
}
