/*
 * Shows one page of a row at a time by sliding a container node sideways under a clip; page i is
 * in view when the container stands at (-i × view width, 0). A touch drags the container directly,
 * and its end picks a page and hands over to the same animated scroll that callers start. That
 * scroll is known by its tag and is stopped before a touch or a jump places the container.
 * current_ changes when a scroll starts, not when it arrives.
 */
#include "engine/scene/page_view.h"

#include <cmath>

#include "engine/scene/actions.h"
#include "engine/scene/director.h"
#include "text/log.h"

namespace engine {

namespace {
constexpr int kScrollActionTag = 0x9a9e;
}

PageView* PageView::create(Size viewSize) { return engine::create<PageView>(viewSize); }

bool PageView::init(Size viewSize) {
  if (viewSize.width <= 0 || viewSize.height <= 0) {
    logLine("pages", "PageView: the view size must have an area");
    return false;
  }
  setIgnoreAnchorPointForPosition(true);
  setContentSize(viewSize);
  container_ = Node::create();
  addChild(container_);
  // A cancelled touch settles on a page as a lifted one does.
  listener_ = TouchListener::calling(this, &PageView::began, &PageView::moved, &PageView::ended, &PageView::ended);
  listener_->setSwallowTouches(true);
  return true;
}

void PageView::addPage(Node* page) {
  if (!page || page->getParent()) {
    logLine("pages", "addPage: no page, or the page already has a parent");
    return;
  }
  // Place the page's lower-left corner, whatever its anchor.
  const Vec2 corner = page->getBoundingBox().origin - page->getPosition();
  // An unscaled 320 × 480 page with a centred anchor has its corner at (-160, -240) from its
  // position, so as the third page of a view 320 wide it is put at (800, 240).
  page->setPosition(Vec2(float(pages_.size()) * getContentSize().width, 0) - corner);
  container_->addChild(page);
  pages_.push_back(page);
}

bool PageView::valid(int index, const char* what) const {
  if (index >= 0 && size_t(index) < pages_.size()) return true;
  logLine("pages", std::string(what) + ": no page " + std::to_string(index));
  return false;
}

void PageView::scrollToPage(int index) {
  if (!valid(index, "scrollToPage")) return;
  current_ = index;
  container_->stopActionByTag(kScrollActionTag);
  container_->runAction(MoveTo::create(kScrollDuration, offsetOf(index)))->setTag(kScrollActionTag);
}

void PageView::setCurrentPageIndex(int index) {
  if (!valid(index, "setCurrentPageIndex")) return;
  current_ = index;
  container_->stopActionByTag(kScrollActionTag);
  container_->setPosition(offsetOf(index));
}

void PageView::visit(Renderer& renderer, const DrawState& parent) {
  if (!isVisible()) return;
  const Size size = getContentSize();
  renderer.pushClip(stateFor(parent).toWorld.applyToRect({0, 0, size.width, size.height}));
  Node::visit(renderer, parent);
  renderer.popClip();
}

void PageView::onEnter() {
  Node::onEnter();
  Director::shared().touchDispatcher().addListener(listener_.get(), this);
}

void PageView::onExit() {
  Director::shared().touchDispatcher().removeListener(listener_.get());
  dragging_ = false;
  Node::onExit();
}

bool PageView::began(const Touch& touch) {
  // Without pages the touch is refused, as ended would have no page to settle on.
  if (pages_.empty() || !isRunning() || !isVisibleOnScreen()) return false;
  const Size size = getContentSize();
  if (!Rect(0, 0, size.width, size.height).containsPoint(convertToNodeSpace(touch.location))) return false;
  container_->stopActionByTag(kScrollActionTag);
  dragging_ = true;
  return true;
}

void PageView::moved(const Touch& touch) {
  if (dragging_) container_->setPositionX(container_->getPositionX() + touch.getDelta().x);
}

void PageView::ended(const Touch& touch) {
  if (!dragging_) return;
  dragging_ = false;
  const float dx = touch.location.x - touch.startLocation.x;
  int target = current_;
  // In a view 320 wide the limit is 48 points: dx = -60 goes to the next page, 60 to the previous
  // one.
  if (std::fabs(dx) > getContentSize().width * kSwipeShare) target += dx < 0 ? 1 : -1;
  // Past either end the current page is kept, but the scroll still runs, since the drag may have
  // left the container between pages.
  if (target < 0 || size_t(target) >= pages_.size()) target = current_;
  scrollToPage(target);
}

}  // namespace engine
