/*
 * Turns the program's argument words into an Options value, or into one message that names the
 * argument at fault. parseOptions walks the words once from left to right and hands sizes, times
 * and numbers to small parsers that must use up their whole text. The two public parsers fill
 * their outputs only on success, so a refused value leaves the caller's defaults alone.
 * fitDefaultFrame stands apart from the parsing: it works out a frame for when no size was given,
 * which Options marks with a width of 0.
 */
#include "platform/sdl/options.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace pelmora::shell {

// Only the side limit comes from its constant. The other defaults are written out by hand, such as
// 700x1150, which fitDefaultFrame holds as numbers, so a change there needs one here.
std::string usage() {
  return "usage: pelmora [--size WxH] [--data-dir DIR] [--resources DIR] [--headless] [--script FILE]\n"
         "               [--frame-time MIN:MAX] [--seed N] [--draw-every-frame] [--level N] [--demo]\n"
         "  --size WxH       window frame in pixels, each side 1 to " + std::to_string(kMaxFrameSide) +
         " (default 700x1150, fitted to the desktop)\n"
         "  --data-dir DIR   writable folder (default $XDG_DATA_HOME/pelmora or ~/.local/share/pelmora)\n"
         "  --resources DIR  resource root (default $PELMORA_RESOURCES, else resources/ or share/pelmora/ beside bin/)\n"
         "  --headless       no window: draw into memory at the frame size\n"
         "  --script FILE    run FILE's commands in simulated time, then exit\n"
         "  --frame-time MIN:MAX  script frames of uneven length, MIN to MAX seconds each (default 1/60 s each)\n"
         "  --seed N         seed of a script's uneven frame lengths and particle bursts (default 1)\n"
         "  --draw-every-frame  draw every frame, even when nothing on screen changed\n"
         "  --level N        play level index N directly; leaving it ends the program\n"
         "  --demo           show the engine's demonstration scene instead of the game\n";
}

// from_chars skips no leading space and takes no plus sign, and the check on `end` refuses
// leftovers such as the "px" of "12px". Empty text and numbers too big for an int fail too. A
// minus sign passes, so callers check the range themselves.
static bool parseWhole(std::string_view text, int& out) {
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size();
}

// `out` may already hold a number outside the range when this returns false, so callers pass a
// local.
static bool parseSide(std::string_view text, int& out) { return parseWhole(text, out) && out >= 1 && out <= kMaxFrameSide; }

// from_chars reads "inf" and "nan" as numbers, hence the isfinite test.
static bool parseSeconds(std::string_view text, float& out) {
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size() && std::isfinite(out);
}

bool parseFrameTime(const std::string& text, float& shortest, float& longest) {
  // Splits at the first colon; a second one stays in the right half and makes it fail as a number.
  const size_t colon = text.find(':');
  if (colon == std::string::npos) return false;
  float a = 0, b = 0;
  if (!parseSeconds(std::string_view(text).substr(0, colon), a) || !parseSeconds(std::string_view(text).substr(colon + 1), b))
    return false;
  // MIN must be above 0: checkFrameCount divides by it, and a frameTimeMax of 0 stands for even
  // frames.
  if (!(a > 0 && a <= b && b <= 1)) return false;
  shortest = a;
  longest = b;
  return true;
}

bool parseFrameSize(const std::string& text, int& width, int& height) {
  const size_t x = text.find('x');
  if (x == std::string::npos) return false;
  int w = 0, h = 0;
  if (!parseSide(std::string_view(text).substr(0, x), w) || !parseSide(std::string_view(text).substr(x + 1), h)) return false;
  width = w;
  height = h;
  return true;
}

std::optional<Options> parseOptions(const std::vector<std::string>& args, int levelCount, std::string& error) {
  Options o;
  // A repeated option overwrites the earlier one. --help does not stop the walk, so a bad word
  // after it is still an error.
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Takes the next word and moves `i` past it, so the loop does not read it as an option. A word
    // that starts with dashes is taken as it stands: "--script --demo" names a file "--demo".
    // Empty values are refused because "" in Options means the option was not given.
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size() || args[i + 1].empty()) {
        error = a + " needs a value";
        return false;
      }
      out = args[++i];
      return true;
    };
    // The option's value as a whole number, 0 or more.
    auto whole = [&](const char* what, int& out) {
      std::string text;
      if (!value(text)) return false;
      if (!parseWhole(text, out) || out < 0) {
        error = a + " wants " + what + " (0 or more), not \"" + text + "\"";
        return false;
      }
      return true;
    };
    std::string size;
    if (a == "--help" || a == "-h") {
      o.help = true;
    } else if (a == "--headless") {
      o.headless = true;
    } else if (a == "--demo") {
      o.demo = true;
    } else if (a == "--size") {
      if (!value(size)) return std::nullopt;
      if (!parseFrameSize(size, o.width, o.height)) {
        error = "--size wants WxH in pixels, each side 1 to " + std::to_string(kMaxFrameSide) + ", such as 720x1280, not \"" +
                size + "\"";
        return std::nullopt;
      }
    } else if (a == "--data-dir") {
      if (!value(o.dataDir)) return std::nullopt;
    } else if (a == "--resources") {
      if (!value(o.resourceDir)) return std::nullopt;
    } else if (a == "--script") {
      if (!value(o.script)) return std::nullopt;
    } else if (a == "--frame-time") {
      std::string text;
      if (!value(text)) return std::nullopt;
      if (!parseFrameTime(text, o.frameTimeMin, o.frameTimeMax)) {
        error = "--frame-time wants MIN:MAX in seconds, 0 < MIN <= MAX <= 1, such as 0.005:0.05, not \"" + text + "\"";
        return std::nullopt;
      }
    } else if (a == "--seed") {
      int seed = 0;
      if (!whole("a whole number", seed)) return std::nullopt;
      o.seed = unsigned(seed);
    } else if (a == "--draw-every-frame") {
      o.drawEveryFrame = true;
    } else if (a == "--level") {
      std::string text;
      int level = 0;
      if (!value(text)) return std::nullopt;
      if (!parseWhole(text, level) || level < 0 || level >= levelCount) {
        error = "--level wants a level index from 0 to " + std::to_string(levelCount - 1) + ", not \"" + text + "\"";
        return std::nullopt;
      }
      o.level = level;
    } else {
      error = "unknown option \"" + a + "\"";
      return std::nullopt;
    }
  }
  // Checked after the loop so that --script may come before or after --frame-time.
  if (o.frameTimeMax > 0 && o.script.empty()) {
    error = "--frame-time drives the frames of a --script";
    return std::nullopt;
  }
  return o;
}

void fitDefaultFrame(int desktopWidth, int desktopHeight, int& width, int& height) {
  constexpr int kWidth = 700, kHeight = 1150;
  double scale = 1;
  if (desktopWidth > 0 && desktopHeight > 0) {
    // The tighter side decides, and 1.0 keeps the frame from growing. On a 1920 x 1080 desktop the
    // height allows 972 / 1150, about 0.845, which gives a frame about 591 wide and 972 high. An
    // area with a side of 0 counts as unknown and leaves the scale at 1.
    scale = std::min({1.0, desktopWidth * 0.9 / kWidth, desktopHeight * 0.9 / kHeight});
  }
  width = std::max(1, int(kWidth * scale));
  height = std::max(1, int(kHeight * scale));
}

}  // namespace pelmora::shell
