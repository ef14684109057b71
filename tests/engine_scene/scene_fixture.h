// Shared by the scene-graph tests: a renderer that records what it is asked
// to draw, and a fixture that gives every test a fresh director.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/renderer.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "text/log.h"

namespace engine::testing {

class RecordingRenderer : public Renderer {
 public:
  struct Triangles {
    std::vector<Vertex> vertices;
    int clipDepth;
  };

  Size outputPixels() const override { return {700, 1150}; }
  void setViewTransform(const AffineTransform& t) override { view = t; }
  void beginFrame(Color4B) override { triangles.clear(), clips.clear(), ++frames; }
  void endFrame() override {}
  void drawTriangles(const Texture*, const Vertex* v, int count, BlendMode) override {
    triangles.push_back({std::vector<Vertex>(v, v + count), int(clipStack.size())});
  }
  void drawLine(Vec2, Vec2, float, Color4B) override {}
  void pushClip(const Rect& r) override { clipStack.push_back(r), clips.push_back(r); }
  void popClip() override { clipStack.pop_back(); }
  Texture* createTexture(const uint8_t*, int, int) override { return nullptr; }
  bool readPixels(std::vector<uint8_t>&, int&, int&) override { return false; }

  AffineTransform view;
  std::vector<Triangles> triangles;
  std::vector<Rect> clips;      // pushed during the last frame
  std::vector<Rect> clipStack;  // open now
  int frames = 0;
};

class SceneTest : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 60;

  void SetUp() override {
    Director::shared().reset();
    logged().clear();
    setLogSink([](const char* tag, const std::string& message) { logged().push_back(std::string(tag) + ": " + message); });
  }
  void TearDown() override {
    Director::shared().reset();
    setLogSink(nullptr);
  }

  // The log lines of the current test, "tag: message".
  static std::vector<std::string>& logged() {
    static std::vector<std::string> lines;
    return lines;
  }

  // A fresh running scene.
  Scene* runScene() {
    Scene* scene = Scene::create();
    Director::shared().runWithScene(scene);
    return scene;
  }
  static void frames(int n, float dt = kFrame) {
    for (int i = 0; i < n; ++i) Director::shared().mainLoop(dt);
  }
  static TouchDispatcher& touches() { return Director::shared().touchDispatcher(); }
  static void tap(Vec2 p) {
    touches().touchBegan(0, p);
    touches().touchEnded(0, p);
  }
};

}  // namespace engine::testing
