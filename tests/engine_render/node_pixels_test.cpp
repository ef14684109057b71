// Rendered frames of the drawn nodes, compared with the pixels they must give.
#include <gtest/gtest.h>

#include "engine/render/draw_node.h"
#include "engine/render/label.h"
#include "engine/render/scale9_sprite.h"
#include "engine/render/sprite.h"
#include "engine/render/text_raster.h"
#include "engine/scene/layer.h"
#include "node_fixture.h"

namespace engine::testing {
namespace {

// Builds small node trees, draws them on the headless renderer and compares single pixels with the
// colours worked out by hand. Each test draws first, calls finish, and only then reads pixels with
// at. World y runs upward while image rows run downward, so the top row of an image is found at
// the larger y. The last argument of near is the tolerance, and 0 asks for an exact match.
constexpr Color4B kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255}, kYellow{255, 255, 0, 255};
// What a pixel reads as when nothing was drawn on it.
constexpr Color4B kBlackPixel{0, 0, 0, 255};

// A 16 × 16 image with a distinct colour in each 8 × 8 quadrant.
Color4B quadrants(int x, int y) {
  if (y < 8) return x < 8 ? kRed : kGreen;  // top row of the image
  return x < 8 ? kBlue : kYellow;
}

using NodePixels = NodePixelTest;

TEST_F(NodePixels, ColourLayerFillsItsRectangleButDoesNotFadeItsChild) {
  Node* root = Node::create();
  // With opacity 0 here, the inner layer would vanish too if a colour layer passed its own alpha
  // on to its children.
  LayerColor* outer = LayerColor::create({255, 0, 0, 0}, 40, 40);  // invisible, like a preview's outer block
  outer->setPosition(4, 4);
  LayerColor* inner = LayerColor::create({255, 198, 0, 255}, 20, 20);
  inner->setPosition(1, 1);
  outer->addChild(inner);
  root->addChild(outer);
  drawTree(root);
  finish();
  EXPECT_TRUE(near(at(6, 6), {255, 198, 0, 255}, 0));
  EXPECT_TRUE(near(at(30, 30), kBlackPixel, 0));  // the outer layer shows nothing
}

TEST_F(NodePixels, SpriteFromFileIsCentredTintedAndFaded) {
  const std::string file = writeImage("quadrants.png", 16, 16, quadrants);
  Sprite* sprite = Sprite::create(file);
  ASSERT_NE(sprite, nullptr);
  EXPECT_EQ(sprite->getContentSize(), Size(16, 16));
  EXPECT_EQ(sprite->getAnchorPoint(), Vec2(0.5f, 0.5f));
  // A 16-pixel sprite centred on 16 covers 8 to 24 both ways, so x = 7 below is the first pixel
  // outside it.
  sprite->setPosition(16, 16);  // the centre
  Sprite* faded = Sprite::create(file);
  faded->setPosition(48, 48);
  // The tint multiplies each channel: yellow (255, 255, 0) times magenta (255, 0, 255) leaves
  // (255, 0, 0), and opacity 128 over black makes that 128. Green times magenta leaves nothing.
  faded->setColor({255, 0, 255});
  faded->setOpacity(128);
  Node* root = Node::create();
  root->addChild(sprite);
  root->addChild(faded);
  drawTree(root);
  finish();
  EXPECT_TRUE(near(at(9, 21), kRed, 0));  // image top-left lands at the upper left
  EXPECT_TRUE(near(at(21, 21), kGreen, 0));
  EXPECT_TRUE(near(at(9, 9), kBlue, 0));
  EXPECT_TRUE(near(at(21, 9), kYellow, 0));
  EXPECT_TRUE(near(at(7, 16), kBlackPixel, 0));
  EXPECT_TRUE(near(at(53, 42), {128, 0, 0, 255}));  // yellow tinted magenta is red, at half opacity
  EXPECT_TRUE(near(at(53, 53), kBlackPixel));       // green loses everything to the tint
}

TEST_F(NodePixels, RotatedAndScaledSpriteCornersLandWhereTheTransformSays) {
  const std::string file = writeImage("quadrants_rot.png", 16, 16, quadrants);
  Sprite* sprite = Sprite::create(file);
  ASSERT_NE(sprite, nullptr);
  sprite->setPosition(32, 32);
  // Sixteen pixels become 32, so the sprite covers 16 to 48 around its centre, and the bounding
  // box must say the same. A quarter turn of a square leaves that box unchanged.
  sprite->setScale(2);
  sprite->setRotation(90);  // clockwise: the image's top-left (red) goes to the upper right
  drawTree(sprite);
  finish();
  EXPECT_TRUE(near(at(40, 40), kRed, 0));
  EXPECT_TRUE(near(at(40, 24), kGreen, 0));
  EXPECT_TRUE(near(at(24, 40), kBlue, 0));
  EXPECT_TRUE(near(at(24, 24), kYellow, 0));
  EXPECT_TRUE(near(at(32 + 17, 32), kBlackPixel, 0));  // 2 × 8 from the centre is the edge
  EXPECT_TRUE(near(at(32 + 15, 32), kRed, 0));
  const Rect box = sprite->getBoundingBox();
  EXPECT_NEAR(box.minX(), 16, 1e-4);
  EXPECT_NEAR(box.maxY(), 48, 1e-4);
}

TEST_F(NodePixels, TextureRectShowsOnlyThatPartOfTheImage) {
  const std::string file = writeImage("quadrants_rect.png", 16, 16, quadrants);
  Sprite* sprite = Sprite::create(file);
  ASSERT_NE(sprite, nullptr);
  // The rectangle is measured from the image's top left; measured from the bottom, the same
  // numbers would pick the green quadrant.
  sprite->setTextureRect({8, 8, 8, 8});  // the yellow quadrant
  EXPECT_EQ(sprite->getContentSize(), Size(8, 8));
  sprite->setAnchorPoint({0, 0});
  // The 8-pixel part becomes 32 wide from the origin, so x = 30 is inside and x = 33 is outside.
  sprite->setScale(4);
  drawTree(sprite);
  finish();
  EXPECT_TRUE(near(at(1, 1), kYellow, 0));
  EXPECT_TRUE(near(at(30, 30), kYellow, 0));
  EXPECT_TRUE(near(at(33, 10), kBlackPixel, 0));
}

TEST_F(NodePixels, NineSliceKeepsItsCornersAtSize) {
  // 12 × 12: 4-pixel red corners, green edges, blue centre (default insets = middle thirds).
  const std::string file = writeImage("nine.png", 12, 12, [](int x, int y) {
    const bool edgeX = x < 4 || x >= 8, edgeY = y < 4 || y >= 8;
    return edgeX && edgeY ? kRed : (edgeX || edgeY ? kGreen : kBlue);
  });
  Scale9Sprite* box = Scale9Sprite::create(file);
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->getCapInsets(), Rect(4, 4, 4, 4));
  EXPECT_EQ(box->getAnchorPoint(), Vec2(0.5f, 0.5f));
  box->setPreferredSize({40, 24});
  box->setAnchorPoint({0, 0});
  box->setPosition(2, 2);  // covers x 2..42, y 2..26
  drawTree(box);
  finish();
  // The corners stay 4 pixels wide: red fills x 2 to 5 and 38 to 41, y 2 to 5 and 22 to 25. Points
  // such as (5, 5) and (38, 22) are the innermost red pixels, so a shrunken corner would fail
  // there.
  for (Vec2 corner : {Vec2(2, 2), Vec2(5, 5), Vec2(38, 22), Vec2(41, 25), Vec2(2, 25), Vec2(41, 2)}) {
    EXPECT_TRUE(near(at(int(corner.x), int(corner.y)), kRed, 0)) << corner.x << "," << corner.y;
  }
  EXPECT_TRUE(near(at(4, 14), kGreen, 0));   // left edge stretched upward
  EXPECT_TRUE(near(at(20, 3), kGreen, 0));   // bottom edge stretched sideways
  EXPECT_TRUE(near(at(20, 14), kBlue, 0));   // the centre both ways
  EXPECT_TRUE(near(at(42, 14), kBlackPixel, 0));
}

