// The engine's demonstration, which the desktop program shows with --demo: a
// small scene that puts the engine's parts to work (sprites made in code
// running actions, a label with an outline, a one-item menu, a table view and
// a particle burst). It uses the engine alone, nothing of the game.
#pragma once

namespace engine {
class Scene;
}

namespace pelmora::desktop {

// Reads "fonts/tc.ttf" through the file service; without it the texts are
// left out (logged) and the rest still shows.
engine::Scene* createDemoScene();

}  // namespace pelmora::desktop
