// Joins the front end to the game: the game scene factory for the menus and
// lists, the hint store for the game, Esc in the game, and the splash as the
// first scene.
#pragma once

#include "engine/scene/scene.h"

// Sets the links; call once after start-up, before the first screen.
void connectFrontEnd();
// connectFrontEnd, then the splash scene (null if it cannot be made).
engine::Scene* createFrontEndScene();
