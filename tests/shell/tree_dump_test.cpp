#include "platform/sdl/tree_dump.h"

#include <gtest/gtest.h>

#include "engine/scene/node.h"

namespace pelmora::shell {
namespace {

// A node that describes itself, as labels do.
class Captioned : public engine::Node {
 public:
  std::string caption;
  const char* typeName() const override { return "Captioned"; }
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
  text->caption = "say \"hi\"\nthen\\go";
  engine::Node* front = engine::Node::create();
  root->addChild(front, 2);
  root->addChild(back, -1);
  back->addChild(text);
  EXPECT_EQ(dumpTree(*root),
            "Node tag=-1 z=0 pos=(0,0) size=(700,1244) visible=1 opacity=255\n"
            "  Node tag=7 z=-1 pos=(10.5,-3.25) size=(0,0) visible=0 opacity=100\n"
            "    Captioned tag=-1 z=0 pos=(0,0) size=(0,0) visible=1 opacity=255 \"say \\\"hi\\\"\\nthen\\\\go\"\n"
            "  Node tag=-1 z=2 pos=(0,0) size=(0,0) visible=1 opacity=255\n");
  engine::pool::drain();
}

}  // namespace
}  // namespace pelmora::shell
