#include "engine/render/sdl_renderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/log.h"
#include "engine/render/capture.h"
#include "engine/render/frame_start.h"
#include "engine/render/rect_quad.h"
#include "engine/render/rect_raster.h"

namespace engine {

static uint64_t nextTextureSerial() {
  static uint64_t serial = 0;
  return ++serial;
}

SdlTexture::SdlTexture(SdlRenderer* owner, SDL_Texture* handle, SharedPixels pixels, int width, int height,
                       std::optional<PixelBox> ink)
    : owner_(owner), handle_(handle), pixels_(std::move(pixels)), ink_(ink), width_(width), height_(height),
      serial_(nextTextureSerial()) {}

SdlTexture::~SdlTexture() {
  // A renderer destroys its textures with itself; only a live one needs it here.
  if (owner_) {
    owner_->forget(this);
    if (handle_) SDL_DestroyTexture(handle_);
  }
}

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, SDL_Surface* surface) : renderer_(renderer), surface_(surface) {
  keepFrameStarts(true);
}

std::unique_ptr<SdlRenderer> SdlRenderer::createHeadless(int width, int height) {
  if (width <= 0 || height <= 0) {
    log("render", "headless renderer needs a positive size");
    return nullptr;
  }
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
  if (!surface) {
    log("render", std::string("cannot make the frame surface: ") + SDL_GetError());
    return nullptr;
  }
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  if (!renderer) {
    log("render", std::string("cannot make the software renderer: ") + SDL_GetError());
    SDL_FreeSurface(surface);
    return nullptr;
  }
  return std::unique_ptr<SdlRenderer>(new SdlRenderer(renderer, surface));
}

std::unique_ptr<SdlRenderer> SdlRenderer::createForWindow(SDL_Renderer* renderer) {
  if (!renderer) return nullptr;
  return std::unique_ptr<SdlRenderer>(new SdlRenderer(renderer, nullptr));
}

SdlRenderer::~SdlRenderer() {
  // Textures may outlive us inside sprites; they must not touch SDL afterwards.
  for (SdlTexture* t : textures_) t->owner_ = nullptr;
  SDL_DestroyRenderer(renderer_);
  if (surface_) SDL_FreeSurface(surface_);
}

Size SdlRenderer::outputPixels() const {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  return {float(w), float(h)};
}

void SdlRenderer::keepFrameStarts(bool on) {
  if (on && surface_ && !frameStart_) frameStart_ = std::make_unique<FrameStart>();
  if (!on) frameStart_.reset();
}

void SdlRenderer::beginFrame(Color4B clear) {
  clips_.clear();
  applyClip();
  drawCalls_ = 0;
  if (surface_) {
    pendingClear_ = clear;  // often a first draw covers the frame and the clear is not needed
    if (frameStart_) frameStart_->beginFrame(clear, surface_->w, surface_->h);
    return;
  }
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, clear.r, clear.g, clear.b, clear.a);
  SDL_RenderClear(renderer_);
}

void SdlRenderer::endFrame() {
  clips_.clear();
  applyClip();
  if (frameStart_) {
    drawHeld();
    keptDrawsLastFrame_ = frameStart_->restoredDraws();
    frameStart_->endFrame();
  }
  if (surface_) settleClear();
  drawCallsLastFrame_ = drawCalls_;
  // The back buffer is only defined before it is shown, so captures read it here.
  runPendingCapture(*this);
  if (!surface_) SDL_RenderPresent(renderer_);
}

bool SdlRenderer::keepLastFrame() {
  // A window goes on showing what it showed, but its back buffer is undefined
  // once shown: a capture needs the frame drawn again. Memory keeps its frame.
  if (!surface_) return !hasPendingCapture();
  runPendingCapture(*this);
  return true;
}

static SDL_BlendMode sdlBlend(BlendMode blend) {
  return blend == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
}

