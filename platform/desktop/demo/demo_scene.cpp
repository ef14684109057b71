/*
 * Builds a scene holding one layer, whose init creates the background, labels, moving sprites,
 * button and table and adds them as children. The pictures are computed pixel by pixel and kept in
 * the texture cache under a key, so they are painted once. Afterwards the engine calls back into
 * the layer: the button counts taps and the table asks for cells and reports touches. Both write
 * to the same status label, which is null when the font could not be loaded, so each use checks
 * it.
 */
#include "platform/desktop/demo/demo_scene.h"

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/render/label.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/actions.h"
#include "engine/scene/director.h"
#include "engine/scene/layer.h"
#include "engine/scene/menu.h"
#include "engine/scene/scene.h"
#include "engine/scene/table_view.h"
#include "text/log.h"

namespace pelmora::desktop {

namespace {

using namespace engine;

// The resource root's font; the demonstration reads no other file.
constexpr const char* kFont = "fonts/tc.ttf";
constexpr Color4B kAccent{255, 198, 0, 255};

// A texture of w × h made in code, once: pixel(x, y) gives each pixel's colour.
template <typename Pixel>
Texture* madeTexture(const char* key, int w, int h, Pixel pixel) {
  // The key alone decides a hit: a changed size or pattern under an old key would still return the
  // cached texture.
  if (Texture* known = TextureCache::shared().textureForKey(key)) return known;
  std::vector<uint8_t> rgba;
  // Converting w first makes the whole product size_t. The block needs 200 × 100 × 4 = 80,000
  // bytes.
  rgba.reserve(size_t(w) * h * 4);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const Color4B c = pixel(x, y);
      rgba.insert(rgba.end(), {c.r, c.g, c.b, c.a});
    }
  return TextureCache::shared().addPixels(key, rgba.data(), w, h);
}

// A 200 × 100 block: accent colour with a darker two-pixel rim.
Texture* blockTexture() {
  constexpr int w = 200, h = 100;
  return madeTexture("demo:block", w, h, [](int x, int y) {
    // The rim covers columns 0, 1, 198 and 199 and rows 0, 1, 98 and 99.
    const bool rim = x < 2 || y < 2 || x >= w - 2 || y >= h - 2;
    return rim ? Color4B{120, 90, 0, 255} : kAccent;
  });
}

// A 64 × 64 diamond in the accent colour, clear around it.
Texture* diamondTexture() {
  constexpr int side = 64;
  return madeTexture("demo:diamond", side, side, [](int x, int y) {
    // Doubling the coordinates puts the centre between pixels 31 and 32 without fractions. At x =
    // 0, row 31 gives 63 + 1 = 64 and is inside, while row 30 gives 63 + 3 = 66 and is clear, so
    // the left tip is two pixels tall.
    const bool inside = std::abs(2 * x + 1 - side) + std::abs(2 * y + 1 - side) <= side;
    return inside ? kAccent : Color4B{0, 0, 0, 0};
  });
}

// A short burst of the engine's soft dots, gold fading out.
ParticleConfig burstConfig() {
  ParticleConfig burst;
  burst.duration = 0.1f;
  burst.maxParticles = 30;
  // 300 × 0.1 gives 30, the same as maxParticles, so these three values should be changed
  // together.
  burst.emissionRate = 300;
  burst.life = {0.8f, 0.2f};
  burst.angle = {90, 180};
  burst.speed = {160, 40};
  burst.startSize = {24, 8};
  burst.endSize = {4, 2};
  burst.startColor.mean[2] = 0;
  burst.endColor.mean[3] = 0;
  return burst;
}

// Returns null when the font cannot be loaded, so callers test the result before they place or add
// the label.
Label* text(const std::string& s, float size) {
  Label* label = Label::createWithTTF(s, kFont, size);
  if (!label) logLine("demo", "no font, so no text: " + std::string(kFont));
  return label;
}

// The demo's own layer: it is the table's data source and delegate.
class DemoLayer : public Layer, public TableViewDataSource, public TableViewDelegate {
 public:
  bool init() override {
    if (!Layer::init()) return false;
    const Size win = Director::shared().getWinSize();
    addChild(LayerColor::create({23, 11, 3, 255}, win.width, win.height), -1);

    if (Label* title = text("Pelmora", 60)) {
      title->setTextColor(kAccent);
      title->enableOutline({0, 0, 0, 255}, 8);
      title->setPosition(win.width / 2, win.height - 100);
      addChild(title);
    }
    status_ = text("Taps: 0", 30);
    if (status_) {
      status_->setPosition(win.width / 2, win.height - 300);
      addChild(status_);
    }

    // The block slides to and fro for ever.
    if (Sprite* block = Sprite::createWithTexture(blockTexture())) {
      // With the anchor in the corner, the position is the block's lower left. The left edge
      // travels from 100 to 300 and back, and since the two moves cancel out, the block does not
      // drift however often they repeat.
      block->setAnchorPoint({0, 0});
      block->setPosition(100, win.height - 240);
      block->setTag(1);
      block->runAction(RepeatForever::create(
          Sequence::create({MoveBy::create(1, {200, 0}), MoveBy::create(1, {-200, 0})})));
      addChild(block);
    }

    // A diamond with a burst of particles every two seconds.
    if (Sprite* star = Sprite::createWithTexture(diamondTexture())) {
      star->setPosition(win.width - 120, win.height - 190);
      star->runAction(RepeatForever::create(Sequence::create({DelayTime::create(2), CallFunc::create([](Node* s) {
        if (ParticleSystem* burst = ParticleSystem::createWithConfig(burstConfig())) {
          // The callback receives the node that runs the action, so the burst is centred in the
          // star's own coordinates and needs no captured pointer.
          burst->setPosition(s->getContentSize().width / 2, s->getContentSize().height / 2);
          s->addChild(burst);
        }
      })})));
      addChild(star);
    }

    // One button: a colour layer that sinks when pressed.
    LayerColor* normal = LayerColor::create({60, 120, 200, 255}, 240, 80);
    LayerColor* pressed = LayerColor::create({40, 80, 140, 255}, 240, 80);
    pressed->setPosition(0, -4);
    // The callback holds a bare `this`, so the button must not outlive the layer, which owns it
    // through the menu.
    MenuItemSprite* button = MenuItemSprite::create(normal, pressed, [this](Node*) { tapped(); });
    button->setPosition(win.width / 2, win.height - 400);
    if (Label* caption = text("Tap me", 30)) {
      // (120, 40) is the middle of the 240 × 80 button. The caption hangs on the button rather
      // than on either colour layer, so it serves both states.
      caption->setPosition(120, 40);
      button->addChild(caption, 20);
    }
    addChild(Menu::create({button}), 1);

    TableView* table = TableView::create(this, {win.width - 100, 500});
    table->setDelegate(this);
    // The table is 100 narrower than the window, so starting at 50 leaves equal margins left and
    // right.
    table->setPosition(50, 100);
    addChild(table);
    table->reloadData();
    return true;
  }

