// The level list of one pack: a scrolling column of rows, each with the
// level's number, a description, stars, a miniature and, beyond the player's
// progress, a lock. Touching an unlocked row starts that level. Whenever the
// screen is shown it reloads and scrolls to the first unsolved level.
#pragma once

#include <string>

#include "engine/render/label.h"
#include "engine/scene/keys.h"
#include "engine/scene/layer.h"
#include "engine/scene/scene.h"
#include "engine/scene/table_view.h"
#include "widgets/key_focus.h"
#include "widgets/screen_parts.h"

class ScrollBar;

class PuzzleScene : public engine::Layer,
                    public engine::TableViewDataSource,
                    public engine::TableViewDelegate,
                    public BackHandler,
                    public engine::KeyHandler {
 public:
  static constexpr int kTagExit = 5;
  static constexpr int kTagTitle = 123;
  static constexpr int kTagDescription = 456;
  static constexpr int kTagFirstStar = 668;
  static constexpr int kTagPreview = 8893;
  static constexpr int kTagLock = 8899;
  static constexpr int kTagSeparator = 111;
  static constexpr float kRowHeight = 92;
  static constexpr float kFlip = 0.3f;

  // `pack` 0-2; anything else gives null.
  static engine::Scene* scene(const std::string& title, int pack);
  static PuzzleScene* create(const std::string& title, int pack);
  bool init(const std::string& title, int pack);

  void menuCallbackClose(engine::Node* sender);
  void onEnter() override;
  bool onBack() override;
  // Up and Down move a focus from row to row (from the first unsolved one),
  // Enter opens the focused row as a touch does.
  bool onKey(engine::Key key) override;

  engine::Size tableCellSizeForIndex(engine::TableView* table, int idx) override;
  engine::TableViewCell* tableCellAtIndex(engine::TableView* table, int idx) override;
  int numberOfCellsInTableView(engine::TableView* table) override;
  void fillCells(engine::TableView* table, const std::function<void()>& fillRun) override;
  void tableCellTouched(engine::TableView* table, engine::TableViewCell* cell) override;
  void tableCellHighlight(engine::TableView* table, engine::TableViewCell* cell) override;
  void tableCellUnhighlight(engine::TableView* table, engine::TableViewCell* cell) override;

  engine::TableView* getTableView() const { return tableView_; }
  ScrollBar* getScrollBar() const { return scrollBar_; }
  int getCurrentRow() const { return currentRow_; }
  const char* typeName() const override { return "PuzzleScene"; }

 private:
  // Made only through init with arguments; naming the engine's own init
  // here tells clang that hiding it is meant.
  using engine::Layer::init;
  engine::TableViewCell* newRow();
  void fillRow(engine::TableViewCell* row, int idx);
  int firstUnsolvedRow() const;

  engine::TableView* tableView_ = nullptr;
  engine::Label* titleLabel_ = nullptr;
  std::string title_;
  int first_ = 0;
  int last_ = -1;
  int currentRow_ = 0;
  int pack_ = 0;
  ScrollBar* scrollBar_ = nullptr;
  ListFocus focus_;
};
