/*
 * Turns world-space triangles into output-pixel vertices and hands them to the target's
 * drawVertices, between a beginFrame that resets the clips and the draw count and an endFrame that
 * runs captures before showing. Lines become two triangles and take the same path. Clips are
 * stacked in output pixels, and a change to the stack is passed on to SDL at once. Textures are
 * tracked by plain pointer with a running byte total, so that losing the device or the renderer
 * can cut them loose by clearing their owner.
 */
#include "engine/render/sdl_renderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/render/capture.h"
#include "engine/render/detail/memory_renderer.h"
#include "engine/render/detail/sdl_texture.h"
#include "engine/render/detail/window_renderer.h"
#include "text/log.h"

namespace engine {

std::unique_ptr<SdlRenderer> SdlRenderer::createHeadless(int width, int height) {
  return MemoryRenderer::create(width, height);
}

std::unique_ptr<SdlRenderer> SdlRenderer::createForWindow(SDL_Renderer* renderer) {
  return WindowRenderer::create(renderer);
}

SdlRenderer::SdlRenderer(SDL_Renderer* renderer) : renderer_(renderer) {}

SdlRenderer::~SdlRenderer() { destroyRenderer(); }

void SdlRenderer::destroyRenderer() {
  if (!renderer_) return;
  // Textures may outlive us inside sprites; they must not touch SDL afterwards.
  for (SdlTexture* t : textures_) t->owner_ = nullptr;
  // Nulling renderer_ makes a second call return early: a target may call this itself, and the
  // base destructor calls it again.
  SDL_DestroyRenderer(std::exchange(renderer_, nullptr));
}

void SdlRenderer::deviceReset() {
  // The old names are dead; destroying them frees SDL's records before any new one is made.
  for (SdlTexture* t : textures_) {
    if (t->handle_) SDL_DestroyTexture(std::exchange(t->handle_, nullptr));
    // With no owner, a texture fails the check in drawTriangles, so a sprite still holding it
    // draws nothing instead of using a dead handle.
    t->owner_ = nullptr;
  }
  textures_.clear();
  textureBytes_ = 0;
}

Size SdlRenderer::outputPixels() const {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  return {float(w), float(h)};
}

void SdlRenderer::beginFrame(Color4B clear) {
  setClips({});
  drawCalls_ = 0;
  clearFrame(clear);
}

void SdlRenderer::endFrame() {
  setClips({});
  finishFrame();
  drawCallsLastFrame_ = drawCalls_;
  // The back buffer is only defined before it is shown, so captures read it here.
  runPendingCapture(*this);
  showFrame();
}

void SdlRenderer::drawTriangles(const Texture* texture, const Vertex* vertices, int count, BlendMode blend) {
  if (count < 3 || !vertices) return;
  if (!clips_.empty() && clips_.back().empty()) return;  // clipped away
  // Only this renderer's own textures can be drawn here.
  const auto* sdlTexture = dynamic_cast<const SdlTexture*>(texture);
  // Textures let go by deviceReset or destroyRenderer have a null owner and are skipped here too.
  // The message is logged once per process, not once per texture.
  if (texture && (!sdlTexture || sdlTexture->owner_ != this)) {
    static bool told = false;
    if (!std::exchange(told, true)) logLine("render", "drawTriangles: skipped a texture this renderer did not make");
    return;
  }
  // Incoming uv is in texels and SDL wants 0..1: on a texture 64 wide, u = 16 becomes 0.25.
  const float du = sdlTexture ? 1.0f / float(sdlTexture->width) : 0;
  const float dv = sdlTexture ? 1.0f / float(sdlTexture->height) : 0;

  static thread_local std::vector<SDL_Vertex> out;
  // Leftover vertices that make no whole triangle are dropped, so 7 become 6. The buffer is kept
  // between calls to save allocating for each draw.
  out.resize(size_t(count - count % 3));
  for (size_t i = 0; i < out.size(); ++i) {
    const Vertex& v = vertices[i];
    const Vec2 p = view_.apply(v.position);
    out[i].position = {p.x, p.y};
    out[i].color = {v.color.r, v.color.g, v.color.b, v.color.a};
    out[i].tex_coord = {v.uv.x * du, v.uv.y * dv};
  }
  drawVertices(sdlTexture, out, blend);
  ++drawCalls_;
}

static SDL_BlendMode sdlBlend(BlendMode blend) {
  return blend == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
}

bool SdlRenderer::drawGeometry(const SdlTexture* texture, const SDL_Vertex* vertices, int count, BlendMode blend,
                               bool opaque) {
  SDL_Texture* handle = texture ? handleOf(*texture) : nullptr;
  if (texture && !handle) return false;
  // Only alpha blending may turn into a plain copy; additive needs the pixels below even when the
  // source is opaque.
  const SDL_BlendMode mode = opaque && blend == BlendMode::Alpha ? SDL_BLENDMODE_NONE : sdlBlend(blend);
  if (handle) {
    SDL_SetTextureBlendMode(handle, mode);
  } else {
    // Without a texture, SDL_RenderGeometry takes its blend mode from the renderer's draw state.
    SDL_SetRenderDrawBlendMode(renderer_, mode);
  }
  SDL_RenderGeometry(renderer_, handle, vertices, count, nullptr, 0);
  return true;
}

// Uploads on first use. A texture with no handle must have its pixels in memory, and a failed
// upload is tried again at the next draw.
SDL_Texture* SdlRenderer::handleOf(const SdlTexture& texture) {
  if (!texture.handle_) {
    texture.handle_ = makeHandle(texture.pixels->data(), texture.width, texture.height);
    // The SDL copy is counted on top of the pixels kept in memory: a 2 × 2 texture adopted with
    // pixels alone counts 16 bytes, then 32 once uploaded.
    if (texture.handle_) textureBytes_ += texture.pixels->size();
  }
  return texture.handle_;
}

SDL_Texture* SdlRenderer::makeHandle(const uint8_t* rgba, int width, int height) {
  SDL_Texture* handle = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, width, height);
  if (!handle) {
    logLine("render", std::string("cannot make a texture: ") + SDL_GetError());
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
  // From (0,0) to (10,0) with width 2, n is (0,1) and the corners are (0,1), (10,1), (10,-1) and
  // (0,-1). The width is in world units, since drawTriangles applies the view afterwards.
  const Vec2 a = from + n, b = to + n, c = to - n, e = from - n;
  const Vertex quad[6] = {{a, color, {}}, {b, color, {}}, {c, color, {}}, {a, color, {}}, {c, color, {}}, {e, color, {}}};
  drawTriangles(nullptr, quad, 6, BlendMode::Alpha);
}

void SdlRenderer::pushClip(const Rect& world) {
  const Rect r = view_.applyToRect(world);
  // Edges are rounded, not the size, so clips that share a world edge share a pixel edge too: 0.4
  // to 10.6 becomes 0 to 11.
  PixelBox p{int(std::lround(r.minX())), int(std::lround(r.minY())), int(std::lround(r.maxX())),
             int(std::lround(r.maxY()))};
  if (!clips_.empty()) p = intersection(p, clips_.back());
  // Boxes that do not meet can leave the end before the start; x0 20 with x1 10 becomes 20 and 20.
  // The empty clip is still pushed, so its popClip stays matched.
  p.x1 = std::max(p.x1, p.x0);
  p.y1 = std::max(p.y1, p.y0);
  clips_.push_back(p);
  applyClip();
}

void SdlRenderer::popClip() {
  if (clips_.empty()) {
    logLine("render", "popClip without a matching pushClip");
    return;
  }
  clips_.pop_back();
  applyClip();
}

void SdlRenderer::setClips(std::vector<PixelBox> clips) {
  clips_ = std::move(clips);
  applyClip();
}

std::optional<PixelBox> SdlRenderer::clipBox() const {
  if (clips_.empty()) return std::nullopt;
  return clips_.back();
}

void SdlRenderer::applyClip() {
  // SDL treats an empty rectangle as "no clipping"; drawTriangles skips that case itself.
  if (clips_.empty() || clips_.back().empty()) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    return;
  }
  const PixelBox& p = clips_.back();
  const SDL_Rect rect{p.x0, p.y0, p.x1 - p.x0, p.y1 - p.y0};
  SDL_RenderSetClipRect(renderer_, &rect);
}