  // Cells are 92 high and the coloured row in them 88, which leaves a gap of 4 between rows. The
  // 500-high view thus shows between five and six of the 40 rows.
  Size tableCellSizeForIndex(TableView*, int) override { return {Director::shared().getWinSize().width - 100, 92}; }
  int numberOfCellsInTableView(TableView*) override { return 40; }
  TableViewCell* tableCellAtIndex(TableView* table, int idx) override {
    TableViewCell* cell = table->dequeueCell();
    if (!cell) cell = TableViewCell::create();
    // A reused cell still carries the children of the row it showed before. Building them afresh
    // also keeps an old highlight colour from reaching the new row.
    cell->removeAllChildren();
    // The tag carries the row index to tableCellTouched, which adds 1 for display, so index 0
    // reads "Row 1".
    cell->setTag(idx);
    const float width = Director::shared().getWinSize().width - 100;
    LayerColor* row = LayerColor::create(idx % 2 ? Color4B{50, 35, 20, 255} : Color4B{70, 50, 30, 255}, width, 88);
    cell->addChild(row);
    if (Label* label = text("Row " + std::to_string(idx + 1), 30)) {
      label->setAnchorPoint({0, 0.5f});
      label->setPosition(20, 44);
      // setRowLabelColor finds the label by this tag, so the two numbers must agree.
      label->setTag(123);
      cell->addChild(label);
    }
    return cell;
  }
  void tableCellTouched(TableView*, TableViewCell* cell) override {
    if (status_) status_->setString("Row " + std::to_string(cell->getTag() + 1));
  }
  void tableCellHighlight(TableView*, TableViewCell* cell) override { setRowLabelColor(cell, kAccent); }
  void tableCellUnhighlight(TableView*, TableViewCell* cell) override { setRowLabelColor(cell, {255, 255, 255, 255}); }

 private:
  void tapped() {
    ++taps_;
    if (status_) status_->setString("Taps: " + std::to_string(taps_));
  }
  static void setRowLabelColor(TableViewCell* cell, Color4B color) {
    // A cell built without a font has no such child. The cast of null then gives null and nothing
    // is coloured.
    if (auto* label = dynamic_cast<Label*>(cell->getChildByTag(123))) label->setTextColor(color);
  }

  Label* status_ = nullptr;  // a child
  int taps_ = 0;
};

}  // namespace

Scene* createDemoScene() {
  Scene* scene = Scene::create();
  DemoLayer* layer = engine::create<DemoLayer>();
  if (!scene || !layer) return nullptr;
  scene->addChild(layer);
  return scene;
}

}  // namespace pelmora::desktop
