// What the node tree needs from a back end to draw itself. The SDL2 back end
// (a window's renderer, or a software renderer drawing into memory for
// headless runs) implements it; tests may record the calls instead.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/geometry.h"
#include "engine/ref.h"

namespace engine {

// An image the back end can draw; made by the back end, shared by sprites.
class Texture : public Ref {
 public:
  virtual int pixelWidth() const = 0;
  virtual int pixelHeight() const = 0;
};

enum class BlendMode { Alpha, Additive };

// RGBA8 pixels, rows top first, that no one changes once made.
using SharedPixels = std::shared_ptr<const std::vector<uint8_t>>;

struct Vertex {
  Vec2 position;  // world (design) space
  Color4B color;  // multiplies the texture; opacity in `a`
  Vec2 uv;        // texture pixels, origin at the image's top-left
};

// Handed down the tree while drawing: where a node's own space lies in the
// world, and the opacity and colour that cascade from its ancestors.
struct DrawState {
  AffineTransform toWorld;
  float opacity = 1;       // 0..1
  Color3B color = kWhite;  // multiplied into the node's own colour
};

class Renderer {
 public:
  virtual ~Renderer() = default;

  virtual Size outputPixels() const = 0;
  // World (design) space to output pixels: the no-border scale and the visible origin.
  virtual void setViewTransform(const AffineTransform& worldToPixels) = 0;

  virtual void beginFrame(Color4B clear) = 0;
  virtual void endFrame() = 0;  // shows the frame where there is a screen

  // Triangles in world space; a null texture draws plain colour.
  virtual void drawTriangles(const Texture* texture, const Vertex* vertices, int count, BlendMode blend) = 0;
  // A line of `width` world units between two world points.
  virtual void drawLine(Vec2 from, Vec2 to, float width, Color4B color) = 0;

  // Clipping to an axis-aligned world rectangle; nested clips intersect.
  virtual void pushClip(const Rect& world) = 0;
  virtual void popClip() = 0;

  // A texture from RGBA8 pixels, rows top first; null when the back end cannot make it.
  virtual Texture* createTexture(const uint8_t* rgba, int width, int height) = 0;
  // The same from pixels that stay as they are: a back end that keeps its
  // pixels in memory may share them instead of copying them. `ink`, when
  // the caller knows it, holds every pixel that is not clear; a back end
  // may leave the rest out when drawing.
  virtual Texture* shareTexture(const SharedPixels& rgba, int width, int height,
                                [[maybe_unused]] std::optional<PixelBox> ink) {
    return rgba ? createTexture(rgba->data(), width, height) : nullptr;
  }

  // The back end that makes and owns this renderer's textures: itself, or
  // the one a recording renderer passes its drawing on to.
  virtual Renderer& textureHome() { return *this; }

  // The frame about to be drawn would show the same pixels as the last
  // finished one. A back end that still shows (or holds) that frame may keep
  // it, serving whatever was waiting for a frame from it, and return true;
  // false means the frame is to be drawn.
  virtual bool keepLastFrame() { return false; }

  // The last finished frame as RGBA8 pixels, rows top first.
  virtual bool readPixels(std::vector<uint8_t>& rgba, int& width, int& height) = 0;
};

}  // namespace engine
