/*
 * Fits the design area to the window's frame, builds the backgrounds, labels and scenes that
 * screens share, and finds what a back press acts on. The layout helpers read their sizes from the
 * shared Director, so applyDesignSize has to run before they follow the design rule. A back press
 * walks the running scene depth-first from the top until a dialog or a BackHandler takes it.
 */
#include "widgets/screen_parts.h"

#include <algorithm>

#include "core/puzzle_base.h"
#include "engine/scene/director.h"
#include "support/audio.h"
#include "text/localized_string.h"
#include "text/log.h"
#include "widgets/alert_box.h"

using engine::Director;

// A frame of 1080 × 1920 gives tall = int(1244.4) = 1244, so the result is 700 × 1244. A frame of
// 1920 × 1080 gives 393, so the height stays 1150 and the width becomes int(2044.4) = 2044.
engine::Size designSizeForFrame(int width, int height) {
  if (width <= 0 || height <= 0) {
    logLine("screens", "designSizeForFrame: the frame has no area");
    return {kDesignWidth, kDesignHeight};
  }
  // In single precision, as the rule is stated.
  const int tall = int(float(height) * kDesignWidth / float(width));
  if (tall > int(kDesignHeight) - 1) return {kDesignWidth, float(tall)};
  return {float(int(float(width) * kDesignHeight / float(height))), kDesignHeight};
}

void applyDesignSize() {
  Director& director = Director::shared();
  const engine::Size frame = director.getFrameSize();
  const engine::Size design = designSizeForFrame(int(frame.width), int(frame.height));
  director.setDesignResolutionSize(design.width, design.height);
}

engine::Size winSize() { return Director::shared().getWinSize(); }
engine::Size visibleSize() { return Director::shared().getVisibleSize(); }
// With H = 1244 this is 23.5; with H = 1150, as in wide windows, it is 0.
float tallShift() { return (winSize().height - kDesignHeight) / 4; }

engine::Sprite* addCoverBackground(engine::Node* parent, const char* image) {
  engine::Sprite* sprite = engine::Sprite::create(image);
  if (!sprite) return nullptr;
  const engine::Size v = visibleSize(), size = sprite->getContentSize();
  // The larger ratio lets the image reach the edges both ways, with the surplus hanging over. An
  // image without area keeps its scale, since dividing by its size would be a division by zero.
  if (size.width > 0 && size.height > 0) sprite->setScale(std::max(v.width / size.width, v.height / size.height));
  sprite->setPosition(v.width / 2, v.height / 2);
  parent->addChild(sprite, 0);
  return sprite;
}

void addLevelBackgrounds(engine::Node* parent) {
  addCoverBackground(parent, "game_bg.png");
  if (engine::Sprite* second = engine::Sprite::create("game_bg2.png")) {
    const engine::Size v = visibleSize();
    second->setScale(1.1f);
    second->setPosition(v.width / 2, v.height / 2);
    parent->addChild(second, 0);
  }
}

engine::Label* makeLabel(const std::string& text, float size, engine::Color3B color, int outline,
                         engine::Size dimensions, engine::TextHAlign align, engine::TextVAlign vAlign) {
  engine::Label* label = engine::Label::createWithTTF(text, kGameFont, size, dimensions, align, vAlign);
  if (!label) return nullptr;
  label->setTextColor(opaque(color));
  if (outline > 0) label->enableOutline({0, 0, 0, 255}, outline);
  return label;
}

int savedCurrentLevel() {
  const int level = PuzzleBase::getInstance()->getCurrentLevel();
  if (level >= 0 && level < kLevelCount) return level;
  logLine("levels", "saved current level " + std::to_string(level) + " is outside the catalogue; level 0 instead");
  return 0;
}

engine::Scene* sceneWith(engine::Node* layer) {
  if (!layer) return nullptr;
  engine::Scene* scene = engine::Scene::create();
  scene->addChild(layer);
  return scene;
}

void popWithClick() {
  PlayEffect("click.wav");
  Director::shared().popScene();
}

namespace {

// The button a dialog's Esc stands for: cancel, else close, else its only one.
engine::MenuItem* dismissButton(AlertBox* box) {
  engine::Menu* menu = box->GetMenu();
  // A disabled menu yields no button, and pressTopmost then swallows the press.
  if (!menu || !menu->isEnabled()) return nullptr;
  for (int tag : {AlertBox::kButtonCancel, AlertBox::kButtonClose, AlertBox::kButtonOk})
    if (auto* item = dynamic_cast<engine::MenuItem*>(menu->getChildByTag(tag)); item && item->isVisible())
      return item;
  return nullptr;
}

// Children in reverse drawing order (topmost first), then the node itself.
bool pressTopmost(engine::Node* node) {
  // A hidden node takes its whole subtree out of the search.
  if (!node->isVisible()) return false;
  const auto& children = node->getChildren();
  // The walk stops at the first child that takes the press, because acting on it may change the
  // list being walked.
  for (auto it = children.rbegin(); it != children.rend(); ++it)
    if (pressTopmost(*it)) return true;
  // A box tagged -1 does not count as a dialog and falls through to the BackHandler test.
  if (auto* box = dynamic_cast<AlertBox*>(node); box && box->getTag() != -1) {
    if (engine::MenuItem* item = dismissButton(box)) {
      item->activate();
      return true;
    }
    return true;  // a dialog without a usable button (closing, or a pointer) keeps Esc from the screen
  }
  // A handler that returns false lets the search go on to the nodes beneath it.
  if (auto* handler = dynamic_cast<BackHandler*>(node)) return handler->onBack();
  return false;
}

}  // namespace

bool pressBack() {
  Director& director = Director::shared();
  engine::Scene* scene = director.getRunningScene();
  if (!scene || director.isInTransition()) return false;
  return pressTopmost(scene);
}
