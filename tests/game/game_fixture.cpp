/*
 * Opens a level from an in-memory catalogue and plays it as a user would, through touches at world
 * positions with frames run in between. A test calls open() first, since blocks, dialogs and
 * buttons are all looked up by tag among the children of the scene game() returns. The press and
 * drag helpers turn a node into its world centre and send touches there. The catalogue is shared
 * by all tests, while the recorded platform and audio calls are cleared for each.
 */
#include "tests/game/game_fixture.h"

#include "core/puzzle_base.h"
#include "tests/catalogue/catalogue_fixture.h"

namespace {

// The board lists its blocks as column, row, 1 for horizontal, 1 for the cart, and length. The
// index counts from 0 but puzzle and pack from 1: index 3 is puzzle 4 of pack 1, and index 10000
// opens pack 2.
std::string level(const char* board, int minmove, int index) {
  return std::string("{\"board\":\"") + board + "\",\"puzzle\":\"" + std::to_string(index + 1) +
         "\",\"minmove\":\"" + std::to_string(minmove) + "\",\"pack\":\"" + std::to_string(index / 10000 + 1) + "\"}";
}

// The catalogue of every test: the tutorial board everywhere, a few chosen levels.
MemoryFiles& catalogue() {
  // Built on the first call only and kept for the whole run, as it holds an entry for every level.
  static MemoryFiles files;
  if (files.files.empty())
    files.files["Level/puzzles.json"] = catalogueJson(kLevelCount, [](int i) -> std::optional<std::string> {
      switch (i) {
        // 1 cart (0,2) H2; 2 (3,0) V3; 3 (0,0) H2, range 0-1; 4 (5,3) V3, range 0-3;
        // 5 (1,4) H3, range 0-2; 6 (0,5) H3 and 7 (3,5) H2, both hemmed in.
        case levels::kDrags: return level("0,2,1,1,2 3,0,0,0,3 0,0,1,0,2 5,3,0,0,3 1,4,1,0,3 0,5,1,0,3 3,5,1,0,2", 5, i);
        case levels::kHint: return level("0,2,1,1,2 2,1,0,0,2 4,0,0,0,3", 2, i);
        case levels::kCartOnly: return level("4,2,1,1,2", 1, i);
        default: return level("0,2,1,1,2 3,0,0,0,3", 2, i);
      }
    });
  return files;
}

}  // namespace

void GameTest::SetUp() {
  setUpGame(catalogue());
  objCalls() = {};
  setPlatformCalls(&recordingPlatformCalls());
  // Cleared last, so that sounds from the set-up do not count in a test.
  audio().clearCalls();
  if (unevenFrames()) useUnevenFrames();
}

bool GameTest::open(int levelIndex) {
  engine::Director::shared().reset();  // this forgets the frame and the renderer
  applyFrame();
  engine::Scene* scene = GameScene::createScene(levelIndex);
  if (!scene) return false;
  engine::Director::shared().runWithScene(scene);
  // One frame makes the scene the running one, which game() relies on.
  run(1.0f / 60);
  return true;
}

// Null before a scene runs, and also when its first child is something else, such as the splash.
GameScene* GameTest::game() const {
  engine::Scene* scene = engine::Director::shared().getRunningScene();
  if (!scene || scene->getChildren().empty()) return nullptr;
  return dynamic_cast<GameScene*>(scene->getChildren().front());
}

// The finger moves in equal steps with a frame after each, so the game sees the places between:
// 300 points in 3 steps stop at 100, 200 and 300. The last move already lies on the end point, and
// the whole drag takes steps + 1 frames.
void GameTest::drag(engine::Vec2 from, engine::Vec2 to, int steps) {
  engine::TouchDispatcher& touches = engine::Director::shared().touchDispatcher();
  touches.touchBegan(1, from);
  for (int i = 1; i <= steps; ++i) {
    const float f = float(i) / float(steps);
    touches.touchMoved(1, {from.x + (to.x - from.x) * f, from.y + (to.y - from.y) * f});
    run(1.0f / 60);
  }
  touches.touchEnded(1, to);
  run(1.0f / 60);
}

// A cell is 100 points. Positive cells go right or, as world y grows upward, down by lowering y:
// dragBlock(2, 3) pulls a vertical block 300 points down, from row 0 to row 3 if nothing stops it.
// The touch starts where the block is drawn, which during a slide is not its cell.
void GameTest::dragBlock(int tag, int cells) {
  BlockSprite* b = block(tag);
  ASSERT_NE(b, nullptr) << "no block " << tag;
  const engine::Vec2 from = worldCentre(b);
  const float distance = 100.0f * float(cells);
  drag(from, b->getDirection() == Horizontal ? engine::Vec2{from.x + distance, from.y}
                                             : engine::Vec2{from.x, from.y - distance});
}

BlockSprite* GameTest::block(int tag) const { return dynamic_cast<BlockSprite*>(game()->getChildByTag(tag)); }

// Null when no such dialog is open, which tests use to check that none appeared.
AlertBox* GameTest::dialog(int tag) const { return dynamic_cast<AlertBox*>(game()->getChildByTag(tag)); }

// A failed ASSERT returns from this helper only; the calling test goes on.
void GameTest::press(AlertBox* alert, int buttonTag) {
  ASSERT_NE(alert, nullptr);
  run(0.35f);  // the dialog slides in for 0.3 s
  ASSERT_NE(alert->GetMenu(), nullptr);
  pressItem(alert->GetMenu()->getChildByTag(buttonTag));
}

// Searches only menus directly under the game scene; a dialog's buttons are reached through
// press().
void GameTest::pressButton(int tag) {
  for (engine::Node* child : game()->getChildren())
    if (auto* menu = dynamic_cast<engine::Menu*>(child))
      if (engine::Node* item = menu->getChildByTag(tag)) return pressItem(item);
  ADD_FAILURE() << "no button with tag " << tag;
}

void GameTest::pressItem(engine::Node* item) {
  ASSERT_NE(item, nullptr);
  tap(worldCentre(item));
}

void GameTest::dismissTutorial() {
  for (int i = 0; i < 3; ++i) {
    // Looked up anew each round, as every pointer is found under the same tag.
    AlertBox* pointer = dialog(GameScene::kTagTutorial);
    ASSERT_NE(pointer, nullptr) << "pointer " << i;
    ASSERT_FALSE(pointer->getChildren().empty());
    auto* menu = dynamic_cast<engine::Menu*>(pointer->getChildren().front());
    ASSERT_NE(menu, nullptr);
    pressItem(menu->getChildByTag(AlertBox::kButtonOk));
  }
}

// Two opposite corners are enough for a node that is moved or scaled, but not for a rotated one.
engine::Rect GameTest::worldBox(const engine::Node* node) {
  const engine::Size size = node->getContentSize();
  const engine::Vec2 a = node->convertToWorldSpace({0, 0}), b = node->convertToWorldSpace({size.width, size.height});
  return {a.x, a.y, b.x - a.x, b.y - a.y};
}

engine::Vec2 GameTest::worldCentre(const engine::Node* node) {
  // The bounding box is in the parent's space, so the parent converts it and the node must have
  // one.
  const engine::Rect box = node->getBoundingBox();
  return node->getParent()->convertToWorldSpace({box.midX(), box.midY()});
}

