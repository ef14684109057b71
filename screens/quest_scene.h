// The level selection: four pages side by side. Page 0 shows the saved current
// level and continues it; pages 1 to 3 show each pack's statistics and open its
// level list. Arrows and dots move between pages, the hint button opens the store.
#pragma once

#include <array>
#include <string>

#include "engine/render/label.h"
#include "engine/render/sprite.h"
#include "engine/scene/layer.h"
#include "engine/scene/page_view.h"
#include "engine/scene/scene.h"
#include "widgets/screen_parts.h"

class QuestScene : public engine::Layer, public BackHandler {
 public:
  static constexpr int kPageCount = 4;
  static constexpr int kTagExit = 5;
  static constexpr int kTagLeft = -1;
  static constexpr int kTagRight = 1;
  static constexpr int kTagPlay = 1967;  // also the page's menu
  static constexpr int kTagFirstValue = 123;
  static constexpr int kLines = 5;
  static constexpr float kFlip = 0.3f;

  // The argument is not used (the main menu passes 0).
  static engine::Scene* scene(int unused);
  static QuestScene* create(int unused);
  bool init(int unused);

  // Fills the five value labels of a page from the saved progress.
  void UpdateInfo(int page);
  void onEnter() override;
  void update(float dt) override;

  void menuCallbackClose(engine::Node* sender);
  void menuCallbackChangePage(engine::Node* sender);
  void menuCallbackOpenShop(engine::Node* sender);
  void menuCallbackSelectLevel(engine::Node* sender);
  bool onBack() override;

  engine::PageView* getPageView() const { return pageView_; }
  engine::Node* getPage(int page) const { return pages_[size_t(page)]; }
  engine::Label* getHintCount() const { return hintCount_; }
  engine::Sprite* getPageMarker() const { return marker_; }
  const char* typeName() const override { return "QuestScene"; }

 private:
  // Made only through init with arguments; naming the engine's own init
  // here tells clang that hiding it is meant.
  using engine::Layer::init;
  void buildButtons();
  engine::Node* buildPage(int page);
  std::array<std::string, kLines> valuesFor(int page);
  // Reads the hint total from the store and shows it.
  void showHintCount();

  engine::PageView* pageView_ = nullptr;
  engine::Sprite* marker_ = nullptr;
  std::array<engine::Node*, kPageCount> pages_{};
  engine::Label* hintCount_ = nullptr;
  int shownHintChanges_ = -1;  // PuzzleBase::hintTotalChanges when the count was read
};
