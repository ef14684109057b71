// The game's data, texts, sounds and store as the game and screen tests need
// them, headless: the built data set through the engine's file service with
// the archive mounted, the silent audio back end, the English texts, a fresh
// encrypted store and the given catalogue.
#pragma once

#include <string>

#include "text/file_source.h"

void prepareHeadlessGame(const std::string& writableFolder, FileSource& catalogue);
// All of that but the last step: `catalogue` is only made where the levels
// come from, and neither they nor the store are loaded, as a fresh program
// finds them.
void prepareHeadlessData(const std::string& writableFolder, FileSource& catalogue);
