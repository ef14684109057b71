// Block sprites on their own: images, snapping, occupancy and the way back.
#include "engine/render/sprite_frame.h"
#include "engine/scene/layer.h"
#include "game/block_sprite.h"
#include "game/board_frame.h"
#include "support/sprites.h"
#include "tests/game/game_fixture.h"

// Builds single blocks on an empty scene and checks what they show and where they claim to be. A
// block keeps its cell in fields and its drawn place as a position; the fields change at once,
// while the sprite may take up to 0.12 s to follow. Several tests therefore look both before and
// after a short run.
class Blocks : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    scene = engine::Scene::create();
    engine::Director::shared().runWithScene(scene);
  }
  // The block joins the scene only after a successful initBlock; on failure the caller gets null
  // and the scene stays as it was. The scene then owns the block.
  BlockSprite* make(int col, int row, BlockSpriteDirection direction, BlockSpriteKind kind, int length) {
    BlockSprite* b = BlockSprite::create();
    if (!b->initBlock(col, row, direction, kind, length)) return nullptr;
    scene->addChild(b);
    return b;
  }
  engine::Scene* scene = nullptr;
};

TEST_F(Blocks, EachKindHasItsImageAndInvalidOnesNone) {
  struct Case {
    BlockSpriteKind kind;
    BlockSpriteDirection direction;
    int length;
    const char* image;
    engine::Size size;
  };
  const Case cases[] = {
      {Normal, Horizontal, 2, "horizzontal_2.png", {200, 100}}, {Normal, Horizontal, 3, "horizzontal_3.png", {300, 100}},
      {Normal, Vertical, 2, "vertical_2.png", {100, 200}},      {Normal, Vertical, 3, "vertical_3.png", {100, 300}},
      {Cart, Horizontal, 2, "pelmora.png", {200, 100}},         {Normal, Vertical, 4, nullptr, {}},
      {BlockSpriteKind(2), Horizontal, 2, nullptr, {}},         {Normal, BlockSpriteDirection(5), 2, nullptr, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.image ? c.image : "none");
    // A null image equals a null expectation here, so valid and invalid rows share the check.
    EXPECT_STREQ(blockImage(c.kind, c.direction, c.length), c.image);
    BlockSprite* b = BlockSprite::create();
    EXPECT_EQ(b->initBlock(2, 1, c.direction, c.kind, c.length), c.image != nullptr);
    if (!c.image) {
      EXPECT_EQ(b->length, 0) << "no field is set";
      continue;
    }
    EXPECT_EQ(b->getContentSize(), c.size);
    // Cells are 100 points wide. Columns count to the right from x = 50, rows count downwards from
    // y = 925 while y points up, so column 2, row 1 lies at 250, 825.
    EXPECT_EQ(b->getPosition(), (engine::Vec2{50 + 200, 925 - 100}));
    EXPECT_EQ(b->startCol, 2);
    // The previous cell is not taken from the start cell: it is 0 until a snap fills it in.
    EXPECT_EQ(b->prevCol, 0);
  }
}

TEST_F(Blocks, TheCartCarriesItsAnimatedGold) {
  BlockSprite* cart = make(0, 2, Horizontal, Cart, 2);
  ASSERT_NE(cart, nullptr);
  ASSERT_EQ(cart->getChildrenCount(), 1u);
  auto* gold = dynamic_cast<engine::Sprite*>(cart->getChildren().front());
  ASSERT_NE(gold, nullptr);
  EXPECT_EQ(gold->getPosition(), (engine::Vec2{120, 40}));
  EXPECT_FLOAT_EQ(gold->getScale(), 1.4f);
  // The frames are told apart by their textures, so the first one is kept for comparison with the
  // one shown after 0.25 s.
  const engine::Texture* first = gold->getTexture();
  run(0.25f);
  EXPECT_NE(gold->getTexture(), first) << "the next frame shows after 0.2 s";
  EXPECT_EQ(gold->getTextureRect(), (engine::Rect{0, 0, 159, 90}));
}

TEST_F(Blocks, FitToPositionSnapsAlongTheAxis) {
  struct Case {
    const char* what;
    BlockSpriteDirection direction;
    float offset;  // from the start cell's position along the axis, points (y up)
    int col, row;
    float expected;  // offset after the snap
  };
  // Half a cell is enough to move on: from column 2 an offset of 50 snaps to 100 and column 3,
  // while 49 falls back to 0. Up means a smaller row, so +50 on a vertical block gives row 1. An
  // offset of -300 would mean column -1; such a block keeps both its column and its drawn place.
  const Case cases[] = {
      {"horizontal tie goes right", Horizontal, 50, 3, 2, 100},
      {"horizontal below half stays", Horizontal, 49, 2, 2, 0},
      {"horizontal on a line stays", Horizontal, -100, 1, 2, -100},
      {"vertical tie goes up", Vertical, 50, 2, 1, 100},
      {"vertical below half stays", Vertical, -49, 2, 2, 0},
      {"horizontal far left is not moved", Horizontal, -300, 2, 2, -300},
      {"horizontal far right is not moved", Horizontal, 401, 2, 2, 401},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    BlockSprite* b = make(2, 2, c.direction, Normal, 2);
    const engine::Vec2 start = b->getPosition();
    if (c.direction == Horizontal)
      b->setPositionX(start.x + c.offset);
    else
      b->setPositionY(start.y + c.offset);
    b->fitToPosition();
    // The snap records the cell held before it, even when the block ends up in that same cell.
    EXPECT_EQ(b->prevCol, 2);
    EXPECT_EQ(b->prevRow, 2);
    EXPECT_EQ(b->col, c.col);
    EXPECT_EQ(b->row, c.row);
    const engine::Vec2 now = b->getPosition();
    EXPECT_FLOAT_EQ(c.direction == Horizontal ? now.x - start.x : now.y - start.y, c.expected);
    // The coordinate across the axis must not change: a horizontal block keeps its y, a vertical
    // one its x.
    EXPECT_FLOAT_EQ(c.direction == Horizontal ? now.y : now.x, c.direction == Horizontal ? start.y : start.x);
    b->removeFromParent();
  }
}

