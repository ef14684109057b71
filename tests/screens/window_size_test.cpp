// A window that changes size after the launch (wider, taller, square): the
// design area chosen at the launch stays and is shown whole, so every button
// of the main menu, of a level and of a dialog stays on screen, and a click
// on a button's pixel presses it.
#include <cmath>
#include <functional>
#include <vector>

#include "game/game_scene.h"
#include "screens/intro_scene.h"
#include "tests/screens/front_fixture.h"
#include "widgets/alert_box.h"

namespace {

using engine::Director;
using engine::Vec2;

struct Frame {
  const char* name;
  float width, height;
};
const Frame kFrames[] = {{"wide", 1400, 972}, {"tall", 600, 1400}, {"square", 900, 900}, {"full screen", 1920, 1080}};

class WindowSize : public FrontTest {
 protected:
  // Every menu item the player can see under `root`.
  static void items(engine::Node* root, std::vector<engine::MenuItem*>& out) {
    if (!root->isVisible()) return;
    if (auto* item = dynamic_cast<engine::MenuItem*>(root)) out.push_back(item);
    for (engine::Node* child : root->getChildren()) items(child, out);
  }

  // The visible rectangle holds the whole design area, it lies in the frame,
  // and so does every button.
  static void expectAllOnScreen(engine::Node* screen) {
    const Director& d = Director::shared();
    const engine::Size design = d.getWinSize(), visible = d.getVisibleSize();
    const Vec2 origin = d.getVisibleOrigin();
    EXPECT_LE(origin.x, 0);
    EXPECT_LE(origin.y, 0);
    EXPECT_GE(origin.x + visible.width, design.width);
    EXPECT_GE(origin.y + visible.height, design.height);
    const engine::Size frame = d.getFrameSize();
    const engine::AffineTransform toPixels = d.getWorldToPixels();
    std::vector<engine::MenuItem*> found;
    items(screen, found);
    EXPECT_FALSE(found.empty());
    for (engine::MenuItem* item : found) {
      const engine::Rect box = item->getParent()->getNodeToWorldTransform().applyToRect(item->getBoundingBox());
      EXPECT_GE(box.minX(), origin.x - 0.01f) << item->getTag();
      EXPECT_GE(box.minY(), origin.y - 0.01f) << item->getTag();
      EXPECT_LE(box.maxX(), origin.x + visible.width + 0.01f) << item->getTag();
      EXPECT_LE(box.maxY(), origin.y + visible.height + 0.01f) << item->getTag();
      const engine::Rect pixels = toPixels.applyToRect(box);
      EXPECT_GE(pixels.minX(), -0.01f);
      EXPECT_GE(pixels.minY(), -0.01f);
      EXPECT_LE(pixels.maxX(), frame.width + 0.01f);
      EXPECT_LE(pixels.maxY(), frame.height + 0.01f);
    }
  }

  // A click on the pixel that shows the node's centre, mapped back as the shell maps the mouse.
  static void click(const engine::Node* node) {
    const Vec2 pixel = Director::shared().getWorldToPixels().apply(worldCentre(node));
    tap(Director::shared().pixelToWorld({std::floor(pixel.x), std::floor(pixel.y)}));
  }

  static void resize(const Frame& f) { Director::shared().setFrameSize(f.width, f.height); }
};

TEST_F(WindowSize, TheMainMenuAndItsExitDialogStayWholeAndTappable) {
  for (const Frame& f : kFrames) {
    SCOPED_TRACE(f.name);
    show(IntroScene::scene());
    IntroScene* menu = screen<IntroScene>();
    ASSERT_NE(menu, nullptr);
    resize(f);
    run(0.1f);
    expectAllOnScreen(menu);
    click(item(menu, IntroScene::kTagExit));
    auto* dialog = dynamic_cast<AlertBox*>(menu->getChildByTag(IntroScene::kTagExitDialog));
    ASSERT_NE(dialog, nullptr) << "the click opened the exit dialog";
    run(0.5f);
    expectAllOnScreen(dialog);
    click(item(dialog, AlertBox::kButtonCancel));
    run(0.6f);
    EXPECT_EQ(menu->getChildByTag(IntroScene::kTagExitDialog), nullptr) << "the click closed it";
    applyFrame();  // back to the launch frame for the next case
  }
}

TEST_F(WindowSize, ALevelAndItsQuestionStayWholeAndTappable) {
  for (const Frame& f : kFrames) {
    SCOPED_TRACE(f.name);
    show(GameScene::createScene(3));
    GameScene* game = screen<GameScene>();
    ASSERT_NE(game, nullptr);
    resize(f);
    run(0.1f);
    expectAllOnScreen(game);
    // A drag on the board through pixels moves a block: block 2 (column 3) three cells down.
    auto* block = dynamic_cast<BlockSprite*>(game->getChildByTag(2));
    ASSERT_NE(block, nullptr);
    const engine::AffineTransform toPixels = Director::shared().getWorldToPixels();
    const Vec2 from = toPixels.apply(worldCentre(block));
    const Vec2 to = toPixels.apply(worldCentre(block) + Vec2{0, -300});
    engine::TouchDispatcher& touches = Director::shared().touchDispatcher();
    touches.touchBegan(1, Director::shared().pixelToWorld(from));
    for (int i = 1; i <= 10; ++i) {
      touches.touchMoved(1, Director::shared().pixelToWorld(from + (to - from) * (float(i) / 10)));
      run(1.0f / 60);
    }
    touches.touchEnded(1, Director::shared().pixelToWorld(to));
    run(0.2f);
    EXPECT_EQ(block->row, 3);
    // Exit with a move made asks first.
    for (engine::Node* child : game->getChildren())
      if (auto* menu = dynamic_cast<engine::Menu*>(child)) click(menu->getChildByTag(GameScene::kButtonExit));
    auto* question = dynamic_cast<AlertBox*>(game->getChildByTag(GameScene::kTagQuit));
    ASSERT_NE(question, nullptr);
    run(0.5f);
    expectAllOnScreen(question);
    click(item(question, AlertBox::kButtonCancel));
    run(0.6f);
    EXPECT_EQ(game->getChildByTag(GameScene::kTagQuit), nullptr);
    applyFrame();
  }
}

}  // namespace
