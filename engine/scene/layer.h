// Layers: a plain full-window layer, the base of screens and widgets, and a
// colour layer that fills its rectangle with one colour.
#pragma once

#include "engine/scene/node.h"

namespace engine {

// Covers the window at (0, 0) and is placed by its lower-left corner.
class Layer : public Node {
 public:
  static Layer* create();
  bool init() override;
  const char* typeName() const override { return "Layer"; }

};

// Fills its content rectangle with its colour at its opacity. Its own colour
// and opacity do not pass to its children (see node.h): an invisible colour
// layer still shows a visible child.
class LayerColor : public Layer {
 public:
  // The window's size.
  static LayerColor* create(const Color4B& color);
  static LayerColor* create(const Color4B& color, float width, float height);
  using Layer::init;
  bool init(const Color4B& color);
  bool init(const Color4B& color, float width, float height);

  bool cascadesOpacityAndColor() const override { return false; }
  void draw(Renderer& renderer, const DrawState& state) override;
  const char* typeName() const override { return "LayerColor"; }

};

}  // namespace engine
