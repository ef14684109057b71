/*
 * Loads a named file whole, in binary mode so no byte is translated; one that cannot be opened
 * gives nullopt.
 */
#include "engine/render/resource_bytes.h"

#include <fstream>
#include <sstream>

namespace engine {

std::optional<std::string> readResource(const std::string& name) {
  std::ifstream in(name, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

std::string writableFolder() { return ""; }

}  // namespace engine
