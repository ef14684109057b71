// The --script language: one command a line, run in simulated time (every
// frame is exactly 1/60 s and nothing waits for real time).
//
//   wait SECONDS               run frames for that long
//   tap X Y                    touch down and up at a design point
//   drag X1 Y1 X2 Y2 SECONDS   touch down, move every frame along the line, touch up
//   screenshot FILE.png        write the current frame
//   dump FILE                  write the running scene's node tree
//   quit                       stop here (exit status 0)
//
// Coordinates are design points, origin at the lower left. A word starting
// with '#' begins a comment to the end of its line; blank lines are skipped.
// Times run up to INT_MAX frames.
#pragma once

#include <string>
#include <vector>

#include "engine/geometry.h"

namespace pelmora::desktop {

constexpr float kScriptFrame = 1.0f / 60;

struct ScriptCommand {
  enum Kind { Wait, Tap, Drag, Screenshot, Dump, Quit } kind = Quit;
  int line = 0;
  float seconds = 0;
  engine::Vec2 from, to;
  std::string file;
};

// False with "line N: ..." in `error` at the first bad line; nothing runs then.
bool parseScript(const std::string& text, std::vector<ScriptCommand>& commands, std::string& error);
// Reads and parses the script in `file`; false with a message naming the file
// when it cannot be read (a folder, say) or has a bad line.
bool loadScript(const std::string& file, std::vector<ScriptCommand>& commands, std::string& error);

// What the script drives: the program's frame loop and input.
class ScriptHost {
 public:
  virtual ~ScriptHost() = default;
  // One frame of `dt` seconds; false once the program has ended.
  virtual bool frame(float dt) = 0;
  virtual void touchBegan(engine::Vec2 world) = 0;
  virtual void touchMoved(engine::Vec2 world) = 0;
  virtual void touchEnded(engine::Vec2 world) = 0;
  // False with a reason when the file cannot be written.
  virtual bool screenshot(const std::string& file, std::string& error) = 0;
  virtual bool dump(const std::string& file, std::string& error) = 0;
};

// Frames that `seconds` of simulated time take (rounded to the nearest frame).
int framesFor(float seconds);

// Runs the commands; false with "line N: ..." in `error` when one fails.
// Ends early (true) on quit or when the program ends.
bool runScript(const std::vector<ScriptCommand>& commands, ScriptHost& host, std::string& error);

}  // namespace pelmora::desktop