TEST_F(Blocks, OccupancyFollowsTheDrawnPosition) {
  BlockSprite* b = make(1, 3, Vertical, Normal, 3);
  // Three cells from row 3 down cover rows 3, 4 and 5. The loop goes on to row 6 to catch a block
  // counted one cell too long.
  for (int row = 0; row < 7; ++row) EXPECT_EQ(b->checkHasBlockIn(1, row), row >= 3 && row <= 5) << row;
  EXPECT_FALSE(b->checkHasBlockIn(0, 3));
  EXPECT_FALSE(b->checkHasBlockIn(-1, 3));
  b->setPositionInBoard(1, 0, true);
  // The field already holds the target row, yet the checks that follow still find the block at
  // rows 3 to 5: occupancy is worked out from the position, not from this field.
  EXPECT_EQ(b->row, 0);
  EXPECT_TRUE(b->checkHasBlockIn(1, 5)) << "still drawn at its old place when the move starts";
  run(0.12f);
  EXPECT_FALSE(b->checkHasBlockIn(1, 5));
  EXPECT_TRUE(b->checkHasBlockIn(1, 0));
}

TEST_F(Blocks, ResetGoesBackToTheStartAndDropsTheHintPointer) {
  BlockSprite* cart = make(0, 2, Horizontal, Cart, 2);
  cart->setPositionInBoard(3, 2, false);
  // Stands in for a running hint. The reset finds the pointer by its tag, so the gold, the cart's
  // other child, is left alone.
  cart->addChild(engine::Sprite::create("hintguide_right.png"), 0, BlockSprite::kTagHintPointer);
  cart->resetXY();
  EXPECT_EQ(cart->col, 0);
  EXPECT_EQ(cart->getChildByTag(BlockSprite::kTagHintPointer), nullptr);
  EXPECT_EQ(cart->getChildrenCount(), 1u) << "the gold stays";
  // The column is back at once, but the sprite needs this time to glide to the start cell.
  run(0.12f);
  EXPECT_EQ(cart->getPosition(), board_frame::cellCorner(0, 2));
}

TEST_F(Blocks, SpriteHelpers) {
  // A cached frame wins over a file of the same name.
  engine::SpriteFrame* star = engine::SpriteFrame::create("star2.png");
  ASSERT_NE(star, nullptr);
  // The picture of star2 is registered under the name of star1, so the texture of the created
  // sprite tells whether it came from the cache or from the file.
  engine::SpriteFrameCache::shared().addSpriteFrame(star, "star1.png");
  engine::Sprite* fromCache = CreateSpriteA("star1.png");
  ASSERT_NE(fromCache, nullptr);
  EXPECT_EQ(fromCache->getTexture(), star->getTexture());
  // With the cache empty the same name must fall through to the file, which has a different
  // texture.
  engine::SpriteFrameCache::shared().removeSpriteFrames();
  EXPECT_NE(CreateSpriteA("star1.png")->getTexture(), star->getTexture());
  EXPECT_EQ(CreateSpriteA("no_such_image.png"), nullptr);
  EXPECT_EQ(CreateSpriteA(nullptr), nullptr);

  // The pressed image sinks by 4 points; there is no disabled image.
  engine::MenuItemSprite* button = createMenuItemSpriteFrameName("btn_undo.png", nullptr);
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->getSelectedImage()->getPositionY(), -4);
  EXPECT_EQ(button->getNormalImage()->getPositionY(), 0);
  EXPECT_EQ(button->getDisabledImage(), nullptr);
  EXPECT_EQ(createMenuItemSpriteFrameName("no_such_image.png", nullptr), nullptr);

  // AddIcon centres the icon; a null icon changes nothing.
  engine::Sprite* parent = CreateSpriteA("msg_bound.png");
  AddIcon(parent, nullptr, 0, 3);
  EXPECT_EQ(parent->getChildrenCount(), 0u);
  engine::Sprite* icon = CreateSpriteA("star1.png");
  // The third argument is the drawing order and the fourth the tag, as the checks below show.
  AddIcon(parent, icon, 2, 3);
  EXPECT_EQ(parent->getChildByTag(3), icon);
  EXPECT_EQ(icon->getLocalZOrder(), 2);
  EXPECT_EQ(icon->getPosition(), (engine::Vec2{parent->getContentSize().width / 2, parent->getContentSize().height / 2}));

  engine::Scale9Sprite* box = Create9Box("msg_box.png", 400, 90);
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->getContentSize(), (engine::Size{400, 90}));
  // The anchor is the centre, so a box is placed by its middle whatever size it is stretched to.
  EXPECT_EQ(box->getAnchorPoint(), (engine::Vec2{0.5f, 0.5f}));
  EXPECT_EQ(Create9Box("no_such_image.png", 10, 10), nullptr);
}