TEST_F(NodePixels, NineSliceSmallerThanItsCornersShrinksThem) {
  const std::string file = writeImage("nine_small.png", 12, 12, [](int x, int) { return x < 6 ? kRed : kGreen; });
  Scale9Sprite* box = Scale9Sprite::create(file);
  ASSERT_NE(box, nullptr);
  // The caps ask for 4 + 4 = 8 pixels where only 6 exist. The image is red on its left half and
  // green on its right, so x = 1 and x = 4 show that both caps remain, and x = 6 that neither
  // spills over.
  box->setPreferredSize({6, 30});  // narrower than the two 4-pixel caps
  box->setAnchorPoint({0, 0});
  drawTree(box);
  finish();
  EXPECT_TRUE(near(at(1, 15), kRed, 0));
  EXPECT_TRUE(near(at(4, 15), kGreen, 0));
  EXPECT_TRUE(near(at(6, 15), kBlackPixel, 0));
}

TEST_F(NodePixels, LabelInkLiesWithinItsBox) {
  Label* label = Label::createWithTTF("Hi 關", PELMORA_TEST_FONT, 20);
  ASSERT_NE(label, nullptr);
  label->setTextColor({255, 198, 0, 255});
  label->setPosition(32, 32);
  drawTree(label);
  finish();
  const Rect box = label->getBoundingBox();
  int ink = 0;
  for (int y = 0; y < kSide; ++y)
    for (int x = 0; x < kSide; ++x) {
      // Any pixel that is not exactly black counts as ink, the faint edges of the glyphs included.
      if (near(at(x, y), kBlackPixel, 0)) continue;
      ++ink;
      // The half-pixel offset tests the centre of the pixel rather than its corner.
      EXPECT_TRUE(box.containsPoint({x + 0.5f, y + 0.5f})) << x << "," << y;
    }
  // A blank label would pass the loop above without a single check, so some ink is demanded.
  EXPECT_GT(ink, 20);
}

