// One frame's drawing as the node tree asks for it, kept so that the next
// frame can be compared with it. A frame that asks for the same draws of the
// same textures, through the same view onto an output of the same size,
// shows the same pixels: the director then need not draw it again. The
// record draws nothing itself; replay hands every call on to a back end.
#pragma once

#include <vector>

#include "engine/ref.h"
#include "engine/renderer.h"

namespace engine {

class FrameRecord : public Renderer {
 public:
  // Starts recording a frame for `target`, which makes the textures.
  void begin(Renderer& target, const AffineTransform& view, Color4B clearColor);
  // The same frame, to the pixel.
  bool sameAs(const FrameRecord& other) const;
  // Draws the recorded frame into `target`, from beginFrame to endFrame.
  void replay(Renderer& target) const;
  // Forgets the frame (and lets go of its textures).
  void clear();
  bool empty() const { return target_ == nullptr; }

  Size outputPixels() const override { return output_; }
  void setViewTransform(const AffineTransform& worldToPixels) override { view_ = worldToPixels; }
  void beginFrame(Color4B clear) override { clear_ = clear; }
  void endFrame() override {}
  void drawTriangles(const Texture* texture, const Vertex* vertices, int count, BlendMode blend) override;
  void drawLine(Vec2 from, Vec2 to, float width, Color4B color) override;
  void pushClip(const Rect& world) override;
  void popClip() override;
  Texture* createTexture(const uint8_t* rgba, int width, int height) override;
  Texture* shareTexture(const SharedPixels& rgba, int width, int height, std::optional<PixelBox> ink) override;
  Renderer& textureHome() override { return target_ ? target_->textureHome() : *this; }
  bool readPixels(std::vector<uint8_t>&, int&, int&) override { return false; }

 private:
  struct Command {
    enum Kind { Triangles, Line, PushClip, PopClip } kind = Triangles;
    // Held so that no texture made later can take its address while the
    // record may still be compared; textures never change their pixels.
    RefPtr<Texture> texture;
    BlendMode blend = BlendMode::Alpha;
    size_t first = 0, count = 0;  // into vertices_
    Vec2 from, to;
    float width = 0;
    Color4B color;
    Rect clip;
    bool operator==(const Command& o) const;
  };

  Renderer* target_ = nullptr;
  Size output_;
  AffineTransform view_;
  Color4B clear_;
  std::vector<Command> commands_;
  std::vector<Vertex> vertices_;
};

}  // namespace engine
