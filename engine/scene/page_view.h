// A horizontal page view: pages side by side, one shown at a time. Swiping
// (or scrollToPage) moves to a neighbouring page with an animated scroll.
//
// Pages are nodes added in order; each is placed with its lower-left corner
// at (i × view width, 0) of the view. The view claims and swallows touches
// that begin inside it and are not taken by something drawn above it (the
// buttons inside the pages, which therefore still work). A release after a
// drag of more than kSwipeShare of the view width goes to the next page in
// that direction; a shorter one returns to the current page.
// getCurrentPageIndex() is the page being shown or scrolled to. The view
// draws its pages clipped to its own rectangle.
#pragma once

#include <vector>

#include "engine/scene/node.h"
#include "engine/scene/touch.h"

namespace engine {

class PageView : public Node {
 public:
  static constexpr float kSwipeShare = 0.15f;
  static constexpr float kScrollDuration = 0.3f;

  static PageView* create(Size viewSize);
  using Node::init;
  bool init(Size viewSize);

  void addPage(Node* page);
  const std::vector<Node*>& getPages() const { return pages_; }
  size_t getPageCount() const { return pages_.size(); }
  int getCurrentPageIndex() const { return current_; }
  // Animated; a page outside the range is ignored with a log line.
  void scrollToPage(int index);
  // Jumps there at once.
  void setCurrentPageIndex(int index);

  void onEnter() override;
  void onExit() override;
  void visit(Renderer& renderer, const DrawState& parent) override;
  const char* typeName() const override { return "PageView"; }

 private:
  bool valid(int index, const char* what) const;
  Vec2 offsetOf(int index) const { return {-float(index) * getContentSize().width, 0}; }
  bool began(const Touch& touch);
  void moved(const Touch& touch);
  void ended(const Touch& touch);

  Node* container_ = nullptr;  // child
  std::vector<Node*> pages_;   // children of the container
  int current_ = 0;
  bool dragging_ = false;
  RefPtr<TouchListener> listener_;
};

}  // namespace engine
