// The scroll bar beside a table: slider length, its place for an offset, the
// drag and the jump on the track, hiding, and the touch cases a bar must not
// claim or must end.
#include "widgets/scroll_bar.h"

#include <gtest/gtest.h>

#include "engine/scene/layer.h"
#include "engine_scene/scene_fixture.h"

namespace {

using engine::Director;
using engine::Size;
using engine::Vec2;

// A table of `rows` rows of 100 points in a view 600 high, on the left of the window.
class Rows : public engine::TableViewDataSource {
 public:
  explicit Rows(int rows) : rows(rows) {}
  Size tableCellSizeForIndex(engine::TableView*, int) override { return {400, 100}; }
  engine::TableViewCell* tableCellAtIndex(engine::TableView* table, int) override {
    engine::TableViewCell* cell = table->dequeueCell();
    return cell ? cell : engine::TableViewCell::create();
  }
  int numberOfCellsInTableView(engine::TableView*) override { return rows; }
  int rows;
};

// An image of a given size, never drawn, stands in for the track and slider art.
class BlankTexture : public engine::Texture {
 public:
  BlankTexture(int w, int h) : w_(w), h_(h) {}
  int pixelWidth() const override { return w_; }
  int pixelHeight() const override { return h_; }

 private:
  int w_, h_;
};

engine::Scale9Sprite* bar(int width, int height) {
  engine::RefPtr<engine::Texture> texture(new BlankTexture(width, height));
  texture->release();  // the RefPtr holds the only reference until the frame takes it
  auto* frame = engine::SpriteFrame::create(texture.get(), engine::Rect(0, 0, float(width), float(height)));
  return engine::Scale9Sprite::createWithSpriteFrame(frame);
}

class ScrollBarTest : public engine::testing::SceneTest {
 protected:
  // The bar's origin sits at (500, 400): the track spans y 100..700, x 500..525.
  ScrollBar* make(int rows, SclBarDirection direction = SclBarVertical) {
    source = std::make_unique<Rows>(rows);
    engine::Scene* scene = runScene();
    table = engine::TableView::create(source.get(), {400, 600});
    table->setPosition(50, 100);
    scene->addChild(table);
    table->reloadData();
    ScrollBar* made = ScrollBar::create(bar(30, 40), bar(30, 40), table, direction);
    if (!made) return nullptr;
    made->SetWidth(25);
    made->setPosition(500, 400);
    scene->addChild(made);
    frames(1);
    return made;
  }
  float sliderY() const { return bar_->getSlider()->getPositionY(); }
  float offset() const { return table->getContentOffset().y; }

  std::unique_ptr<Rows> source;
  engine::TableView* table = nullptr;
  ScrollBar* bar_ = nullptr;
};

TEST_F(ScrollBarTest, SliderLengthFollowsTheShareOfContentInView) {
  struct Case {
    int rows;
    float length;
    bool visible;
  } cases[] = {
      {24, 150, true},   // 600 of 2400: a quarter
      {120, 100, true},  // 600 of 12000 would be 30: the minimum is 4 x 25
      {6, 600, false},   // exactly fits
      {3, 600, false},   // shorter than the view (ratio above 1 hides the bar)
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rows);
    bar_ = make(c.rows);
    ASSERT_NE(bar_, nullptr);
    if (c.visible) {
      EXPECT_FLOAT_EQ(bar_->getSlider()->getContentSize().height, c.length);
    }
    EXPECT_EQ(bar_->isVisible(), c.visible);
    EXPECT_FLOAT_EQ(bar_->getTrack()->getContentSize().width, 25);
    EXPECT_FLOAT_EQ(bar_->getTrack()->getContentSize().height, 600);
    EXPECT_FLOAT_EQ(bar_->getTrack()->getPositionX(), 12.5f);
  }
}

TEST_F(ScrollBarTest, SliderFollowsTheOffsetAndStaysPutWhileBouncing) {
  bar_ = make(24);
  ASSERT_NE(bar_, nullptr);
  const struct {
    float offset, slider;
  } cases[] = {{-1800, 225}, {0, -225}, {-900, 0}, {-450, -112.5f}};
  for (const auto& c : cases) {
    table->setContentOffset({0, c.offset});
    frames(1);
    EXPECT_FLOAT_EQ(sliderY(), c.slider) << c.offset;
  }
  table->setContentOffset({0, 300});  // beyond the bottom end
  bar_->update(0);
  EXPECT_FLOAT_EQ(sliderY(), -112.5f);
}

TEST_F(ScrollBarTest, ContentGrowingChangesTheSliderOnTheNextFrame) {
  bar_ = make(6);
  ASSERT_NE(bar_, nullptr);
  EXPECT_FALSE(bar_->isVisible());
  source->rows = 24;
  table->reloadData();
  frames(1);
  EXPECT_TRUE(bar_->isVisible());
  EXPECT_FLOAT_EQ(bar_->getSlider()->getContentSize().height, 150);
}

