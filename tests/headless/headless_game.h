// The game's data, texts, sounds and store as the game and screen tests need
// them, headless: the built data set through the engine's file service with
// the archive mounted, the silent audio back end, the English texts, a fresh
// encrypted store and the given catalogue.
#pragma once

#include <string>

#include "text/file_source.h"

void prepareHeadlessGame(const std::string& writableFolder, FileSource& catalogue);
