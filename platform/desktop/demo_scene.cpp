/*
 * Assembles a one-layer scene from the engine's parts and, where the game's archive is present, a
 * star taken from it. The layer's init does the building: each optional piece (text, block, star)
 * is tested for null and left out if it could not be made, and the rest goes on without it. Once
 * shown, the layer is driven by callbacks from the button and the table, which meet in the shared
 * status label. The block's texture stays in the texture cache under its key, and the archive is
 * registered with the shared file service, so both outlast the layer.
 */
#include "platform/desktop/demo_scene.h"

#include <string>
#include <vector>

#include "archive_password.h"
#include "engine/files/file_service.h"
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
#include "support/look.h"
#include "text/log.h"

namespace pelmora::desktop {

namespace {

using namespace engine;


// A 200 × 100 block: accent colour with a darker two-pixel rim.
Texture* blockTexture() {
  constexpr int w = 200, h = 100;
  // A hit skips the painting below, so a change to the size or colours shows only under a new key
  // or with an empty cache.
  if (Texture* known = TextureCache::shared().textureForKey("demo:block")) return known;
  std::vector<uint8_t> rgba;
  rgba.reserve(size_t(w) * h * 4);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // Two pixels on every side belong to the rim, which leaves an inner area of 196 × 96 in the
      // accent colour.
      const bool rim = x < 2 || y < 2 || x >= w - 2 || y >= h - 2;
      rgba.insert(rgba.end(), {uint8_t(rim ? 120 : 255), uint8_t(rim ? 90 : 198), 0, 255});
    }
  return TextureCache::shared().addPixels("demo:block", rgba.data(), w, h);
}

// "star2.png" from the game's archive, or null when the data is not built.
Sprite* gameStar() {
  FileService& files = FileService::shared();
  // Absent data is an expected case and returns quietly, whereas an archive that is there but
  // cannot be added is logged.
  if (!files.isFileExist("Resources.zip")) return nullptr;
  files.addSearchPath("Data");
  if (!files.addZipResource("Resources.zip", kArchivePassword, true)) {
    logLine("demo", "addZipResource Error!");
    return nullptr;
  }
  // The search path and the archive have to be registered before this look-up. It also makes later
  // names such as "stars.plist" depend on gameStar having run first.
  return Sprite::create("star2.png");
}

// A null result means the font did not load. Every caller has to allow for it, including later
// uses of status_.
Label* text(const std::string& s, float size) {
  Label* label = Label::createWithTTF(s, kGameFont, size);
  if (!label) logLine("demo", "no font, so no text: " + std::string(kGameFont));
  return label;
}

// The demo's own layer: it is the table's data source and delegate.
class DemoLayer : public Layer, public TableViewDataSource, public TableViewDelegate {
 public:
  bool init() override {
    if (!Layer::init()) return false;
    const Size win = Director::shared().getWinSize();
    // Order -1 places the background behind the children that are added without an order.
    addChild(LayerColor::create({23, 11, 3, 255}, win.width, win.height), -1);

    if (Label* title = text("Pelmora", 60)) {
      title->setTextColor(opaque(kAccent));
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
      block->setAnchorPoint({0, 0});
      block->setPosition(100, win.height - 240);
      block->setTag(1);
      // One second right and one second left, 200 each way, bring the block back to x = 100 before
      // each repeat.
      block->runAction(RepeatForever::create(
          Sequence::create({MoveBy::create(1, {200, 0}), MoveBy::create(1, {-200, 0})})));
      addChild(block);
    }

    // The game's star with a burst of particles every two seconds, when the game data is there.
    if (Sprite* star = gameStar()) {
      star->setPosition(win.width - 120, win.height - 190);
      // The delay comes first in the sequence, so the first burst appears after two seconds, not
      // at once.
      star->runAction(RepeatForever::create(Sequence::create({DelayTime::create(2), CallFunc::create([](Node* s) {
        if (ParticleSystem* burst = ParticleSystem::create("stars.plist")) {
          burst->setPosition(s->getContentSize().width / 2, s->getContentSize().height / 2);
          s->addChild(burst);
        }
      })})));
      addChild(star);
    }

    // One button: a colour layer that sinks when pressed.
    LayerColor* normal = LayerColor::create({60, 120, 200, 255}, 240, 80);
    LayerColor* pressed = LayerColor::create({40, 80, 140, 255}, 240, 80);
    // The pressed layer sits 4 lower than the normal one, and swapping the two gives the sinking
    // effect.
    pressed->setPosition(0, -4);
    MenuItemSprite* button = MenuItemSprite::create(normal, pressed, [this](Node*) { tapped(); });
    button->setPosition(win.width / 2, win.height - 400);
    if (Label* caption = text("Tap me", 30)) {
      caption->setPosition(120, 40);
      button->addChild(caption, 20);
    }
    addChild(Menu::create({button}), 1);

    // The layer passes itself as data source and, on the next line, as delegate, so the table
    // calls the overrides below. It is added as a child so that it lives no longer than the layer.
    TableView* table = TableView::create(this, {win.width - 100, 500});
    table->setDelegate(this);
    table->setPosition(50, 100);
    addChild(table);
    table->reloadData();
    return true;
  }

  Size tableCellSizeForIndex(TableView*, int) override { return {Director::shared().getWinSize().width - 100, 92}; }
  int numberOfCellsInTableView(TableView*) override { return 40; }
  TableViewCell* tableCellAtIndex(TableView* table, int idx) override {
    // Null means there is no cell to reuse, and a new one is made. Either way the code below fills
    // the cell completely, so nothing may rely on its earlier contents.
    TableViewCell* cell = table->dequeueCell();
    if (!cell) cell = TableViewCell::create();
    cell->removeAllChildren();
    cell->setTag(idx);
    const float width = Director::shared().getWinSize().width - 100;
    // Odd indexes get the darker brown. The height of 88 in a 92-high cell leaves a strip of 4 as
    // the divider.
    LayerColor* row = LayerColor::create(idx % 2 ? Color4B{50, 35, 20, 255} : Color4B{70, 50, 30, 255}, width, 88);
    cell->addChild(row);
    if (Label* label = text("Row " + std::to_string(idx + 1), 30)) {
      label->setAnchorPoint({0, 0.5f});
      // The label is anchored at the middle of its left edge, so y = 44 centres it in the 88-high
      // row.
      label->setPosition(20, 44);
      label->setTag(123);
      cell->addChild(label);
    }
    return cell;
  }
  void tableCellTouched(TableView*, TableViewCell* cell) override {
    if (status_) status_->setString("Row " + std::to_string(cell->getTag() + 1));
  }
  void tableCellHighlight(TableView*, TableViewCell* cell) override { setRowLabelColor(cell, opaque(kAccent)); }
  // Goes back to plain white, not to a remembered colour, so a row label with another normal
  // colour would lose it here.
  void tableCellUnhighlight(TableView*, TableViewCell* cell) override { setRowLabelColor(cell, {255, 255, 255, 255}); }

 private:
  void tapped() {
    ++taps_;
    if (status_) status_->setString("Taps: " + std::to_string(taps_));
  }
  static void setRowLabelColor(TableViewCell* cell, Color4B color) {
    // The number must match the tag set in tableCellAtIndex. dynamic_cast turns a missing child,
    // or one that is not a label, into null.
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
