#include "engine/render/text_raster.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <map>
#include <memory>

#include "engine/render/detail/resource_bytes.h"
#include "text/log.h"
#include "text/utf8.h"

namespace engine {

namespace {

// The font file's bytes must stay alive as long as SDL_ttf reads from them;
// every size of one font shares one copy.
struct OpenFont {
  std::shared_ptr<const std::string> bytes;
  TTF_Font* font = nullptr;
};

std::map<std::pair<std::string, int>, OpenFont>& fonts() {
  static std::map<std::pair<std::string, int>, OpenFont> open;
  return open;
}

std::shared_ptr<const std::string> fontBytes(const std::string& name) {
  for (const auto& [key, entry] : fonts())
    if (key.first == name) return entry.bytes;
  std::optional<std::string> bytes = readResource(name);
  return bytes ? std::make_shared<const std::string>(std::move(*bytes)) : nullptr;
}

TTF_Font* fontFor(const std::string& name, int points, std::string* error) {
  if (!TTF_WasInit() && TTF_Init() != 0) {
    if (error) *error = std::string("cannot start SDL_ttf: ") + TTF_GetError();
    return nullptr;
  }
  auto& open = fonts();
  const auto key = std::make_pair(name, points);
  if (auto it = open.find(key); it != open.end()) return it->second.font;
  OpenFont entry{fontBytes(name), nullptr};
  if (!entry.bytes) {
    if (error) *error = "font not found: " + name;
    return nullptr;
  }
  SDL_RWops* rw = SDL_RWFromConstMem(entry.bytes->data(), int(entry.bytes->size()));
  entry.font = rw ? TTF_OpenFontRW(rw, 1, points) : nullptr;
  if (!entry.font) {
    if (error) *error = "cannot open font " + name + ": " + TTF_GetError();
    return nullptr;
  }
  return open.emplace(key, std::move(entry)).first->second.font;
}

bool breaksAround(uint32_t c) {
  // CJK scripts and their punctuation wrap between any two characters.
  return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
         (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x2FFFF);
}

constexpr uint32_t kWordJoinerCode = 0x2060;  // kWordJoiner

bool oneOf(uint32_t c, std::u32string_view set) { return set.find(c) != std::u32string_view::npos; }

// Closing punctuation, small kana and marks that belong to the character
// before them: no line starts with one.
bool opensNoLine(uint32_t c) {
  return oneOf(c, U"。，、．？！：；」』）〉》】〕〗〙〛〞〟｝］｠｡､ー〜～・‥…’”%)]},.!?:;") ||
         oneOf(c, U"々〻ゝゞヽヾぁぃぅぇぉっゃゅょゎゕゖァィゥェォッャュョヮヵヶㇰㇱㇲㇳㇴㇵㇶㇷㇸㇹㇺㇻㇼㇽㇾㇿ");
}

// Opening punctuation belongs to the character after it: no line ends with one.
bool closesNoLine(uint32_t c) { return oneOf(c, U"「『（〈《【〔〖〘〚〝｛［｟‘“([{"); }

uint32_t firstChar(std::string_view s) { return s.empty() ? 0 : utf8CharAt(s, 0).code; }

uint32_t lastChar(std::string_view s) {
  size_t at = s.size();
  while (at > 0 && isUtf8Continuation(uint8_t(s[at - 1]))) --at;
  return at > 0 ? utf8CharAt(s, at - 1).code : 0;
}

// A unit of line breaking: what no break may split.
struct Unit {
  std::string text;
  bool joinNext = false;  // a word joiner followed it
};

// Words, single spaces and single CJK characters, where a line may break;
// then kept together where the rules of CJK text forbid a break: before
// closing punctuation, after opening punctuation, and around a word joiner,
// which is dropped.
std::vector<std::string> breakUnits(std::string_view paragraph) {
  std::vector<Unit> units;
  size_t start = 0, i = 0;
  auto flush = [&](size_t end) {
    if (end > start) units.push_back({std::string(paragraph.substr(start, end - start))});
    start = end;
  };
  while (i < paragraph.size()) {
    const Utf8Char c = utf8CharAt(paragraph, i);
    if (c.code == kWordJoinerCode) {
      flush(i);
      if (!units.empty()) units.back().joinNext = true;
      start = i + c.length;
    } else if (c.code == ' ' || breaksAround(c.code)) {
      flush(i);
      flush(i + c.length);
    }
    i += c.length;
  }
  flush(paragraph.size());

  std::vector<std::string> kept;
  bool joinPrevious = false;
  for (const Unit& unit : units) {
    const bool glue = !kept.empty() && unit.text != " " && kept.back() != " " &&
                      (joinPrevious || opensNoLine(firstChar(unit.text)) || closesNoLine(lastChar(kept.back())));
    if (glue)
      kept.back() += unit.text;
    else
      kept.push_back(unit.text);
    joinPrevious = unit.joinNext;
  }
  return kept;
}

void trimTrailingSpaces(std::string& line) {
  while (!line.empty() && line.back() == ' ') line.pop_back();
}

std::string withoutJoiners(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    const Utf8Char c = utf8CharAt(text, i);
    if (c.code != kWordJoinerCode) out.append(text.substr(i, c.length));
    i += c.length;
  }
  return out;
}

// Cuts a word too long for any line between its characters.
void cutWord(std::string_view word, float width, const std::function<float(std::string_view)>& measure,
             std::vector<std::string>& lines, std::string& line) {
  for (size_t i = 0; i < word.size();) {
    const size_t length = utf8CharAt(word, i).length;
    std::string candidate = line + std::string(word.substr(i, length));
    if (!line.empty() && measure(candidate) > width) {
      lines.push_back(line);
      candidate = std::string(word.substr(i, length));
    }
    line = std::move(candidate);
    i += length;
  }
}

}  // namespace