TEST_F(NodePixels, ClippedChildrenStayInsideTheClip) {
  Node* root = Node::create();
  LayerColor* fill = LayerColor::create(kGreen, 64, 64);
  root->addChild(fill);
  // The clip covers 8 up to but not including 24, which makes 23 the last pixel shown. It has to
  // be pushed before the tree is drawn, as it applies to draws made while it is in force.
  renderer->pushClip({8, 8, 16, 16});
  drawTree(root);
  renderer->popClip();
  finish();
  EXPECT_TRUE(near(at(8, 8), kGreen, 0));
  EXPECT_TRUE(near(at(23, 23), kGreen, 0));
  EXPECT_TRUE(near(at(24, 23), kBlackPixel, 0));
  EXPECT_TRUE(near(at(7, 8), kBlackPixel, 0));
}

TEST_F(NodePixels, DrawNodeLinesFollowTheNodeAndItsOpacity) {
  DrawNode* lines = DrawNode::create();
  lines->drawLine({0, 0}, {40, 0}, 2, {255, 198, 0, 255});
  lines->drawLine({0, 20}, {40, 20}, 0, kRed);  // zero width: ignored
  EXPECT_EQ(lines->segmentCount(), 1u);
  lines->setPosition(10, 30);
  Node* parent = Node::create();
  // Unlike the colour layer's alpha, a parent node's opacity does reach the child: 255 becomes
  // 128, and 198 × 128 / 255 is about 99.
  parent->setOpacity(128);
  parent->addChild(lines);
  drawTree(parent);
  finish();
  // A line of width 2 along y = 30 reaches one unit to each side, filling rows 29 and 30 and
  // leaving 28 and 31 black. It runs from x = 10 to 50, so 51 is past its end.
  EXPECT_TRUE(near(at(20, 30), {128, 99, 0, 255}));
  EXPECT_TRUE(near(at(20, 29), {128, 99, 0, 255}));
  EXPECT_TRUE(near(at(20, 31), kBlackPixel, 0));
  EXPECT_TRUE(near(at(20, 28), kBlackPixel, 0));
  EXPECT_TRUE(near(at(51, 30), kBlackPixel, 0));
}

}  // namespace
}  // namespace engine::testing
