// Block sprites on their own: images, snapping, occupancy and the way back.
#include <limits>

#include "engine/render/sprite_frame.h"
#include "engine/scene/actions.h"
#include "engine/scene/layer.h"
#include "game/block_sprite.h"
#include "game/board_frame.h"
#include "support/sprites.h"
#include "tests/game/game_fixture.h"

// Checks how blocks are built and moved on the board, the conversions between points and cells,
// and the helpers that create sprites. A block has a logical cell, which changes at once, and a
// drawn position, which catches up through an action; tests therefore check the cell first and the
// position after run(). Cells are 100 points wide, columns count to the right from x 50, and rows
// count downwards from y 925 while y itself points up.
class Blocks : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    scene = engine::Scene::create();
    engine::Director::shared().runWithScene(scene);
  }
  // Returns null when initBlock refuses the combination, and the scene then gets no child.
  // Otherwise the block joins the running scene, which its actions need in order to advance.
  BlockSprite* make(int col, int row, BlockSpriteDirection direction, BlockSpriteKind kind, int length) {
    BlockSprite* b = BlockSprite::create();
    if (!b->initBlock(col, row, direction, kind, length)) return nullptr;
    scene->addChild(b);
    return b;
  }
  engine::Scene* scene = nullptr;
};

// A null image marks a row that must be refused: length 4, an unknown kind or an unknown
// direction. blockImage and initBlock have to agree on every row.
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
    EXPECT_STREQ(blockImage(c.kind, c.direction, c.length), c.image);
    BlockSprite* b = BlockSprite::create();
    EXPECT_EQ(b->initBlock(2, 1, c.direction, c.kind, c.length), c.image != nullptr);
    if (!c.image) {
      EXPECT_EQ(b->length, 0) << "no field is set";
      continue;
    }
    EXPECT_EQ(b->getContentSize(), c.size);
    // The position is the top-left corner of the cell: column 2 gives 50 + 2 * 100 = 250, and row
    // 1 gives 925 - 100 = 825.
    EXPECT_EQ(b->getPosition(), (engine::Vec2{50 + 200, 925 - 100}));
    EXPECT_EQ(b->startCol, 2);
    // Building a block fills in its start cell but not its previous one, although it begins in
    // column 2.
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
  const engine::Texture* first = gold->getTexture();
  // Long enough to pass the first frame change at 0.2 s. Each animation frame has its own texture,
  // so comparing textures is enough to see it.
  run(0.25f);
  EXPECT_NE(gold->getTexture(), first) << "the next frame shows after 0.2 s";
  EXPECT_EQ(gold->getTextureRect(), (engine::Rect{0, 0, 159, 90}));
}

// A drag's length along its axis (y up) to whole cells: the nearest grid
// line, a tie toward + (right, or up).
TEST_F(Blocks, ADragCoversTheCellsOfTheNearestGridLine) {
  struct Case {
    const char* what;
    float points;
    int cells;
  };
  // Within the board the results equal floor(points / 100 + 0.5): 50 gives floor(1.0) = 1, while
  // -50 gives floor(0.0) = 0. Beyond that they stop at 6 cells either way. The limit has to apply
  // before the conversion to int, since converting a float as large as 1e30 is undefined; NaN
  // counts as no movement.
  const Case cases[] = {
      {"a tie goes right or up", 50, 1},   {"a tie back goes toward + too", -50, 0},
      {"below half stays", 49, 0},         {"below half back stays", -49, 0},
      {"on a line stays there", -100, -1}, {"past half of the second", 151, 2},
      {"none", 0, 0},                      {"across the board", -500, -5},
      {"far past the board", 1e9f, 6},     {"far back", -1e30f, -6},
      {"no way at all", std::numeric_limits<float>::quiet_NaN(), 0},
  };
  for (const Case& c : cases) EXPECT_EQ(board_frame::cellsAlong(c.points), c.cells) << c.what;
}