Texture* SdlRenderer::createTexture(const uint8_t* rgba, int width, int height) {
  if (!rgba || width <= 0 || height <= 0) return nullptr;
  return makeTexture(rgba, nullptr, width, height, {});
}

Texture* SdlRenderer::shareTexture(const SharedPixels& rgba, int width, int height, std::optional<PixelBox> ink) {
  // The size must match exactly, because a later upload reads width × 4 bytes for each row
  // straight from this buffer.
  if (!rgba || width <= 0 || height <= 0 || rgba->size() != size_t(width) * size_t(height) * 4) return nullptr;
  return makeTexture(rgba->data(), rgba, width, height, ink);
}

Texture* SdlRenderer::adopt(SDL_Texture* handle, SharedPixels pixels, int width, int height,
                            std::optional<PixelBox> ink) {
  auto* texture = new SdlTexture(this, handle, std::move(pixels), width, height, ink);
  // The list holds no reference, so a texture has to leave it through forget before it is
  // destroyed.
  textures_.push_back(texture);
  textureBytes_ += size_t(width) * size_t(height) * 4;
  texture->autorelease();
  return texture;
}

void SdlRenderer::forget(SdlTexture* texture) {
  textures_.erase(std::remove(textures_.begin(), textures_.end(), texture), textures_.end());
  const size_t bytes = size_t(texture->width) * size_t(texture->height) * 4;
  // Both copies are taken off the total, so this must run while the texture still has its pixels
  // and handle.
  textureBytes_ -= (texture->pixels ? texture->pixels->size() : 0) + (texture->handle_ ? bytes : 0);
}

bool SdlRenderer::readPixels(std::vector<uint8_t>& rgba, int& width, int& height) {
  int w = 0, h = 0;
  if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0 || w <= 0 || h <= 0) return false;
  rgba.resize(size_t(w) * size_t(h) * 4);
  SDL_RenderSetClipRect(renderer_, nullptr);
  const bool ok = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, rgba.data(), w * 4) == 0;
  // Puts the clip back from the stack whether or not the read worked. On failure width and height
  // keep their old values, though rgba may already be resized.
  applyClip();
  if (!ok) {
    logLine("render", std::string("cannot read the frame: ") + SDL_GetError());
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
