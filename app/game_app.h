// The application: the start-up the screens rely on, going to the background
// and back, and the first scene. The platform shell calls these.
#pragma once

#include <optional>

class GameApp {
 public:
  // The start-up sequence, then the first scene: the game for `level` when one
  // is given, otherwise the splash. False when the first scene cannot be made
  // (a level outside the catalogue).
  bool applicationDidFinishLaunching(std::optional<int> level = std::nullopt);
  // Stops the frame loop, then pauses the music; the foreground undoes both.
  void applicationDidEnterBackground();
  void applicationWillEnterForeground();
  // The frame loop has ended: the music stops and its track is forgotten, so
  // that a next run in the same process (the phone's activity made anew)
  // starts it again.
  void applicationWillEnd();

  // The steps before the first scene: design resolution for the frame,
  // search paths, the resource archive, the string tables, the frame
  // interval, rand's seed, the media folder and the store's folder: one
  // start-up for the splash and for a run that opens at a level.
  static void startUp();
  // Replaces whatever runs with the game for a level index; the program ends
  // when the player leaves it. False for an index outside the catalogue.
  static bool runLevel(int levelIndex);
};
