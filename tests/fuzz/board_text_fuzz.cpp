// Board texts from anywhere: reading, checking, drawing and, once a text
// passes the check, writing it back and solving it must all hold together.
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "core/board_text.h"
#include "core/solver.h"

static void require(bool holds) {
  if (!holds) std::abort();
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const BlockList blocks = blocksOfBoardText(text);
  std::ostringstream drawing;
  printBoard(blocks, drawing);  // whatever the text holds, drawing stays in bounds
  renderBlocks(blocks);
  const auto level = checkLevelRules(text);
  const auto error = checkBoardText(text);
  if (error) {
    require(level.has_value());
    require(!error->describe().empty());
    return 0;
  }
  require(!checkBlocks(blocks));
  const std::string written = formatBoardText(blocks);
  require(!checkBoardText(written));
  require(renderBlocks(blocksOfBoardText(written)) == renderBlocks(blocks));
  require(formatBoardText(blocksOfBoardText(written)) == written);
  const Solution solution = findSolution(blocks);
  require(solution.status == SolveStatus::kSolved || solution.status == SolveStatus::kNoSolution);
  return 0;
}
