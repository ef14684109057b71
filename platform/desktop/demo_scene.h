// What the desktop program shows until the game's screens exist: a small
// scene that puts the engine's parts to work (a sprite made in code running
// an action, a label with an outline, a one-item menu and a table view, and
// the game's star with a particle burst when the game data is built).
#pragma once

namespace engine {
class Scene;
}

namespace pelmora::desktop {

// Reads "fonts/tc.ttf" through the file service; without it the texts are
// left out (logged) and the rest still shows.
engine::Scene* createDemoScene();

}  // namespace pelmora::desktop
