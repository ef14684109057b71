// The hint store: a panel that slides up over the screen that opens it, lists
// the five hint packs with their prices and, when a rewarded video is ready, a
// row to watch one. Hints are credited by HintCredits, so a purchase or a video
// that ends after the store was closed still counts, once.
#pragma once

#include "engine/scene/keys.h"
#include "engine/scene/layer.h"
#include "engine/scene/table_view.h"
#include "engine/scene/touch.h"
#include "widgets/alert_box.h"
#include "widgets/key_focus.h"
#include "widgets/screen_parts.h"

class StoreScene : public engine::Layer,
                   public engine::TableViewDataSource,
                   public engine::TableViewDelegate,
                   public AlertBoxDelegate,
                   public BackHandler,
                   public engine::KeyHandler {
 public:
  static constexpr int kTagDim = 999;
  static constexpr int kTagClose = 5;
  static constexpr int kTagLoading = 123;  // the overlay, and the spinner inside it
  static constexpr int kTagResult = 1967;
  static constexpr int kTagName = 123;
  static constexpr int kTagPrice = 124;
  static constexpr int kTagSeparator = 111;
  static constexpr int kTagVideoRow = -2;
  // The note of a store that sells nothing: a shell that sells no hint packs,
  // or a run whose saved progress could not be read (it could keep no hints).
  static constexpr int kTagNoProducts = 125;
  static constexpr int kProductRows = 5;

  static StoreScene* create();
  bool init() override;

  // The once-a-second check: shows the outcome of this store's purchase.
  void IAP_Update(float dt);
  void setLoading(bool show);
  void menCallbackClose(engine::Node* sender);
  bool onBack() override;
  // Modal: takes every key. Up and Down move a focus over the rows, Enter
  // touches the focused row as a tap does.
  bool onKey(engine::Key key) override;

  engine::Size tableCellSizeForIndex(engine::TableView* table, int idx) override;
  engine::TableViewCell* tableCellAtIndex(engine::TableView* table, int idx) override;
  int numberOfCellsInTableView(engine::TableView* table) override;
  void tableCellTouched(engine::TableView* table, engine::TableViewCell* cell) override;
  void tableCellHighlight(engine::TableView* table, engine::TableViewCell* cell) override;
  void tableCellUnhighlight(engine::TableView* table, engine::TableViewCell* cell) override;

  void onEnter() override;
  void onExit() override;
  engine::TableView* getTableView() const { return tableView_; }
  bool isWaiting() const { return waiting_; }
  const char* typeName() const override { return "StoreScene"; }

 private:
  void showResult(const char* message);

  engine::RefPtr<engine::TouchListener> listener_;
  engine::TableView* tableView_ = nullptr;
  int productRows_ = 0;
  bool keepsHints_ = true;  // false in a run that cannot save: no purchase, no video
  bool waiting_ = false;
  bool closing_ = false;
  ListFocus focus_;
};
