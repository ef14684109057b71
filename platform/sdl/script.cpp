/*
 * Reads a script, checks it and plays it against a ScriptHost in simulated time. loadScript turns
 * the file into commands through parseScript, checkFrameCount bounds the frames they could take,
 * and runScript then carries them out in order. Syntax errors are thus found before the first
 * command runs, and messages carry the number of the line they concern. Frame lengths come from a
 * FrameTimes, whose generator state moves on with each frame taken, so the same seed and commands
 * give the same lengths.
 */
#include "platform/sdl/script.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <utility>

#include "platform/sdl/options.h"

#include "text/file_source.h"

namespace pelmora::shell {

namespace {

// The words of a line up to a word that starts a comment.
std::vector<std::string> words(const std::string& line) {
  // Splitting is on white space alone, with no quoting, so a file name cannot hold a space, and
  // the carriage return of a CRLF line end drops away. A '#' inside a word stays part of it.
  std::istringstream in(line);
  std::vector<std::string> out;
  for (std::string w; in >> w && w[0] != '#';) out.push_back(w);
  return out;
}

// A time in whole frames of 1/60 s, the unit of the limit on a script's times.
double exactFrames(float seconds) { return std::round(double(seconds) / kScriptFrame); }

// NaN has to be refused here: it would slip through the comparisons that later check a time for
// being negative or too long.
bool number(const std::string& text, float& out) {
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size() && std::isfinite(out);
}

// Parses one line's arguments into the command; a message on failure.
std::string parseArguments(const std::vector<std::string>& w, ScriptCommand& c) {
  const std::string& name = w[0];
  if (name == "key") {
    if (w.size() != 2) return "expected \"key NAME\"";
    // Escape is settled before the lookup because it goes to the host's back() and not to key().
    c.kind = ScriptCommand::Back;
    if (w[1] == "escape") return {};
    const std::optional<engine::Key> key = engine::keyNamed(w[1]);
    if (!key) return "unknown key \"" + w[1] + "\"";
    c.kind = ScriptCommand::Key;
    c.key = *key;
    return {};
  }
  struct Shape {
    const char* name;
    ScriptCommand::Kind kind;
    size_t numbers;  // leading numeric arguments
    bool file;
    const char* usage;
  };
  static const Shape shapes[] = {
      {"wait", ScriptCommand::Wait, 1, false, "wait SECONDS"},
      {"tap", ScriptCommand::Tap, 2, false, "tap X Y"},
      {"drag", ScriptCommand::Drag, 5, false, "drag X1 Y1 X2 Y2 SECONDS"},
      {"resize", ScriptCommand::Resize, 2, false, "resize W H"},
      {"screenshot", ScriptCommand::Screenshot, 0, true, "screenshot FILE.png"},
      {"dump", ScriptCommand::Dump, 0, true, "dump FILE"},
      {"state", ScriptCommand::State, 0, true, "state FILE"},
      {"event", ScriptCommand::Event, 0, true, "event NAME"},
      {"quit", ScriptCommand::Quit, 0, false, "quit"},
  };
  for (const Shape& s : shapes) {
    if (name != s.name) continue;
    c.kind = s.kind;
    // The word count must match exactly: a drag is its name and five numbers, six words. An
    // event's name sits in the file slot.
    if (w.size() != 1 + s.numbers + (s.file ? 1 : 0)) return std::string("expected \"") + s.usage + "\"";
    // Room for the largest `numbers` in the table, the five of a drag; a command with more needs a
    // longer array.
    float v[5] = {};
    for (size_t i = 0; i < s.numbers; ++i) {
      if (!number(w[1 + i], v[i])) return "bad number \"" + w[1 + i] + "\" in \"" + s.usage + "\"";
    }
    switch (s.kind) {
      case ScriptCommand::Wait: c.seconds = v[0]; break;
      case ScriptCommand::Tap: c.from = c.to = {v[0], v[1]}; break;
      case ScriptCommand::Drag: c.from = {v[0], v[1]}, c.to = {v[2], v[3]}, c.seconds = v[4]; break;
      case ScriptCommand::Resize:
        for (int i = 0; i < 2; ++i)
          if (v[i] != std::floor(v[i]) || v[i] < 1 || v[i] > kMaxFrameSide)
            return "a frame side is a whole number of pixels from 1 to " + std::to_string(kMaxFrameSide);
        // The loop above has bounded both values, which matters because converting a float outside
        // the range of int is undefined.
        c.width = int(v[0]), c.height = int(v[1]);
        break;
      default: break;
    }
    // Commands without a time keep 0 seconds and pass both checks.
    if (c.seconds < 0) return "a time cannot be negative";
    if (exactFrames(c.seconds) > kMaxScriptFrames)
      return "a time cannot be longer than " + std::to_string(kMaxScriptFrames) + " frames of 1/60 s";
    if (s.file) c.file = w[1];
    if (s.kind == ScriptCommand::Event) {
      static const std::pair<const char*, SystemEvent> events[] = {
          {"background", SystemEvent::Background}, {"foreground", SystemEvent::Foreground},
          {"render-reset", SystemEvent::RenderReset}, {"back", SystemEvent::Back},
          {"low-memory", SystemEvent::LowMemory}};
      const auto* found = std::find_if(std::begin(events), std::end(events),
                                       [&](const auto& e) { return c.file == e.first; });
      if (found == std::end(events))
        return "unknown event \"" + c.file + "\" (background, foreground, render-reset, back, low-memory)";
      c.event = found->second;
      // The file slot only carried the event's name this far.
      c.file.clear();
    }
    return {};
  }
  return "unknown command \"" + name + "\"";
}

}  // namespace

bool parseScript(const std::string& text, std::vector<ScriptCommand>& commands, std::string& error) {
  commands.clear();
  std::istringstream in(text);
  // Counts blank and comment lines too, so the number in a message is the line's place in the
  // file.
  int number = 0;
  for (std::string line; std::getline(in, line);) {
    ++number;
    // The limit covers the whole line, its comment included, and is applied before the line is
    // split into words.
    if (line.size() > kMaxScriptLineBytes) {
      error = "line " + std::to_string(number) + ": a line is longer than " + std::to_string(kMaxScriptLineBytes) +
              " bytes";
      commands.clear();
      return false;
    }
    const std::vector<std::string> w = words(line);
    if (w.empty()) continue;
    ScriptCommand c;
    c.line = number;
    if (const std::string why = parseArguments(w, c); !why.empty()) {
      error = "line " + std::to_string(number) + ": " + why;
      // Drops the commands read so far, so a caller never holds the first half of a bad script.
      commands.clear();
      return false;
    }
    commands.push_back(c);
  }
  return true;
}

bool ScriptHost::state(const std::string&, std::string& error) {
  error = "this program writes no state";
  return false;
}

bool ScriptHost::event(SystemEvent, std::string& error) {
  error = "this program has no system to send events";
  return false;
}

// The distribution needs shortest <= longest, which parseFrameTime ensures for the command line. A
// default-made FrameTimes leaves uneven_ false and never draws from the generator.
FrameTimes::FrameTimes(float shortest, float longest, unsigned seed)
    : uneven_(true), random_(seed), length_(shortest, longest) {}

bool loadScript(const std::string& file, std::vector<ScriptCommand>& commands, std::string& error) {
  commands.clear();
  std::error_code ec;
  if (std::filesystem::is_directory(file, ec)) {
    error = "cannot read the script " + file + ": it is a folder";
    return false;
  }
  // Asked before reading, so that a huge file is not pulled into memory. When the size cannot be
  // had, as for a missing file, the check is passed over and readWholeFile decides.
  if (const uintmax_t size = std::filesystem::file_size(file, ec); !ec && size > kMaxScriptBytes) {
    error = "cannot read the script " + file + ": a script is at most " + std::to_string(kMaxScriptBytes) + " bytes";
    return false;
  }
  const std::optional<std::string> text = readWholeFile(file);
  if (!text) {
    error = "cannot read the script " + file;
    return false;
  }
  if (!parseScript(*text, commands, error)) {
    error = file + ": " + error;
    return false;
  }
  return true;
}

bool checkFrameCount(const std::vector<ScriptCommand>& commands, float shortest, std::string& error) {
  // A wait of S seconds runs at most S / shortest + 1 frames; a tap two; a drag three more than its wait.
  double frames = 0;
  for (const ScriptCommand& c : commands) {
    // The 4 is added to every command, even one that runs no frame, so the estimate errs on the
    // high side: a wait of 1 s with frames of 0.01 s counts as about 104. The sum is a double and
    // cannot overflow as an int would. `shortest` must be above 0.
    frames += double(c.seconds) / double(shortest) + 4;
    if (frames > kMaxScriptFrames) {
      char seconds[32];
      std::snprintf(seconds, sizeof seconds, "%g", double(shortest));
      error = "line " + std::to_string(c.line) + ": with frames of " + seconds + " s the script runs more than " +
              std::to_string(kMaxScriptFrames) + " frames by here";
      return false;
    }
  }
  return true;
}

// Draws a length once and keeps it until one() takes it. forFrames can therefore look at the
// coming frame to decide whether to stop without using up a number of the sequence. 0 can mean
// "none" because real lengths are above 0.
float FrameTimes::peek() {
  if (next_ == 0) next_ = uneven_ ? length_(random_) : kScriptFrame;
  return next_;
}

float FrameTimes::one() {
  const float dt = peek();
  next_ = 0;
  return dt;
}

bool runScript(const std::vector<ScriptCommand>& commands, ScriptHost& host, FrameTimes& frames, std::string& error) {
  // `now` is the simulated time run so far; `due` the time the commands have
  // asked for. Waits aim at `due`, so their overshoot carries into the next.
  double now = 0, due = 0;
  bool running = true;
  // The host's answer is kept in `running` as well as returned, so the steps after a forFrames
  // loop can tell that the program ended inside it.
  auto frame = [&](float dt) {
    now += dt;
    running = host.frame(dt);
    return running;
  };
  auto fail = [&](const ScriptCommand& c, const std::string& what, const std::string& why) {
    error = "line " + std::to_string(c.line) + ": " + what + ": " + why;
    return false;
  };
  for (const ScriptCommand& c : commands) {
    const double before = now;
    std::string why;
    switch (c.kind) {
      case ScriptCommand::Wait:
        due += c.seconds;
        // With frames of 0.03 s, a first wait of 0.05 s runs two frames and ends at 0.06. A second
        // one aims at 0.10, so it has 0.04 left and runs one frame, to 0.09. Counted from `now`
        // each time, it would run two and end at 0.12.
        frames.forFrames(due - now, [&](float dt, bool) { return frame(dt); });
        break;
      case ScriptCommand::Tap:
      case ScriptCommand::Drag: {
        // Down, a frame, one move a frame along the line (drags), up, a frame.
        host.touchBegan(c.from);
        if (!frame(frames.one())) break;
        if (c.kind == ScriptCommand::Drag) {
          // Along the line by the share of the drag's frames run, reaching its
          // end on the last; a copy of the generator draws them ahead to learn
          // how long they add up to.
          FrameTimes ahead = frames;
          double total = 0, done = 0;
          // Only adds up lengths and runs no frame on the host. `frames` itself has not moved, so
          // the loop below gets the same lengths again.
          ahead.forFrames(c.seconds, [&](float dt, bool) { return total += dt, true; });
          bool moved = false;
          frames.forFrames(c.seconds, [&](float dt, bool last) {
            done += dt;
            // A drag of 0.05 s over frames of 0.01, 0.02 and 0.02 s moves to 0.2, 0.6 and 1 of the
            // line. The last share is set to 1 outright, so rounding cannot leave the touch short
            // of its end.
            const float t = last ? 1.0f : float(done / total);
            host.touchMoved(c.from + (c.to - c.from) * t);
            moved = true;
            return frame(dt);
          });
          // A drag shorter than half a frame runs no frame above, yet the touch must still reach
          // its end before it lifts, so it gets one move and one frame.
          if (!moved && running) {
            host.touchMoved(c.to);
            frame(frames.one());
          }
        }
        if (running) {
          host.touchEnded(c.to);
          frame(frames.one());
        }
        break;
      }
      case ScriptCommand::Key:
      case ScriptCommand::Back:
        if (c.kind == ScriptCommand::Key) host.key(c.key);
        else host.back();
        frame(frames.one());
        break;
      case ScriptCommand::Resize:
        // Resizes, file writes and events ask for no frame here, so they add nothing to the
        // timeline. The first one that fails ends the script.
        if (!host.resize(c.width, c.height, why)) return fail(c, "resize", why);
        break;
      case ScriptCommand::Screenshot:
        if (!host.screenshot(c.file, why)) return fail(c, "screenshot", why);
        break;
      case ScriptCommand::Dump:
        if (!host.dump(c.file, why)) return fail(c, "dump", why);
        break;
      case ScriptCommand::State:
        if (!host.state(c.file, why)) return fail(c, "state", why);
        break;
      case ScriptCommand::Event:
        if (!host.event(c.event, why)) return fail(c, "event", why);
        break;
      case ScriptCommand::Quit: return true;
    }
    // The program ending by itself counts as success, and the commands left are not run.
    if (!running) return true;
    // Taps and drags take the time their frames took.
    if (c.kind != ScriptCommand::Wait) due += now - before;
  }
  return true;
}

}  // namespace pelmora::shell
