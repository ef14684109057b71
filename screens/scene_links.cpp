/*
 * Keeps one scene factory in a file-local pointer and passes a level request on to whatever was
 * registered last.
 */
#include "screens/scene_links.h"

#include "engine/log.h"

namespace {
GameSceneFactory gGameScene = nullptr;
}

void setGameSceneFactory(GameSceneFactory factory) { gGameScene = factory; }

engine::Scene* gameSceneForLevel(int levelIndex) {
  if (!gGameScene) {
    engine::log("screens", "no game scene factory is set");
    return nullptr;
  }
  return gGameScene(levelIndex);
}
