// The --script language: one command a line, run in simulated time (every
// frame is exactly 1/60 s, or of uneven lengths from a seeded generator, and
// nothing waits for real time).
//
//   wait SECONDS               run frames for that long
//   tap X Y                    touch down and up at a design point
//   drag X1 Y1 X2 Y2 SECONDS   touch down, move every frame along the line, touch up
//   key NAME                   press a key, then run a frame: tab, shift+tab, left,
//                              right, up, down, enter, backspace, u, r, h, or
//                              escape (the back action)
//   resize W H                 give the program a frame of W x H pixels
//   screenshot FILE.png        write the current frame
//   dump FILE                  write the frame, design and visible area, then the running scene's node tree
//   state FILE                 write what the program holds (frames run and drawn, whether frames and
//                              music go on, cached textures, search paths, archives)
//   event NAME                 the system tells the program: background, foreground, render-reset
//                              (its GL context was lost), back (the phone's Back key), low-memory
//   quit                       stop here (exit status 0)
//
// Coordinates are design points, origin at the lower left. A word starting
// with '#' begins a comment to the end of its line; blank lines are skipped.
// Times run up to kMaxScriptFrames frames of 1/60 s, and a whole script runs
// at most kMaxScriptFrames frames. The script keeps a timeline: each wait
// ends on the frame nearest to the time the commands so far add up to, so
// uneven frames never make a script drift.
#pragma once

#include <climits>
#include <cstddef>
#include <random>
#include <string>
#include <vector>

#include "engine/geometry.h"
#include "engine/scene/keys.h"

namespace pelmora::shell {

constexpr float kScriptFrame = 1.0f / 60;
// The most frames a time, and a whole script, may take: the driver counts frames in an int.
constexpr int kMaxScriptFrames = INT_MAX;
// A script is a short list of commands: a file or a line longer than these is refused, not read.
constexpr size_t kMaxScriptBytes = 1 << 20;
constexpr size_t kMaxScriptLineBytes = 4096;

// What the system may tell the program, as a script names it.
enum class SystemEvent { Background, Foreground, RenderReset, Back, LowMemory };

struct ScriptCommand {
  enum Kind { Wait, Tap, Drag, Key, Back, Resize, Screenshot, Dump, State, Event, Quit } kind = Quit;
  SystemEvent event = SystemEvent::Back;
  int line = 0;
  float seconds = 0;
  engine::Vec2 from, to;
  engine::Key key = engine::Key::Tab;
  int width = 0, height = 0;  // resize, in pixels
  std::string file;
};

// The length of each frame a script runs: exactly kScriptFrame, or drawn
// uniformly from [shortest, longest] by a generator with a fixed seed, so a
// run with uneven frames is repeatable.
class FrameTimes {
 public:
  FrameTimes() = default;
  FrameTimes(float shortest, float longest, unsigned seed);
  // Calls step(dt, last) for each of the frames whose end comes nearest to
  // `seconds` from now (none for less than half a frame), one at a time, so
  // a wait of a year holds no list of its frames; stops when step is false.
  template <class Step>
  void forFrames(double seconds, Step step) {
    for (double time = 0; seconds - time > double(peek()) / 2;) {
      const float dt = one();
      time += dt;
      if (!step(dt, !(seconds - time > double(peek()) / 2))) return;
    }
  }
  float one();

 private:
  float peek();

  bool uneven_ = false;
  std::mt19937 random_;
  std::uniform_real_distribution<float> length_;
  float next_ = 0;  // drawn and not used yet; 0 for none
};

// False with "line N: ..." in `error` at the first bad line; nothing runs then.
bool parseScript(const std::string& text, std::vector<ScriptCommand>& commands, std::string& error);
// Reads and parses the script in `file`; false with a message naming the file
// when it cannot be read (a folder, say), is too long or has a bad line.
bool loadScript(const std::string& file, std::vector<ScriptCommand>& commands, std::string& error);

// False with "line N: ..." in `error` when the commands up to line N could run
// more than kMaxScriptFrames frames with every frame `shortest` seconds long
// (a script of frames far shorter than 1/60 s would otherwise never end).
bool checkFrameCount(const std::vector<ScriptCommand>& commands, float shortest, std::string& error);

// What the script drives: the program's frame loop and input.
class ScriptHost {
 public:
  virtual ~ScriptHost() = default;
  // One frame of `dt` seconds; false once the program has ended.
  virtual bool frame(float dt) = 0;
  virtual void touchBegan(engine::Vec2 world) = 0;
  virtual void touchMoved(engine::Vec2 world) = 0;
  virtual void touchEnded(engine::Vec2 world) = 0;
  virtual void key(engine::Key key) = 0;
  // Escape, or the phone's Back.
  virtual void back() = 0;
  // False with a reason when the file cannot be written.
  virtual bool screenshot(const std::string& file, std::string& error) = 0;
  virtual bool dump(const std::string& file, std::string& error) = 0;
  // A new frame size in pixels; false with a reason when it cannot be had.
  virtual bool resize(int width, int height, std::string& error) = 0;
  // A host without a system or without a state to write says so (false, with the reason).
  virtual bool state(const std::string& file, std::string& error);
  virtual bool event(SystemEvent event, std::string& error);
};

// Runs the commands with frames from `frames`; false with "line N: ..." in
// `error` when one fails. Ends early (true) on quit or when the program ends.
bool runScript(const std::vector<ScriptCommand>& commands, ScriptHost& host, FrameTimes& frames, std::string& error);

}  // namespace pelmora::shell