std::vector<std::string> wrapLines(std::string_view utf8, float width,
                                   const std::function<float(std::string_view)>& measure) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (true) {
    const size_t end = std::min(utf8.find('\n', start), utf8.size());
    const std::string_view paragraph = utf8.substr(start, end - start);
    std::string whole = withoutJoiners(paragraph);
    if (width <= 0) {
      lines.push_back(std::move(whole));
    } else if (measure(whole) <= width) {
      // Most texts fit their box: one measure instead of one per word.
      trimTrailingSpaces(whole);
      lines.push_back(std::move(whole));
    } else {
      std::string line;
      const size_t firstLine = lines.size();
      for (std::string_view unit : breakUnits(paragraph)) {
        if (line.empty() && unit == " " && lines.size() > firstLine) continue;  // no leading space after a wrap
        const std::string candidate = line + std::string(unit);
        if (measure(candidate) <= width) {
          line = candidate;
          continue;
        }
        trimTrailingSpaces(line);
        if (!line.empty()) lines.push_back(line);
        line.clear();
        if (unit == " ") continue;
        if (measure(unit) <= width) {
          line = std::string(unit);
        } else {
          cutWord(unit, width, measure, lines, line);
        }
      }
      trimTrailingSpaces(line);
      lines.push_back(line);
    }
    if (end >= utf8.size()) break;
    start = end + 1;
  }
  return lines;
}

namespace {

// One rendered line: SDL_ttf's white rendering as ARGB8888, whose alpha is
// the coverage. Read in place, with no copy.
struct Coverage {
  std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> surface{nullptr, SDL_FreeSurface};
  int width() const { return surface ? surface->w : 0; }
  int height() const { return surface ? surface->h : 0; }
  const uint32_t* row(int y) const {
    return reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(surface->pixels) + size_t(y) * surface->pitch);
  }
};

Coverage renderCoverage(TTF_Font* font, const std::string& line) {
  Coverage c;
  if (line.empty()) return c;
  SDL_Surface* rendered = TTF_RenderUTF8_Blended(font, line.c_str(), SDL_Color{255, 255, 255, 255});
  if (!rendered) return c;
  if (rendered->format->format != SDL_PIXELFORMAT_ARGB8888) {
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(rendered);
    if (!(rendered = argb)) return c;
  }
  c.surface.reset(rendered);
  SDL_LockSurface(rendered);  // SDL_FreeSurface unlocks it
  return c;
}

