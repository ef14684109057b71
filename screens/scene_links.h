// The front end opens the game scene through a factory set at start-up, so the
// screens library does not depend on the game library that is built on it.
#pragma once

#include "engine/scene/scene.h"

using GameSceneFactory = engine::Scene* (*)(int levelIndex);

void setGameSceneFactory(GameSceneFactory factory);
// The game for a level index; null (logged) without a factory or for a bad index.
engine::Scene* gameSceneForLevel(int levelIndex);
