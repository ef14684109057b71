// The page view: page placement, current page, animated scrolling, swipes,
// and buttons inside pages.
#include <gmock/gmock.h>

#include "engine/scene/layer.h"
#include "engine/scene/menu.h"
#include "engine/scene/page_view.h"
#include "scene_fixture.h"

namespace engine {
namespace {

using testing::SceneTest;

// Puts four full-size pages into a page view on a fresh running scene, moves them by direct calls
// or simulated touches, and checks where the page corners end up in world space. A scroll sets the
// current index at once but moves the pages only as frames() pumps the main loop, so tests run 18
// frames, 0.3 s, before they read final positions.
constexpr Size kView{700, 1150};

class PageViewTest : public SceneTest {
 protected:
  void SetUp() override {
    // The base SetUp resets the director, so it has to come before a scene is run.
    SceneTest::SetUp();
    scene = runScene();
    pages = PageView::create(kView);
    for (int i = 0; i < 4; ++i) {
      Layer* page = Layer::create();
      page->setContentSize(kView);
      pages->addPage(page);
    }
    scene->addChild(pages);
  }
  // The world x of page i's lower-left corner.
  float pageX(int i) const { return pages->getPages()[size_t(i)]->convertToWorldSpace({0, 0}).x; }
  void swipe(float fromX, float toX) {
    touches().touchBegan(0, {fromX, 500});
    touches().touchMoved(0, {(fromX + toX) / 2, 500});
    touches().touchMoved(0, {toX, 500});
    touches().touchEnded(0, {toX, 500});
  }
  Scene* scene = nullptr;
  PageView* pages = nullptr;
};

TEST_F(PageViewTest, PagesSitSideBySideStartingOnTheFirst) {
  EXPECT_EQ(pages->getPageCount(), 4u);
  EXPECT_EQ(pages->getCurrentPageIndex(), 0);
  for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(pageX(i), 700.0f * i);
}

TEST_F(PageViewTest, PageWithACentredAnchorIsPlacedByItsCorner) {
  Node* page = Node::create();
  page->setContentSize(kView);
  page->setAnchorPoint({0.5f, 0.5f});
  pages->addPage(page);
  EXPECT_FLOAT_EQ(pageX(4), 2800);
  EXPECT_FLOAT_EQ(page->convertToWorldSpace({0, 0}).y, 0);
}

TEST_F(PageViewTest, ScrollToPageIsAnimated) {
  pages->scrollToPage(2);
  EXPECT_EQ(pages->getCurrentPageIndex(), 2);
  frames(9);
  EXPECT_GT(pageX(2), 0);
  EXPECT_LT(pageX(2), 1400);
  frames(9);
  EXPECT_FLOAT_EQ(pageX(2), 0);
}

TEST_F(PageViewTest, PageOutsideTheRangeIsIgnored) {
  pages->scrollToPage(-1);
  // The four pages are 0 to 3, so 4 is the first index past the end; each refused call logs one
  // line.
  pages->scrollToPage(4);
  frames(18);
  EXPECT_EQ(pages->getCurrentPageIndex(), 0);
  EXPECT_FLOAT_EQ(pageX(0), 0);
  EXPECT_EQ(logged().size(), 2u);
}

TEST_F(PageViewTest, SwipeChangesPageAndShortDragReturns) {
  swipe(500, 200);  // left: the next page
  frames(18);
  EXPECT_EQ(pages->getCurrentPageIndex(), 1);
  EXPECT_FLOAT_EQ(pageX(1), 0);

  // 50 points to the right is not enough to change the page, so page 1 has to come back to x 0.
  swipe(300, 350);  // too short
  frames(18);
  EXPECT_EQ(pages->getCurrentPageIndex(), 1);
  EXPECT_FLOAT_EQ(pageX(1), 0);

  swipe(200, 500);  // right: back
  frames(18);
  EXPECT_EQ(pages->getCurrentPageIndex(), 0);

  swipe(200, 600);  // nothing before the first page
  frames(18);
  EXPECT_EQ(pages->getCurrentPageIndex(), 0);
  EXPECT_FLOAT_EQ(pageX(0), 0);
}

TEST_F(PageViewTest, PagesFollowTheFingerDuringADrag) {
  touches().touchBegan(0, {500, 500});
  touches().touchMoved(0, {440, 500});
  // The whole 60-point move from 500 to 440 shows at once, without a frame.
  EXPECT_FLOAT_EQ(pageX(0), -60);
  touches().touchEnded(0, {440, 500});
}

TEST_F(PageViewTest, ButtonsInsidePagesStillWork) {
  int presses = 0;
  Menu* menu = Menu::create();
  auto* play = MenuItemSprite::create(LayerColor::create({255, 255, 255, 255}, 200, 100), nullptr,
                                      [&presses](Node*) { ++presses; });
  play->setPosition(350, 300);
  menu->addChild(play);
  pages->getPages()[1]->addChild(menu);
  // Unlike scrollToPage this has to place page 1 at once: no frame runs before the tap, and with
  // the page still at x 700 its button would be at 1050.
  pages->setCurrentPageIndex(1);
  tap({350, 300});
  EXPECT_EQ(presses, 1);
  EXPECT_EQ(pages->getCurrentPageIndex(), 1);
}

}  // namespace
}  // namespace engine
