/*
 * Draws a frame into the surface while putting off work that may prove needless. clearFrame only
 * records the colour, and drawVertices asks the FrameStart whether to hold a draw, copy kept
 * pixels back or draw now. Real drawing goes through drawInMemory, which splits the vertices
 * between the rectangle code and SDL. Both write the same pixels, so direct access goes through
 * frameBuffer, which flushes SDL first. finishFrame settles whatever is still held or uncleared.
 */
#include "engine/render/detail/memory_renderer.h"

#include <SDL.h>

#include <string>
#include <utility>

#include "engine/render/capture.h"
#include "engine/render/detail/rect_quad.h"
#include "engine/render/detail/sdl_texture.h"
#include "text/log.h"

namespace engine {

std::unique_ptr<MemoryRenderer> MemoryRenderer::create(int width, int height) {
  if (width <= 0 || height <= 0) {
    logLine("render", "headless renderer needs a positive size");
    return nullptr;
  }
  // RGBA32 means the bytes lie in memory as r, g, b, a on any byte order, the layout clearPixels
  // is given.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
  if (!surface) {
    logLine("render", std::string("cannot make the frame surface: ") + SDL_GetError());
    return nullptr;
  }
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  if (!renderer) {
    logLine("render", std::string("cannot make the software renderer: ") + SDL_GetError());
    SDL_FreeSurface(surface);
    return nullptr;
  }
  return std::unique_ptr<MemoryRenderer>(new MemoryRenderer(renderer, surface));
}

MemoryRenderer::MemoryRenderer(SDL_Renderer* renderer, SDL_Surface* surface)
    : SdlRenderer(renderer), surface_(surface) {
  keepFrameStarts(true);
}

MemoryRenderer::~MemoryRenderer() {
  // The software renderer draws into the surface, so it goes first.
  destroyRenderer();
  SDL_FreeSurface(surface_);
}

void MemoryRenderer::keepFrameStarts(bool on) {
  if (on && !frameStart_) frameStart_ = std::make_unique<FrameStart>();
  if (!on) frameStart_.reset();
}

void MemoryRenderer::clearFrame(Color4B clear) {
  pendingClear_ = clear;
  if (frameStart_) frameStart_->beginFrame(clear, surface_->w, surface_->h);
}

bool MemoryRenderer::keepLastFrame() {
  runPendingCapture(*this);
  return true;
}

// Held draws come first, because they point into the list that endFrame moves away. The clear
// comes last, for a frame in which no draw settled or replaced it.
void MemoryRenderer::finishFrame() {
  keptDrawsLastFrame_ = 0;
  if (frameStart_) {
    drawHeld();
    keptDrawsLastFrame_ = frameStart_->restoredDraws();
    frameStart_->endFrame();
  }
  settleClear();
}

// With a kept start of three draws, the first two matches are held and the third restores the
// pixels of all three. If the third differs, the two held draws are drawn first and then the
// third, so the order stands.
void MemoryRenderer::drawVertices(const SdlTexture* texture, const std::vector<SDL_Vertex>& vertices,
                                  BlendMode blend) {
  if (!frameStart_) return drawInMemory(texture, vertices.data(), int(vertices.size()), blend);
  switch (frameStart_->offer({texture, texture ? texture->serial : 0, blend, clipBox(), vertices})) {
    case FrameStart::Step::Hold:
      return;
    case FrameStart::Step::Restore:
      frameStart_->restore(frameBuffer());
      // The kept pixels already include the clear under them; clearing later would wipe them out.
      pendingClear_.reset();
      break;
    case FrameStart::Step::Draw:
      drawHeld();
      drawInMemory(texture, vertices.data(), int(vertices.size()), blend);
      break;
  }
  if (frameStart_->keepDue()) frameStart_->keep(frameBuffer());
}

// Each held draw under the clip it was made in.
void MemoryRenderer::drawHeld() {
  const std::vector<const FrameDraw*> held = frameStart_->takeHeld();
  if (held.empty()) return;
  // The clips are saved because each held draw replaces them, and the draw that ended the match
  // still needs its own.
  const std::vector<PixelBox> clipsNow = clips();
  for (const FrameDraw* draw : held) {
    setClips(draw->clip ? std::vector<PixelBox>{*draw->clip} : std::vector<PixelBox>{});
    drawInMemory(draw->texture, draw->vertices.data(), int(draw->vertices.size()), draw->blend);
  }
  setClips(clipsNow);
}

// Of 18 vertices where only the middle six form a rectangle, SDL gets 0 to 5, drawRect gets 6 to
// 11 and SDL gets 12 to 17. Fewer than six left over go to SDL with the last run.
void MemoryRenderer::drawInMemory(const SdlTexture* texture, const SDL_Vertex* vertices, int count, BlendMode blend) {
  // Quads that are rectangles are drawn here; the triangles between them go
  // to SDL in runs, in their order.
  const int w = texture ? texture->width : 0, h = texture ? texture->height : 0;
  int run = 0;
  for (int i = 0; i + 6 <= count; i += 6) {
    const std::optional<RectQuad> quad = rectQuadOf(vertices + i, w, h);
    if (!quad) continue;
    drawBySdl(texture, vertices + run, i - run, blend);
    drawRect(*quad, texture, blend);
    run = i + 6;
  }
  drawBySdl(texture, vertices + run, count - run, blend);
}

void MemoryRenderer::drawBySdl(const SdlTexture* texture, const SDL_Vertex* vertices, int count, BlendMode blend) {
  // Neighbouring rectangles leave empty runs between them. Returning before settleClear keeps such
  // a run from forcing a clear that the next rectangle may make needless.
  if (count < 3) return;
  settleClear();
  if (drawGeometry(texture, vertices, count, blend)) sdlDrawPending_ = true;
}

void MemoryRenderer::drawRect(const RectQuad& quad, const SdlTexture* texture, BlendMode blend) {
  const PixelBox clip = clipBox().value_or(PixelBox{0, 0, surface_->w, surface_->h});
  if (coversFrame(quad, clip, texture, blend)) {
    pendingClear_.reset();
  } else {
    settleClear();
  }
  const PixelBuffer target = frameBuffer();
  if (!texture) return drawRectQuad(target, quad, nullptr, blend, clip);
  const TexelImage image{texture->pixels->data(), texture->width, texture->height, texture->ink};
  drawRectQuad(target, quad, &image, blend, clip);
}

// True only when the quad replaces every pixel of the frame: quad and clip both reach all four
// edges, and nothing beneath shows through. The texture is scanned for opacity only once the
// cheaper tests pass, and the answer is stored on it.
bool MemoryRenderer::coversFrame(const RectQuad& quad, PixelBox clip, const SdlTexture* texture,
                                 BlendMode blend) const {
  const bool whole = quad.x0 <= 0 && quad.y0 <= 0 && quad.x1 >= surface_->w && quad.y1 >= surface_->h &&
                     clip.x0 <= 0 && clip.y0 <= 0 && clip.x1 >= surface_->w && clip.y1 >= surface_->h;
  if (!whole || blend != BlendMode::Alpha || quad.color.a != 255) return false;
  if (!texture) return true;
  if (!texture->opaque) texture->opaque = allOpaque(texture->pixels->data(), texture->pixels->size() / 4);
  return *texture->opaque;
}

void MemoryRenderer::settleClear() {
  if (!pendingClear_) return;
  const Color4B c = *pendingClear_;
  pendingClear_.reset();
  clearPixels(frameBuffer(), {c.r, c.g, c.b, c.a});
}

// Call this again after any SDL drawing instead of keeping an earlier result, since the flush
// happens here. The flag is cleared as it is read, so repeated calls flush once.
PixelBuffer MemoryRenderer::frameBuffer() {
  // SDL may hold drawing back; what it draws must land before our own.
  if (std::exchange(sdlDrawPending_, false)) SDL_RenderFlush(sdl());
  return {static_cast<uint8_t*>(surface_->pixels), surface_->w, surface_->h, surface_->pitch};
}

// The rectangle code reads the pixels, so they are kept; SDL gets its own
// copy only when its triangles first need one.
Texture* MemoryRenderer::makeTexture(const uint8_t* rgba, const SharedPixels& shared, int width, int height,
                                     std::optional<PixelBox> ink) {
  SharedPixels pixels = shared;
  if (!pixels) pixels = std::make_shared<const std::vector<uint8_t>>(rgba, rgba + size_t(width) * size_t(height) * 4);
  return adopt(nullptr, std::move(pixels), width, height, ink);
}

}  // namespace engine
