/*
 * Checks how a label's string, outline and fixed width set its content size, and when its texture
 * is made anew. Sizes are read right after a setter, with no drawing in between. The texture test
 * has to draw first and drain the pool before it reads the renderer's byte count.
 */
#include "engine/render/label.h"

#include <gtest/gtest.h>

#include "node_fixture.h"

namespace engine::testing {
namespace {

using LabelTest = NodePixelTest;

TEST_F(LabelTest, SizeAnchorAndDescriptionComeFromTheText) {
  Label* label = Label::createWithTTF("12", PELMORA_TEST_FONT, 30);
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->getAnchorPoint(), Vec2(0.5f, 0.5f));
  EXPECT_STREQ(label->typeName(), "Label");
  EXPECT_EQ(label->describe(), "12");
  const Size two = label->getContentSize();
  EXPECT_GT(two.width, 0);
  EXPECT_GT(two.height, 25);
  label->setString("12345");
  EXPECT_GT(label->getContentSize().width, two.width);
  EXPECT_EQ(label->getContentSize().height, two.height);
  EXPECT_EQ(label->describe(), "12345");
  label->enableOutline({0, 0, 0, 255}, 4);
  // An outline of 4 adds 4 above and 4 below the text, hence 8.
  EXPECT_EQ(label->getContentSize().height, two.height + 8);
}

TEST_F(LabelTest, TheTextIsCopied) {
  std::string text = "first";
  Label* label = Label::createWithTTF(text, PELMORA_TEST_FONT, 20);
  ASSERT_NE(label, nullptr);
  text.assign("changed");
  EXPECT_EQ(label->getString(), "first");
}

TEST_F(LabelTest, FixedWidthWrapsAndTheHeightFollows) {
  // Width 150 is fixed and height 0 leaves the height to the wrapped lines, so a single short word
  // gives a lower box.
  Label* label = Label::createWithTTF("one two three four five six", PELMORA_TEST_FONT, 30, {150, 0});
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->getContentSize().width, 150);
  const float lines = label->getContentSize().height;
  label->setString("one");
  EXPECT_LT(label->getContentSize().height, lines);
}

TEST_F(LabelTest, RedrawsItsTextureOnlyWhenItsPixelsChange) {
  RefPtr<Label> label = Label::createWithTTF("same", PELMORA_TEST_FONT, 20);  // kept across pool drains
  ASSERT_TRUE(label);
  drawTree(label.get());
  pool::drain();
  const size_t bytes = renderer->textureBytes();
  EXPECT_GT(bytes, 0u);
  label->setString("same");
  label->setTextColor({255, 255, 255, 255});  // already white
  drawTree(label.get());
  pool::drain();
  EXPECT_EQ(renderer->textureBytes(), bytes);
  label->setString("other");
  drawTree(label.get());
  pool::drain();
  // Only the total is compared, so the two words must need textures of different byte sizes; equal
  // sizes would look like no redraw.
  EXPECT_NE(renderer->textureBytes(), bytes);  // the old texture went, a new one came
  finish();
}

TEST_F(LabelTest, MissingFontGivesNoLabel) {
  EXPECT_EQ(Label::createWithTTF("x", "fonts/none.ttf", 20), nullptr);
}

}  // namespace
}  // namespace engine::testing
