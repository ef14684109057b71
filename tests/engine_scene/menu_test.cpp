// Menus: activation, selected and disabled images, disabled items and
// menus, the touch blocker, and horizontal alignment.
#include <gmock/gmock.h>

#include <vector>

#include "engine/scene/layer.h"
#include "engine/scene/menu.h"
#include "scene_fixture.h"

namespace engine {
namespace {

using testing::SceneTest;
using ::testing::ElementsAre;

// Checks how a menu turns touches into item presses and which touches it leaves to the nodes
// below. Each test taps, or feeds began, moved and ended events one by one, and then reads two
// records: pressedTags, which an item's call-back fills on release, and belowSaw, which counts the
// touches that got past the menu to a listener on the scene. Buttons made by button() all sit at
// the same place, so a test that makes several has them overlap.
class MenuTest : public SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    scene = runScene();
    // Something below the menu that claims every touch it is offered.
    TouchListener* below = TouchListener::create();
    below->onTouchBegan = [this](const Touch&) { return ++belowSaw, true; };
    touches().addListener(below, scene);
    menu = Menu::create();
    scene->addChild(menu, 1);
  }
  static LayerColor* image(float w, float h) { return LayerColor::create({255, 255, 255, 255}, w, h); }
  // A 100 × 50 button centred on (200, 300) that records its presses.
  MenuItemSprite* button(int tag, Node* disabled = nullptr) {
    Node* pressed = image(100, 50);
    pressed->setPosition(0, -4);
    auto* item = MenuItemSprite::create(image(100, 50), pressed, disabled,
                                        [this](Node* sender) { pressedTags.push_back(sender->getTag()); });
    // Centred here, the button spans 150 to 250 across and 275 to 325 up; the touch points in the
    // tests are chosen against these edges.
    item->setPosition(200, 300);
    menu->addChild(item, 0, tag);
    return item;
  }
  Scene* scene = nullptr;
  Menu* menu = nullptr;
  int belowSaw = 0;
  std::vector<int> pressedTags;
};

TEST_F(MenuTest, ReleaseOnTheItemCallsItOnceWithTheItemAsSender) {
  button(3);
  tap({200, 300});
  EXPECT_THAT(pressedTags, ElementsAre(3));
  EXPECT_EQ(belowSaw, 0);  // claimed and swallowed
}

TEST_F(MenuTest, EdgesOfTheItemCount) {
  button(3);
  tap({150, 275});  // lower-left corner
  tap({250, 325});  // upper-right corner
  tap({251, 300});  // just outside: goes on to the node below
  EXPECT_THAT(pressedTags, ElementsAre(3, 3));
  EXPECT_EQ(belowSaw, 1);
}

// The hit test is repeated on each move: (400, 300) is past the right edge at 250 and drops the
// selection, (210, 300) brings it back. The press stays alive in between, so the release still
// calls.
TEST_F(MenuTest, SelectedImageShowsWhileTheFingerIsOnTheItem) {
  MenuItemSprite* item = button(1);
  EXPECT_TRUE(item->getNormalImage()->isVisible());
  EXPECT_FALSE(item->getSelectedImage()->isVisible());
  touches().touchBegan(0, {200, 300});
  EXPECT_TRUE(item->getSelectedImage()->isVisible());
  EXPECT_FALSE(item->getNormalImage()->isVisible());
  touches().touchMoved(0, {400, 300});
  EXPECT_FALSE(item->getSelectedImage()->isVisible());
  touches().touchMoved(0, {210, 300});
  EXPECT_TRUE(item->getSelectedImage()->isVisible());
  touches().touchEnded(0, {210, 300});
  EXPECT_TRUE(item->getNormalImage()->isVisible());
  EXPECT_THAT(pressedTags, ElementsAre(1));
}

// The first touch is released outside the item; the second is cancelled while still on it, which
// must not count as a release.
TEST_F(MenuTest, ReleaseElsewhereOrCancelCallsNothing) {
  MenuItemSprite* item = button(1);
  touches().touchBegan(0, {200, 300});
  touches().touchEnded(0, {400, 300});
  touches().touchBegan(0, {200, 300});
  touches().touchCancelled(0, {200, 300});
  EXPECT_TRUE(pressedTags.empty());
  EXPECT_FALSE(item->isSelected());
}

TEST_F(MenuTest, DisabledItemShowsItsDisabledImageAndLetsTouchesThrough) {
  Node* disabled = image(100, 50);
  disabled->setOpacity(200);
  MenuItemSprite* item = button(2, disabled);
  item->setEnabled(false);
  EXPECT_TRUE(disabled->isVisible());
  EXPECT_FALSE(item->getNormalImage()->isVisible());
  tap({200, 300});
  EXPECT_TRUE(pressedTags.empty());
  // The disabled item does not claim the touch, so it reaches the listener below.
  EXPECT_EQ(belowSaw, 1);

  item->setEnabled(true);
  EXPECT_FALSE(disabled->isVisible());
  tap({200, 300});
  EXPECT_THAT(pressedTags, ElementsAre(2));
}

TEST_F(MenuTest, DisabledOrHiddenMenuIgnoresTouches) {
  button(1);
  menu->setEnabled(false);
  tap({200, 300});
  // Enabled again before it is hidden, so that the second tap tests visibility alone.
  menu->setEnabled(true);
  menu->setVisible(false);
  tap({200, 300});
  EXPECT_TRUE(pressedTags.empty());
  EXPECT_EQ(belowSaw, 2);
}

