/*
 * Builds small node trees and checks the text dumpTree makes of them, as an exact whole, as a
 * fragment searched for, or as numbers parsed back out. A RefPtr holds each root for the length of
 * its test, while children are raw pointers attached with addChild. Each test drains the pool at
 * its end so that nothing handed to it is left for the next. The label test also has to point the
 * file service at the test resources before it loads a font, and resets it afterwards.
 */
#include "platform/sdl/tree_dump.h"

#include <gtest/gtest.h>

#include "engine/files/file_service.h"
#include "engine/render/label.h"
#include "engine/scene/node.h"

namespace pelmora::shell {
namespace {

// A node that describes itself, as labels do.
class Captioned : public engine::Node {
 public:
  std::string caption;
  const char* typeName() const override { return "Captioned"; }
  // The dump puts this text in quotes at the end of the node's line; the plain nodes below have no
  // such part.
  std::string describe() const override { return caption; }
};

TEST(TreeDumpTest, OneNodeALineIndentedByDepthInDrawingOrder) {
  engine::RefPtr<engine::Node> root = engine::Node::create();
  root->setContentSize({700, 1244});
  engine::Node* back = engine::Node::create();
  back->setTag(7);
  back->setPosition(10.5f, -3.25f);
  back->setVisible(false);
  back->setOpacity(100);
  auto* text = engine::create<Captioned>();
  // A quote, a newline and a backslash: printed raw, the newline would split the node over two
  // lines, so the dump must escape all three.
  text->caption = "say \"hi\"\nthen\\go";
  engine::Node* front = engine::Node::create();
  // Added first but with the higher z, so the expected order, back before front, can come only
  // from z and not from the order of adding.
  root->addChild(front, 2);
  root->addChild(back, -1);
  back->addChild(text);
  // The hidden node and its child are still listed, and visible and opacity are each node's own:
  // the child shows 1 and 255 under a parent with 0 and 100. Only box adds up the parents, hence
  // the child's 10.5,-3.25.
  EXPECT_EQ(dumpTree(*root),
            "Node tag=-1 z=0 pos=(0,0) size=(700,1244) visible=1 opacity=255 box=(0,0,700,1244)\n"
            "  Node tag=7 z=-1 pos=(10.5,-3.25) size=(0,0) visible=0 opacity=100 box=(10.5,-3.25,0,0)\n"
            "    Captioned tag=-1 z=0 pos=(0,0) size=(0,0) visible=1 opacity=255 box=(10.5,-3.25,0,0) "
            "\"say \\\"hi\\\"\\nthen\\\\go\"\n"
            "  Node tag=-1 z=2 pos=(0,0) size=(0,0) visible=1 opacity=255 box=(0,0,0,0)\n");
  engine::pool::drain();
}

// A coordinate far off screen is printed whole, not cut short and then
// stripped of zeros that belonged to it.
TEST(TreeDumpTest, HugeCoordinatesArePrintedWhole) {
  engine::RefPtr<engine::Node> node = engine::Node::create();
  // Floats cannot hold these values exactly; the test expects every digit of the nearest float,
  // the first of which ends in a zero that counts.
  node->setPosition(1e30f, -3.4e38f);
  const std::string dump = dumpTree(*node);
  EXPECT_NE(dump.find("pos=(1000000015047466219876688855040,-339999995214436424907732413799364296704)"),
            std::string::npos)
      << dump;
  engine::pool::drain();
}

// The boxes of a scaled parent's child, anchored at its centre, in world points.
TEST(TreeDumpTest, BoxesAreInWorldPointsAndALabelsInkLiesWithinItsBox) {
  engine::FileService::shared().reset();
  engine::FileService::shared().setResourceRoot(std::string(PELMORA_TEST_RESOURCES) + "/");
  engine::RefPtr<engine::Node> root = engine::Node::create();
  root->setPosition(100, 200);
  root->setScale(2);
  engine::Node* child = engine::Node::create();
  child->setContentSize({30, 10});
  child->setAnchorPoint({0.5f, 0.5f});
  child->setPosition(20, 5);
  root->addChild(child);
  // A wide box with a short text: the ink hugs the text at the box's left.
  engine::Label* label = engine::Label::createWithTTF("Hi", "fonts/tc.ttf", 20, {200, 0});
  ASSERT_NE(label, nullptr);
  label->setAnchorPoint({0, 0});
  root->addChild(label);
  const std::string dump = dumpTree(*root);
  // The centre anchor puts the child's corner at 20-15, 5-5, which is 5,0. Doubled and moved by
  // the root's 100,200 that is 110,200, and its size of 30 by 10 becomes 60 by 20.
  EXPECT_NE(dump.find("\n  Node tag=-1 z=0 pos=(20,5) size=(30,10) visible=1 opacity=255 box=(110,200,60,20)\n"),
            std::string::npos)
      << dump;

  const size_t line = dump.find("  Label ");
  ASSERT_NE(line, std::string::npos) << dump;
  float bx, by, bw, bh, ix, iy, iw, ih;
  // The search starts at the label's line, so the root's box is not read by mistake. Eight numbers
  // prove that both box and ink were printed.
  ASSERT_EQ(std::sscanf(dump.c_str() + dump.find("box=", line), "box=(%f,%f,%f,%f) ink=(%f,%f,%f,%f)", &bx, &by, &bw, &bh,
                        &ix, &iy, &iw, &ih),
            8)
      << dump;
  EXPECT_EQ(bx, 100);
  EXPECT_EQ(by, 200);
  // The label's 200 points of width, doubled by the root's scale.
  EXPECT_EQ(bw, 400);
  EXPECT_GT(iw, 10);
  EXPECT_LT(iw, 100) << "the ink is the glyphs', not the box's";
  EXPECT_GT(ih, 10);
  EXPECT_TRUE(ix >= bx && iy >= by && ix + iw <= bx + bw && iy + ih <= by + bh) << dump;
  engine::closeAllFonts();
  engine::FileService::shared().reset();
  engine::pool::drain();
}

}  // namespace
}  // namespace pelmora::shell