// A text of one line with no trailing space, rendered, when it fits `width`,
// as most texts do. SDL_ttf's rendering is as wide as its measure of the
// text, so wrapping, which would measure it first, keeps it whole.
std::optional<Coverage> renderedIfFitting(TTF_Font* font, const std::string& utf8, float width) {
  if (width <= 0 || utf8.empty() || utf8.back() == ' ' || utf8.find('\n') != std::string::npos) return std::nullopt;
  Coverage c = renderCoverage(font, utf8);
  if (float(c.width()) > width) return std::nullopt;
  return c;
}

// Straight-alpha "over" of a colour at `coverage` onto one canvas pixel.
void paintPixel(uint8_t* d, uint8_t coverage, Color4B color) {
  if (coverage == 0) return;
  // Opaque colour on a clear pixel, as most text is: the blend below
  // gives the colour and the coverage exactly, so skip its arithmetic.
  if (color.a == 255 && d[3] == 0) {
    d[0] = color.r, d[1] = color.g, d[2] = color.b, d[3] = coverage;
    return;
  }
  const float src = coverage / 255.0f * (color.a / 255.0f);
  if (src <= 0) return;
  const float dst = d[3] / 255.0f;
  const float out = src + dst * (1 - src);
  const uint8_t rgb[3] = {color.r, color.g, color.b};
  for (int k = 0; k < 3; ++k) d[k] = uint8_t(std::lround((rgb[k] * src + d[k] * dst * (1 - src)) / out));
  d[3] = uint8_t(std::lround(out * 255));
}

// paintPixel over a row of clear pixels with an opaque colour, as the first
// line of most texts is: the colour with the coverage as alpha, four pixels
// at a time; the last few go through a scratch copy.
void paintOpaqueOntoClear(uint8_t* d, const uint32_t* coverage, int n, Color4B color) {
  using Words = uint32_t __attribute__((vector_size(16)));
  // A canvas pixel as one word: its bytes r, g, b, a in memory order.
  constexpr int kAlphaShift = std::endian::native == std::endian::little ? 24 : 0;
  const uint8_t rgbBytes[4] = {color.r, color.g, color.b, 0};
  uint32_t rgb;
  std::memcpy(&rgb, rgbBytes, sizeof rgb);
  auto paintFour = [rgb](uint8_t* out, const uint32_t* in) {
    Words c;
    std::memcpy(&c, in, sizeof c);
    const Words alpha = (c >> 24) << kAlphaShift;
    const Words pixels = Words(alpha != 0) & (rgb | alpha);
    std::memcpy(out, &pixels, sizeof pixels);
  };
  int x = 0;
  for (; x + 4 <= n; x += 4) paintFour(d + 4 * size_t(x), coverage + x);
  if (x == n) return;
  uint32_t in[4] = {}, out[4];
  std::memcpy(in, coverage + x, sizeof(uint32_t) * size_t(n - x));
  paintFour(reinterpret_cast<uint8_t*>(out), in);
  std::memcpy(d + 4 * size_t(x), out, sizeof(uint32_t) * size_t(n - x));
}

// A coloured line onto the canvas, where it lands on it; the canvas's ink
// grows to hold it. Pixels outside the ink are clear.
void paint(TextBitmap& canvas, const Coverage& c, int left, int top, Color4B color) {
  const int x0 = std::max(0, -left), x1 = std::min(c.width(), canvas.width - left);
  const int y0 = std::max(0, -top), y1 = std::min(c.height(), canvas.height - top);
  if (x0 >= x1 || y0 >= y1) return;
  const PixelBox box{left + x0, top + y0, left + x1, top + y1};
  const bool ontoClear = color.a == 255 && intersection(canvas.ink, box).empty();
  canvas.ink = unite(canvas.ink, box);
  for (int y = y0; y < y1; ++y) {
    const uint32_t* coverage = c.row(y) + x0;
    uint8_t* d = &canvas.rgba[(size_t(top + y) * size_t(canvas.width) + size_t(left + x0)) * 4];
    if (ontoClear) {
      paintOpaqueOntoClear(d, coverage, x1 - x0, color);
      continue;
    }
    for (int x = 0; x < x1 - x0; ++x, d += 4) paintPixel(d, uint8_t(coverage[x] >> 24), color);
  }
}

int alignedOffset(int room, int used, bool start, bool end) {
  if (start) return 0;
  if (end) return room - used;
  return (room - used) / 2;
}

}  // namespace

