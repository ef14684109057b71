// The engine keeps every font it opened for the rest of the run, as the game
// wants, and objects handed to its pool wait for the next frame; a test
// program closes the one and drains the other when its last test is done.
#include <gtest/gtest.h>

#include "engine/ref.h"
#include "engine/render/text_raster.h"

namespace {

class EngineShutdown : public ::testing::Environment {
 public:
  void TearDown() override {
    engine::pool::drain();
    engine::closeAllFonts();
  }
};

// Registered before main runs, so every program that links this shuts the engine down.
[[maybe_unused]] ::testing::Environment* const gShutdown = ::testing::AddGlobalTestEnvironment(new EngineShutdown);

}  // namespace