void SdlRenderer::drawTriangles(const Texture* texture, const Vertex* vertices, int count, BlendMode blend) {
  if (count < 3 || !vertices) return;
  if (!clips_.empty() && (clips_.back().w <= 0 || clips_.back().h <= 0)) return;  // clipped away
  // Only this renderer's own textures can be drawn here.
  const auto* sdlTexture = dynamic_cast<const SdlTexture*>(texture);
  if (texture && (!sdlTexture || sdlTexture->owner_ != this)) {
    static bool told = false;
    if (!std::exchange(told, true)) log("render", "drawTriangles: skipped a texture this renderer did not make");
    return;
  }
  const float du = sdlTexture ? 1.0f / float(sdlTexture->width_) : 0;
  const float dv = sdlTexture ? 1.0f / float(sdlTexture->height_) : 0;

  static thread_local std::vector<SDL_Vertex> out;
  out.resize(size_t(count - count % 3));
  for (size_t i = 0; i < out.size(); ++i) {
    const Vertex& v = vertices[i];
    const Vec2 p = view_.apply(v.position);
    out[i].position = {p.x, p.y};
    out[i].color = {v.color.r, v.color.g, v.color.b, v.color.a};
    out[i].tex_coord = {v.uv.x * du, v.uv.y * dv};
  }
  if (surface_) {
    drawOrHold(sdlTexture, out, blend);
  } else {
    drawGeometry(sdlTexture, out.data(), int(out.size()), blend);
  }
  ++drawCalls_;
}