TEST_F(MenuTest, DisablingTheMenuDuringAPressDropsIt) {
  // The dialog's second press does nothing once its menu is disabled.
  MenuItemSprite* item = button(1);
  touches().touchBegan(0, {200, 300});
  menu->setEnabled(false);
  // Disabling deselects the item at once, without waiting for the finger to lift; the release that
  // follows then finds no press to complete.
  EXPECT_FALSE(item->isSelected());
  touches().touchEnded(0, {200, 300});
  EXPECT_TRUE(pressedTags.empty());
}

TEST_F(MenuTest, TopmostItemWinsWhereItemsOverlap) {
  button(1);
  MenuItemSprite* upper = button(2);
  // The order becomes 1, 3, 2: z 5 outranks arrival, so item 2 is on top although item 3 was added
  // later.
  upper->setLocalZOrder(5);
  button(3)->setVisible(false);
  tap({200, 300});
  EXPECT_THAT(pressedTags, ElementsAre(2));
}

TEST_F(MenuTest, ImagesSitAtTheItemsOriginWithTheirOwnOffset) {
  MenuItemSprite* item = button(1);
  item->setScale(1.1f);
  // The content size is unscaled: it stays 100 × 50 at scale 1.1.
  EXPECT_EQ(item->getContentSize(), Size(100, 50));
  EXPECT_EQ(item->getNormalImage()->getParent(), item);
  EXPECT_EQ(item->getNormalImage()->getLocalZOrder(), 0);
  // The pressed picture is drawn 4 points lower (4.4 after the item's scale).
  const Vec2 pressed = item->getSelectedImage()->convertToWorldSpace({0, 0});
  const Vec2 normal = item->getNormalImage()->convertToWorldSpace({0, 0});
  EXPECT_NEAR(normal.y - pressed.y, 4.4f, 1e-4);
  // Half the scaled width is 50 * 1.1 = 55, which puts the left edge at 145.
  EXPECT_NEAR(normal.x, 200 - 55, 1e-4);
}

TEST_F(MenuTest, SetNormalImageReplacesOnlyTheNormalImage) {
  MenuItemSprite* item = button(1);
  Node* selected = item->getSelectedImage();
  Node* old = item->getNormalImage();
  // Keeps the old image alive once the item lets go of it, so that its parent can still be
  // checked.
  old->retain();
  Node* replacement = image(80, 40);
  item->setNormalImage(replacement);
  EXPECT_EQ(item->getNormalImage(), replacement);
  EXPECT_EQ(item->getSelectedImage(), selected);
  EXPECT_EQ(old->getParent(), nullptr);
  EXPECT_EQ(item->getContentSize(), Size(80, 40));
  // The normal and the selected image; a third child would mean that the old one was left behind.
  EXPECT_EQ(item->getChildrenCount(), 2u);
  old->release();
  item->setNormalImage(nullptr);  // refused
  EXPECT_EQ(item->getNormalImage(), replacement);
}

TEST_F(MenuTest, TouchBlockerWithoutCallBackSwallowsTouchesInsideIt) {
  Menu* blocker = Menu::create();
  auto* cover = MenuItemSprite::create(LayerColor::create({0, 0, 0, 0}, 300, 300), nullptr);
  // With this anchor the cover spans (0, 0) to (300, 300). The tap at (200, 300) lies on its top
  // edge, which still counts, and z 100 puts the cover above the button.
  cover->setAnchorPoint({0, 0});
  blocker->addChild(cover);
  scene->addChild(blocker, 100, 2222);
  button(1);
  tap({200, 300});
  tap({500, 500});  // outside the blocker
  EXPECT_TRUE(pressedTags.empty());
  EXPECT_EQ(belowSaw, 1);
}

TEST_F(MenuTest, AlignsItemsInARowCentredOnTheOrigin) {
  Menu* row = Menu::create();
  auto* cancel = MenuItemSprite::create(image(100, 40), nullptr);
  auto* ok = MenuItemSprite::create(image(60, 40), nullptr);
  ok->setScale(2);
  row->addChild(cancel, 0, 0);
  row->addChild(ok, 0, 1);
  // The item's scale counts: 60 * 2 = 120. The centres are then -125 + 50 = -75 and -125 + 100 +
  // 30 + 60 = 65.
  row->alignItemsHorizontallyWithPadding(30);
  // Widths 100 and 120 with 30 between: 250 in all, from -125 to 125.
  EXPECT_EQ(cancel->getPosition(), Vec2(-75, 0));
  EXPECT_EQ(ok->getPosition(), Vec2(65, 0));
}

TEST_F(MenuTest, CallBackMayRemoveItsOwnMenu) {
  // A dialog's button closes the dialog at once, menu and all.
  auto* close = MenuItemSprite::create(image(100, 50), nullptr, [this](Node*) { menu->removeFromParent(true); });
  close->setPosition(200, 300);
  menu->addChild(close);
  frames(1);  // only the tree holds the menu now
  // The call-back drops the last reference while the menu is still handling this touch, so the
  // menu has to survive until its handler returns. The fixture's menu pointer must not be used
  // after this line.
  tap({200, 300});
  EXPECT_EQ(scene->getChildrenCount(), 0u);
  tap({200, 300});
  EXPECT_EQ(belowSaw, 1);
}

// The normal image is the one that is required; other tests pass null for the selected or disabled
// image.
TEST_F(MenuTest, ItemWithoutNormalImageIsRefused) {
  EXPECT_EQ(MenuItemSprite::create(nullptr, image(1, 1)), nullptr);
}

}  // namespace
}  // namespace engine
