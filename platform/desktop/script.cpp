/*
 * Turns script text into a list of commands and plays that list against a host, frame by frame.
 * Parsing splits each line into words and checks them against a table of command shapes; the first
 * bad line empties the list, so a script with an error never starts. Playing counts time in whole
 * frames, with the same rounding the parser uses for its limit, and stops once the host reports
 * that the program has ended.
 */
#include "platform/desktop/script.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <filesystem>
#include <sstream>

#include "text/file_source.h"

namespace pelmora::desktop {

namespace {

// The words of a line up to a word that starts a comment.
std::vector<std::string> words(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> out;
  // A successful extraction never yields an empty word, so w[0] exists. A '#' inside a word, as in
  // shot#1.png, stays part of it.
  for (std::string w; in >> w && w[0] != '#';) out.push_back(w);
  return out;
}

// The frames of a time before they are cut to the int the driver counts in.
double exactFrames(float seconds) { return std::round(double(seconds) / kScriptFrame); }

bool number(const std::string& text, float& out) {
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  // from_chars stops at the first character it cannot use, so the end test rejects "1.5s";
  // isfinite rejects "inf" and "nan", which from_chars accepts.
  return ec == std::errc() && end == text.data() + text.size() && std::isfinite(out);
}

// Parses one line's arguments into the command; a message on failure.
std::string parseArguments(const std::vector<std::string>& w, ScriptCommand& c) {
  const std::string& name = w[0];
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
      {"screenshot", ScriptCommand::Screenshot, 0, true, "screenshot FILE.png"},
      {"dump", ScriptCommand::Dump, 0, true, "dump FILE"},
      {"quit", ScriptCommand::Quit, 0, false, "quit"},
  };
  for (const Shape& s : shapes) {
    if (name != s.name) continue;
    c.kind = s.kind;
    // The count must match exactly: drag needs 1 + 5 = 6 words, screenshot 1 + 0 + 1 = 2. This
    // keeps the reads of w[1 + i] and w[1] below in range.
    if (w.size() != 1 + s.numbers + (s.file ? 1 : 0)) return std::string("expected \"") + s.usage + "\"";
    // Sized for drag, the command with the most numbers; a shape with more needs a larger array.
    float v[5] = {};
    for (size_t i = 0; i < s.numbers; ++i) {
      if (!number(w[1 + i], v[i])) return "bad number \"" + w[1 + i] + "\" in \"" + s.usage + "\"";
    }
    switch (s.kind) {
      case ScriptCommand::Wait: c.seconds = v[0]; break;
      case ScriptCommand::Tap: c.from = c.to = {v[0], v[1]}; break;
      case ScriptCommand::Drag: c.from = {v[0], v[1]}, c.to = {v[2], v[3]}, c.seconds = v[4]; break;
      default: break;
    }
    if (c.seconds < 0) return "a time cannot be negative";
    // Compared as a double, because converting a value beyond INT_MAX to int is undefined.
    if (exactFrames(c.seconds) > INT_MAX)
      return "a time cannot be longer than " + std::to_string(INT_MAX) + " frames of 1/60 s";
    if (s.file) c.file = w[1];
    return {};
  }
  return "unknown command \"" + name + "\"";
}

}  // namespace

bool parseScript(const std::string& text, std::vector<ScriptCommand>& commands, std::string& error) {
  commands.clear();
  std::istringstream in(text);
  int number = 0;
  for (std::string line; std::getline(in, line);) {
    // Counted before blank lines are skipped, so messages match the line numbers in the file.
    ++number;
    const std::vector<std::string> w = words(line);
    if (w.empty()) continue;
    ScriptCommand c;
    c.line = number;
    if (const std::string why = parseArguments(w, c); !why.empty()) {
      error = "line " + std::to_string(number) + ": " + why;
      commands.clear();
      return false;
    }
    commands.push_back(c);
  }
  return true;
}

bool loadScript(const std::string& file, std::vector<ScriptCommand>& commands, std::string& error) {
  commands.clear();
  std::error_code ec;
  // The error_code overload does not throw; a missing file gives false here and is reported by the
  // read below.
  if (std::filesystem::is_directory(file, ec)) {
    error = "cannot read the script " + file + ": it is a folder";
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

int framesFor(float seconds) {
  // Parsed commands never hold other times; a hand-made one is clamped, not cast out of range.
  const double frames = exactFrames(seconds);
  // Written as !(frames > 0) so that NaN also gives 0; a frames <= 0 test would let it reach the
  // cast. 0.02 s is 1.2 frames and gives 1.
  return !(frames > 0) ? 0 : int(std::min(frames, double(INT_MAX)));
}

bool runScript(const std::vector<ScriptCommand>& commands, ScriptHost& host, std::string& error) {
  for (const ScriptCommand& c : commands) {
    bool running = true;
    std::string why;
    switch (c.kind) {
      case ScriptCommand::Wait:
        for (int i = framesFor(c.seconds); i > 0 && running; --i) running = host.frame(kScriptFrame);
        break;
      case ScriptCommand::Tap:
      case ScriptCommand::Drag: {
        // Down, a frame, one move a frame along the line (drags), up, a frame.
        host.touchBegan(c.from);
        running = host.frame(kScriptFrame);
        // A drag makes at least one move, even in 0 seconds, so the finger reaches its end point
        // before lifting. For 0.5 s there are 30 steps, and t runs from 1/30 to exactly 1.
        const int steps = c.kind == ScriptCommand::Drag ? std::max(1, framesFor(c.seconds)) : 0;
        for (int i = 1; i <= steps && running; ++i) {
          const float t = float(i) / float(steps);
          host.touchMoved(c.from + (c.to - c.from) * t);
          running = host.frame(kScriptFrame);
        }
        if (running) {
          host.touchEnded(c.to);
          running = host.frame(kScriptFrame);
        }
        break;
      }
      case ScriptCommand::Screenshot:
        if (!host.screenshot(c.file, why)) {
          error = "line " + std::to_string(c.line) + ": screenshot: " + why;
          return false;
        }
        break;
      case ScriptCommand::Dump:
        if (!host.dump(c.file, why)) {
          error = "line " + std::to_string(c.line) + ": dump: " + why;
          return false;
        }
        break;
      case ScriptCommand::Quit: return true;
    }
    // The program ending by itself counts as success, and the remaining commands are dropped.
    if (!running) return true;
  }
  return true;
}

}  // namespace pelmora::desktop