TEST_F(ScrollBarTest, DraggingTheSliderScrollsTheTableAndStopsAtTheEnds) {
  bar_ = make(24);
  ASSERT_NE(bar_, nullptr);
  table->setContentOffset({0, -900});
  frames(1);
  ASSERT_FLOAT_EQ(sliderY(), 0);
  touches().touchBegan(0, {512, 400});
  EXPECT_TRUE(bar_->isDragging());
  touches().touchMoved(0, {512, 450});
  EXPECT_FLOAT_EQ(offset(), -1100);  // 50 / (150 - 600) x 1800 = -200
  frames(1);
  EXPECT_FLOAT_EQ(sliderY(), 50);
  touches().touchMoved(0, {512, 1000});  // far above the top
  EXPECT_FLOAT_EQ(offset(), -1800);
  touches().touchMoved(0, {512, -500});  // far below the bottom
  EXPECT_FLOAT_EQ(offset(), 0);
  touches().touchEnded(0, {512, -500});
  EXPECT_FALSE(bar_->isDragging());
}

TEST_F(ScrollBarTest, TouchingTheTrackBringsTheSliderEdgeToTheTouch) {
  const struct {
    float y;
    float offset;  // from -900 (slider centred)
  } cases[] = {
      {500, -900 + 25 / -450.0f * 1800},    // 100 above: the top edge comes there, d = 100 - 75
      {300, -900 - 25 / -450.0f * 1800},    // 100 below: the bottom edge, d = -100 + 75
  };
  for (const auto& c : cases) {
    bar_ = make(24);
    ASSERT_NE(bar_, nullptr);
    table->setContentOffset({0, -900});
    frames(1);
    touches().touchBegan(0, {512, c.y});
    EXPECT_FLOAT_EQ(offset(), c.offset) << c.y;
    EXPECT_FALSE(bar_->isDragging());
    touches().touchMoved(0, {512, c.y + 100});  // a jump does not drag
    EXPECT_FLOAT_EQ(offset(), c.offset);
    touches().touchEnded(0, {512, c.y + 100});
  }
}

TEST_F(ScrollBarTest, ClaimsNoTouchOffTheTrackOrWhileHidden) {
  bar_ = make(24);
  ASSERT_NE(bar_, nullptr);
  table->setContentOffset({0, -900});
  frames(1);
  touches().touchBegan(0, {560, 400});  // right of the track
  touches().touchMoved(0, {560, 450});
  EXPECT_FALSE(bar_->isDragging());
  EXPECT_FLOAT_EQ(offset(), -900);
  touches().touchEnded(0, {560, 450});

  bar_ = make(3);  // hidden: content fits
  ASSERT_NE(bar_, nullptr);
  const float before = offset();
  touches().touchBegan(0, {512, 600});
  EXPECT_FALSE(bar_->isDragging());
  EXPECT_FLOAT_EQ(offset(), before);
}

TEST_F(ScrollBarTest, ACancelledTouchEndsTheDrag) {
  bar_ = make(24);
  ASSERT_NE(bar_, nullptr);
  table->setContentOffset({0, -900});
  frames(1);
  touches().touchBegan(0, {512, 400});
  ASSERT_TRUE(bar_->isDragging());
  touches().touchCancelled(0, {512, 420});
  EXPECT_FALSE(bar_->isDragging());
}

TEST_F(ScrollBarTest, RefusesMissingPartsAndUnknownDirections) {
  source = std::make_unique<Rows>(24);
  table = engine::TableView::create(source.get(), {400, 600});
  EXPECT_EQ(ScrollBar::create(nullptr, bar(30, 40), table, SclBarVertical), nullptr);
  EXPECT_EQ(ScrollBar::create(bar(30, 40), bar(30, 40), nullptr, SclBarVertical), nullptr);
  EXPECT_EQ(ScrollBar::create(bar(30, 40), bar(30, 40), table, SclBarDirection(0)), nullptr);
  EXPECT_EQ(ScrollBar::create("no_such_track.png", "no_such_slider.png", table, SclBarVertical), nullptr);
}

TEST_F(ScrollBarTest, HorizontalBarLaysItselfAlongTheViewWidth) {
  bar_ = make(24, SclBarHorizontal);
  ASSERT_NE(bar_, nullptr);
  EXPECT_FLOAT_EQ(bar_->getTrack()->getContentSize().width, 400);
  EXPECT_FLOAT_EQ(bar_->getTrack()->getPositionY(), -20);
  EXPECT_FLOAT_EQ(bar_->getSlider()->getPositionY(), -20);
  EXPECT_FLOAT_EQ(bar_->getTrack()->getContentSize().height, 40);  // SetWidth leaves a horizontal bar alone
  EXPECT_FALSE(bar_->isVisible());  // the table's content is no wider than its view
}

}  // namespace