namespace {

// A style's font at its size and the width its lines wrap at.
struct SetFont {
  TTF_Font* font = nullptr;
  int outline = 0;
  float wrapWidth = 0;

  float measure(std::string_view s) const {
    int w = 0, h = 0;
    const std::string text(s);
    if (text.empty() || TTF_SizeUTF8(font, text.c_str(), &w, &h) != 0) return 0.0f;
    return float(w);
  }
  std::vector<std::string> lines(const std::string& utf8) const {
    return wrapLines(utf8, wrapWidth, [this](std::string_view s) { return measure(s); });
  }
};

std::optional<SetFont> setFont(const TextStyle& style, std::string* error) {
  const int points = std::max(1, int(std::lround(style.size)));
  TTF_Font* font = fontFor(style.font, points, error);
  if (!font) return std::nullopt;
  const int outline = std::max(0, style.outlineWidth);
  const float wrapWidth = style.dimensions.width > 0 ? std::max(1.0f, style.dimensions.width - 2 * outline) : 0;
  return SetFont{font, outline, wrapWidth};
}

}  // namespace

std::optional<std::vector<std::string>> textLines(const std::string& utf8, const TextStyle& style, std::string* error) {
  const std::optional<SetFont> set = setFont(style, error);
  if (!set) return std::nullopt;
  return set->lines(utf8);
}

std::optional<TextBitmap> rasterizeText(const std::string& utf8, const TextStyle& style, std::string* error) {
  const std::optional<SetFont> set = setFont(style, error);
  if (!set) return std::nullopt;
  TTF_Font* font = set->font;
  const int outline = set->outline;
  std::vector<std::string> lines;
  std::vector<Coverage> inner, outer;
  std::string visible = withoutJoiners(utf8);
  if (std::optional<Coverage> whole = renderedIfFitting(font, visible, set->wrapWidth)) {
    lines.push_back(std::move(visible));
    inner.push_back(std::move(*whole));
  } else {
    lines = set->lines(utf8);
    for (const std::string& line : lines) inner.push_back(renderCoverage(font, line));
  }
  int textWidth = 0;
  for (size_t i = 0; i < lines.size(); ++i) {
    textWidth = std::max(textWidth, inner[i].width());
    if (outline > 0) {
      TTF_SetFontOutline(font, outline);
      outer.push_back(renderCoverage(font, lines[i]));
      TTF_SetFontOutline(font, 0);
    }
  }
  const int lineSkip = TTF_FontLineSkip(font);
  const int blockWidth = textWidth + 2 * outline;
  const int blockHeight = int(lines.size()) * lineSkip + 2 * outline;

  TextBitmap canvas;
  canvas.width = style.dimensions.width > 0 ? int(std::ceil(style.dimensions.width)) : blockWidth;
  canvas.height = style.dimensions.height > 0 ? int(std::ceil(style.dimensions.height)) : blockHeight;
  constexpr int kMaxSide = 8192;
  if (canvas.width > kMaxSide || canvas.height > kMaxSide) {
    if (error) *error = "text too large to draw";
    return std::nullopt;
  }
  canvas.rgba.assign(size_t(canvas.width) * canvas.height * 4, 0);
  const int top = alignedOffset(canvas.height, blockHeight, style.vAlign == TextVAlign::Top, style.vAlign == TextVAlign::Bottom);
  const Color4B textColor{style.color.r, style.color.g, style.color.b, 255};
  for (int pass = outline > 0 ? 0 : 1; pass < 2; ++pass) {
    for (size_t i = 0; i < lines.size(); ++i) {
      const int used = inner[i].width() + 2 * outline;
      const int left = alignedOffset(canvas.width, used, style.hAlign == TextHAlign::Left, style.hAlign == TextHAlign::Right);
      const int y = top + int(i) * lineSkip;
      if (pass == 0) {
        paint(canvas, outer[i], left, y, style.outlineColor);
      } else {
        paint(canvas, inner[i], left + outline, y + outline, textColor);
      }
    }
  }
  return canvas;
}

void closeAllFonts() {
  for (auto& [key, entry] : fonts()) TTF_CloseFont(entry.font);
  fonts().clear();
}

}  // namespace engine
