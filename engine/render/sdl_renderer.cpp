#include "engine/render/sdl_renderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/log.h"
#include "engine/render/capture.h"

namespace engine {

SdlTexture::SdlTexture(SdlRenderer* owner, SDL_Texture* handle, int width, int height)
    : owner_(owner), handle_(handle), width_(width), height_(height) {}

SdlTexture::~SdlTexture() {
  // A renderer destroys its textures with itself; only a live one needs it here.
  if (owner_) {
    owner_->forget(this);
    SDL_DestroyTexture(handle_);
  }
}

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, SDL_Surface* surface) : renderer_(renderer), surface_(surface) {}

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

void SdlRenderer::beginFrame(Color4B clear) {
  clips_.clear();
  applyClip();
  drawCalls_ = 0;
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, clear.r, clear.g, clear.b, clear.a);
  SDL_RenderClear(renderer_);
}

void SdlRenderer::endFrame() {
  clips_.clear();
  applyClip();
  drawCallsLastFrame_ = drawCalls_;
  // The back buffer is only defined before it is shown, so captures read it here.
  runPendingCapture(*this);
  if (!surface_) SDL_RenderPresent(renderer_);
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
  if (sdlTexture) {
    SDL_SetTextureBlendMode(sdlTexture->handle_, sdlBlend(blend));
  } else {
    SDL_SetRenderDrawBlendMode(renderer_, sdlBlend(blend));
  }
  SDL_RenderGeometry(renderer_, sdlTexture ? sdlTexture->handle_ : nullptr, out.data(), int(out.size()), nullptr, 0);
  ++drawCalls_;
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
  SDL_Texture* handle = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, width, height);
  if (!handle) {
    log("render", std::string("cannot make a texture: ") + SDL_GetError());
    return nullptr;
  }
  SDL_UpdateTexture(handle, nullptr, rgba, width * 4);
  SDL_SetTextureBlendMode(handle, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(handle, SDL_ScaleModeLinear);
  auto* texture = new SdlTexture(this, handle, width, height);
  textures_.push_back(texture);
  textureBytes_ += size_t(width) * size_t(height) * 4;
  texture->autorelease();
  return texture;
}

void SdlRenderer::forget(SdlTexture* texture) {
  textures_.erase(std::remove(textures_.begin(), textures_.end(), texture), textures_.end());
  textureBytes_ -= size_t(texture->width_) * size_t(texture->height_) * 4;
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