void SdlRenderer::drawOrHold(const SdlTexture* texture, const std::vector<SDL_Vertex>& vertices, BlendMode blend) {
  if (!frameStart_) return drawInMemory(texture, vertices.data(), int(vertices.size()), blend);
  switch (frameStart_->offer({texture, texture ? texture->serial_ : 0, blend, clipBox(), vertices})) {
    case FrameStart::Step::Hold:
      return;
    case FrameStart::Step::Restore:
      frameStart_->restore(frameBuffer());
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
void SdlRenderer::drawHeld() {
  const std::vector<const FrameDraw*> held = frameStart_->takeHeld();
  if (held.empty()) return;
  const std::vector<PixelRect> clips = clips_;
  for (const FrameDraw* draw : held) {
    clips_.clear();
    if (const std::optional<PixelBox>& c = draw->clip) clips_.push_back({c->x0, c->y0, c->x1 - c->x0, c->y1 - c->y0});
    applyClip();
    drawInMemory(draw->texture, draw->vertices.data(), int(draw->vertices.size()), draw->blend);
  }
  clips_ = clips;
  applyClip();
}

void SdlRenderer::drawInMemory(const SdlTexture* texture, const SDL_Vertex* vertices, int count, BlendMode blend) {
  // Quads that are rectangles are drawn here; the triangles between them go
  // to SDL in runs, in their order.
  const int w = texture ? texture->width_ : 0, h = texture ? texture->height_ : 0;
  int run = 0;
  for (int i = 0; i + 6 <= count; i += 6) {
    const std::optional<RectQuad> quad = rectQuadOf(vertices + i, w, h);
    if (!quad) continue;
    drawGeometry(texture, vertices + run, i - run, blend);
    drawRect(*quad, texture, blend);
    run = i + 6;
  }
  drawGeometry(texture, vertices + run, count - run, blend);
}

void SdlRenderer::drawGeometry(const SdlTexture* texture, const SDL_Vertex* vertices, int count, BlendMode blend) {
  if (count < 3) return;
  if (surface_) settleClear();
  SDL_Texture* handle = texture ? handleOf(*texture) : nullptr;
  if (texture && !handle) return;
  if (handle) {
    SDL_SetTextureBlendMode(handle, sdlBlend(blend));
  } else {
    SDL_SetRenderDrawBlendMode(renderer_, sdlBlend(blend));
  }
  SDL_RenderGeometry(renderer_, handle, vertices, count, nullptr, 0);
  sdlDrawPending_ = true;
}

void SdlRenderer::drawRect(const RectQuad& quad, const SdlTexture* texture, BlendMode blend) {
  const PixelBox clip = clipBox().value_or(PixelBox{0, 0, surface_->w, surface_->h});
  if (coversFrame(quad, clip, texture, blend)) {
    pendingClear_.reset();
  } else {
    settleClear();
  }
  const PixelBuffer target = frameBuffer();
  if (!texture) return drawRectQuad(target, quad, nullptr, blend, clip);
  const TexelImage image{texture->pixels_->data(), texture->width_, texture->height_, texture->ink_};
  drawRectQuad(target, quad, &image, blend, clip);
}

bool SdlRenderer::coversFrame(const RectQuad& quad, PixelBox clip, const SdlTexture* texture, BlendMode blend) const {
  const bool whole = quad.x0 <= 0 && quad.y0 <= 0 && quad.x1 >= surface_->w && quad.y1 >= surface_->h &&
                     clip.x0 <= 0 && clip.y0 <= 0 && clip.x1 >= surface_->w && clip.y1 >= surface_->h;
  if (!whole || blend != BlendMode::Alpha || quad.color.a != 255) return false;
  if (!texture) return true;
  if (!texture->opaque_) texture->opaque_ = allOpaque(texture->pixels_->data(), texture->pixels_->size() / 4);
  return *texture->opaque_;
}

void SdlRenderer::settleClear() {
  if (!pendingClear_) return;
  const Color4B c = *pendingClear_;
  pendingClear_.reset();
  clearPixels(frameBuffer(), {c.r, c.g, c.b, c.a});
}

PixelBuffer SdlRenderer::frameBuffer() {
  // SDL may hold drawing back; what it draws must land before our own.
  if (std::exchange(sdlDrawPending_, false)) SDL_RenderFlush(renderer_);
  return {static_cast<uint8_t*>(surface_->pixels), surface_->w, surface_->h, surface_->pitch};
}

SDL_Texture* SdlRenderer::handleOf(const SdlTexture& texture) {
  if (!texture.handle_) {
    texture.handle_ = makeHandle(texture.pixels_->data(), texture.width_, texture.height_);
    if (texture.handle_) textureBytes_ += texture.pixels_->size();
  }
  return texture.handle_;
}

SDL_Texture* SdlRenderer::makeHandle(const uint8_t* rgba, int width, int height) {
  SDL_Texture* handle = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, width, height);
  if (!handle) {
    log("render", std::string("cannot make a texture: ") + SDL_GetError());
    return nullptr;
  }
  SDL_UpdateTexture(handle, nullptr, rgba, width * 4);
  SDL_SetTextureScaleMode(handle, SDL_ScaleModeLinear);
  return handle;
}

void SdlRenderer::drawLine(Vec2 from, Vec2 to, float width, Color4B color) {
  const Vec2 d = to - from;
  const float length = d.length();
  if (length == 0 || width <= 0) return;
  // A quad of the given width centred on the segment.
  const Vec2 n = Vec2(-d.y, d.x) * (width * 0.5f / length);
  const Vec2 a = from + n, b = to + n, c = to - n, e = from - n;
  const Vertex quad[6] = {{a, color, {}}, {b, color, {}}, {c, color, {}}, {a, color, {}}, {c, color, {}}, {e, color, {}}};
  drawTriangles(nullptr, quad, 6, BlendMode::Alpha);
}

void SdlRenderer::pushClip(const Rect& world) {
  const Rect r = view_.applyToRect(world);
  PixelRect p{int(std::lround(r.minX())), int(std::lround(r.minY())), 0, 0};
  p.w = int(std::lround(r.maxX())) - p.x;
  p.h = int(std::lround(r.maxY())) - p.y;
  if (!clips_.empty()) {
    const PixelRect& o = clips_.back();
    const int x0 = std::max(p.x, o.x), y0 = std::max(p.y, o.y);
    const int x1 = std::min(p.x + p.w, o.x + o.w), y1 = std::min(p.y + p.h, o.y + o.h);
    p = {x0, y0, x1 - x0, y1 - y0};
  }
  p.w = std::max(p.w, 0);
  p.h = std::max(p.h, 0);
  clips_.push_back(p);
  applyClip();
}

void SdlRenderer::popClip() {
  if (clips_.empty()) {
    log("render", "popClip without a matching pushClip");
    return;
  }
  clips_.pop_back();
  applyClip();
}

std::optional<PixelBox> SdlRenderer::clipBox() const {
  if (clips_.empty()) return std::nullopt;
  const PixelRect& c = clips_.back();
  return PixelBox{c.x, c.y, c.x + c.w, c.y + c.h};
}

void SdlRenderer::applyClip() {
  // SDL treats an empty rectangle as "no clipping"; drawTriangles skips that case itself.
  if (clips_.empty() || clips_.back().w <= 0 || clips_.back().h <= 0) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    return;
  }
  const PixelRect& p = clips_.back();
  const SDL_Rect rect{p.x, p.y, p.w, p.h};
  SDL_RenderSetClipRect(renderer_, &rect);
}