TEST_F(Blocks, TheCellUnderAPoint) {
  struct Case {
    const char* what;
    engine::Vec2 point;
    int col, row;
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // Points outside give indices outside the board, not the nearest cell on it. The centre of
  // column -1 lies at x 0, where (0 - 50) / 100 = -0.5 must round down to -1; truncation would
  // give column 0. Huge values stay just outside at -1, and NaN gives -1 as well, so neither can
  // pass for a real cell.
  const Case cases[] = {
      {"a cell's centre", board_frame::cellCentre(2, 3), 2, 3},
      {"a cell's top-left corner", board_frame::cellCorner(4, 1), 4, 1},
      {"just left of the board", board_frame::cellCentre(-1, 0), -1, 0},
      {"just below it", board_frame::cellCentre(5, 6), 5, 6},
      {"far off", {-1e9f, 1e30f}, -1, -1},
      {"not a number", {nan, nan}, -1, -1},
  };
  for (const Case& c : cases) {
    const board_frame::Cell cell = board_frame::cellAt(c.point);
    EXPECT_EQ(cell.col, c.col) << c.what;
    EXPECT_EQ(cell.row, c.row) << c.what;
  }
}

TEST_F(Blocks, FitToPositionTakesTheBoardsCellAndSettlesOntoIt) {
  BlockSprite* b = make(2, 2, Horizontal, Normal, 2);
  const engine::Vec2 start = b->getPosition();
  // The block starts at x 250 and is let go at 380, which is 30 points past the corner of column 3
  // at 350.
  b->setPositionX(start.x + 130);  // where a drag let it go
  b->fitToPosition(3, 2);
  EXPECT_EQ(b->prevCol, 2);
  EXPECT_EQ(b->prevRow, 2);
  EXPECT_EQ(b->col, 3);
  EXPECT_FLOAT_EQ(b->getPositionX(), start.x + 130) << "drawn where it was let go";
  // Partway through the settle the block lies strictly between 350 and 380; after 0.12 s in all it
  // rests on the corner.
  run(0.05f);
  EXPECT_LT(b->getPositionX(), start.x + 130);
  EXPECT_GT(b->getPositionX(), start.x + 100);
  run(0.07f);
  EXPECT_EQ(b->getPosition(), board_frame::cellCorner(3, 2));

  // A block already moving (the cart driving out) keeps its move and adds the settle.
  b->runAction(engine::MoveBy::create(0.6f, {300, 0}));
  // Now 40 points short of the corner at 350. The settle has to be relative so that it adds to the
  // running move: 310 + 40 + 300 = 650. An absolute move, or stopping the other action, would end
  // elsewhere.
  b->setPositionX(b->getPositionX() - 40);
  b->fitToPosition(3, 2);
  run(0.7f);
  EXPECT_FLOAT_EQ(b->getPositionX(), board_frame::cellCorner(3, 2).x + 300);
  EXPECT_FLOAT_EQ(b->getPositionY(), start.y);
}

TEST_F(Blocks, ResetGoesBackToTheStartAndDropsTheHintPointer) {
  BlockSprite* cart = make(0, 2, Horizontal, Cart, 2);
  cart->setPositionInBoard(3, 2, false);
  cart->addChild(engine::Sprite::create("hintguide_right.png"), 0, BlockSprite::kTagHintPointer);
  cart->resetXY();
  EXPECT_EQ(cart->col, 0);
  EXPECT_EQ(cart->getChildByTag(BlockSprite::kTagHintPointer), nullptr);
  // Only the child with the hint tag goes; clearing all children would take the gold too.
  EXPECT_EQ(cart->getChildrenCount(), 1u) << "the gold stays";
  // The column is back at 0 at once, but the drawn cart needs this time to slide home.
  run(0.12f);
  EXPECT_EQ(cart->getPosition(), board_frame::cellCorner(0, 2));
}

TEST_F(Blocks, SpriteHelpers) {
  // A cached frame wins over a file of the same name.
  engine::SpriteFrame* star = engine::SpriteFrame::create("star2.png");
  ASSERT_NE(star, nullptr);
  // The picture of star2 is cached under the name star1.png, so the texture reveals whether the
  // cache or the file was used.
  engine::SpriteFrameCache::shared().addSpriteFrame(star, "star1.png");
  engine::Sprite* fromCache = CreateSpriteA("star1.png");
  ASSERT_NE(fromCache, nullptr);
  EXPECT_EQ(fromCache->getTexture(), star->getTexture());
  engine::SpriteFrameCache::shared().removeSpriteFrames();
  // With the cache emptied, the same name falls back to the file.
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
  // The 2 is the z order and the 3 is the tag, as the next checks confirm.
  AddIcon(parent, icon, 2, 3);
  EXPECT_EQ(parent->getChildByTag(3), icon);
  EXPECT_EQ(icon->getLocalZOrder(), 2);
  // A child's position counts from its parent's lower-left corner, so half the parent's size is
  // its centre.
  EXPECT_EQ(icon->getPosition(), (engine::Vec2{parent->getContentSize().width / 2, parent->getContentSize().height / 2}));

  engine::Scale9Sprite* box = Create9Box("msg_box.png", 400, 90);
  ASSERT_NE(box, nullptr);
  // The box takes the requested size, whatever the size of its image.
  EXPECT_EQ(box->getContentSize(), (engine::Size{400, 90}));
  EXPECT_EQ(box->getAnchorPoint(), (engine::Vec2{0.5f, 0.5f}));
  EXPECT_EQ(Create9Box("no_such_image.png", 10, 10), nullptr);
}