Texture* SdlRenderer::createTexture(const uint8_t* rgba, int width, int height) {
  if (!rgba || width <= 0 || height <= 0) return nullptr;
  if (surface_) {
    const size_t bytes = size_t(width) * size_t(height) * 4;
    return adopt(nullptr, std::make_shared<const std::vector<uint8_t>>(rgba, rgba + bytes), width, height, {});
  }
  SDL_Texture* handle = makeHandle(rgba, width, height);
  return handle ? adopt(handle, nullptr, width, height, {}) : nullptr;
}

Texture* SdlRenderer::shareTexture(const SharedPixels& rgba, int width, int height, std::optional<PixelBox> ink) {
  if (!rgba || width <= 0 || height <= 0 || rgba->size() != size_t(width) * size_t(height) * 4) return nullptr;
  if (surface_) return adopt(nullptr, rgba, width, height, ink);
  return createTexture(rgba->data(), width, height);
}

Texture* SdlRenderer::adopt(SDL_Texture* handle, SharedPixels pixels, int width, int height,
                            std::optional<PixelBox> ink) {
  auto* texture = new SdlTexture(this, handle, std::move(pixels), width, height, ink);
  textures_.push_back(texture);
  textureBytes_ += size_t(width) * size_t(height) * 4;
  texture->autorelease();
  return texture;
}

void SdlRenderer::forget(SdlTexture* texture) {
  textures_.erase(std::remove(textures_.begin(), textures_.end(), texture), textures_.end());
  const size_t bytes = size_t(texture->width_) * size_t(texture->height_) * 4;
  textureBytes_ -= (texture->pixels_ ? texture->pixels_->size() : 0) + (texture->handle_ ? bytes : 0);
}

bool SdlRenderer::readPixels(std::vector<uint8_t>& rgba, int& width, int& height) {
  int w = 0, h = 0;
  if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0 || w <= 0 || h <= 0) return false;
  rgba.resize(size_t(w) * size_t(h) * 4);
  SDL_RenderSetClipRect(renderer_, nullptr);
  const bool ok = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, rgba.data(), w * 4) == 0;
  applyClip();
  if (!ok) {
    log("render", std::string("cannot read the frame: ") + SDL_GetError());
    return false;
  }
  width = w;
  height = h;
  return true;
}

AffineTransform pixelViewTransform(Size outputPixels, float scale, Vec2 visibleOrigin) {
  // px = (x - ox) * s;  py = H - (y - oy) * s
  return {scale, 0, 0, -scale, -visibleOrigin.x * scale, outputPixels.height + visibleOrigin.y * scale};
}

}  // namespace engine
