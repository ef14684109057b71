// The screen on which levels are played: one scene plays consecutive levels
// of a pack, from the first touch to the next level.
//
// The scene's concerns live in files named for them: set-up, board and clock
// (game_scene.cpp), move input, undo and restart (game_scene_input.cpp),
// buttons, dialogs and hints (game_scene_hints.cpp), the end of a level
// (game_scene_completion.cpp).
#pragma once

#include <list>
#include <utility>

#include "core/board.h"
#include "core/live_board.h"
#include "engine/render/label.h"
#include "engine/scene/layer.h"
#include "engine/scene/menu.h"
#include "engine/scene/scene.h"
#include "engine/scene/touch.h"
#include "game/block_sprite.h"
#include "widgets/alert_box.h"
#include "widgets/screen_parts.h"

// What the play of one level holds. The board is the truth: touches, undo,
// restart, hints and the won test go to it first, and the block sprites are
// drawn from it (and animate toward it); nothing is read back from a sprite.
struct PlayState {
  LiveBoard board;
  // The player's moves, oldest first; its length is the move count.
  std::list<Move> listUserMove;
  // The moves of a hint's solution still to be played: (block tag, move).
  std::list<std::pair<int, Move>> listMoveResolve;
  // From the cart reaching the exit until the next level has slid in, or a
  // replay: no touch, undo, restart or hint reaches the board.
  bool boardLocked = false;
  // The drag under way: the block's cell along its axis when it was taken.
  int dragFrom = 0;
};

class GameScene : public engine::Layer, public AlertBoxDelegate, public BackHandler {
 public:
  // Tags of the scene's own children.
  static constexpr int kTagAskHint = 1024;
  static constexpr int kTagBuyHint = 1025;
  static constexpr int kTagQuit = 1026;
  static constexpr int kTagRate = 1027;
  static constexpr int kTagCompleted = 1028;
  static constexpr int kTagTutorial = 1029;
  static constexpr int kTagBlocker = 2222;
  // Tags inside the button menu (undo and sound keep none).
  static constexpr int kButtonExit = 1, kButtonHint = 2, kButtonRestart = 3;
  // Tag of the replay button in the level-completed dialog.
  static constexpr int kButtonReplay = 2;

  // A new scene holding the game for a level index, or null for an index
  // outside the catalogue.
  static engine::Scene* createScene(int levelIndex);
  static GameScene* create(int levelIndex);
  virtual bool initWithLevel(int levelIndex);

  void onEnter() override;
  void onAlertOk(AlertBox* alert) override;
  void onAlertCancel(AlertBox* alert) override;
  void onAlertClose(AlertBox* alert) override;
  // Esc on the desktop presses the exit button.
  bool onBack() override;

  // ---- Set-up, board and clock (game_scene.cpp) ----
  void genBoard(bool slideIn);
  void clearBoard();
  void time_update(float dt);
  void time_reset();
  void menuCallbackOption(engine::Node* sender);

  // ---- Move input (game_scene_input.cpp) ----
  bool onTouchBegan(const engine::Touch& touch);
  void onTouchMoved(const engine::Touch& touch);
  void onTouchEnded(const engine::Touch& touch);
  void onTouchCancelled(const engine::Touch& touch);
  void calculateRangeMove(BlockSprite* block);
  bool checkBlockExistIn(int col, int row) const;
  void insertStepUserMove(const Move& move);
  void checkExits(BlockSprite* block);
  void menuUndoCallback(engine::Node* sender);
  void restart();
  // Moves block `tag` by `cells` along its axis (+ toward column 5 or row 5)
  // as a drag's release does: within its free range, one move recorded,
  // "cart.wav", the won test. False, with nothing done, while the board takes
  // no touch (the level over or sliding, a hint playing, a drag under way, a
  // dialog or pointer open) or for an unknown tag.
  bool slideBlock(int tag, int cells);

  // ---- Buttons, questions and hints (game_scene_hints.cpp) ----
  void menuCloseCallback(engine::Node* sender);
  void resolve();
  void next();

  // ---- End of a level (game_scene_completion.cpp) ----
  void showPopupNextLevel();
  void menuResultCallback(engine::Node* sender);
  void getNextLevel();
  // Stars for a move count against the level's minimum.
  static int starsFor(int moves, int minimum);

  // The blocks of the board, in the order of the scene's children.
  std::vector<BlockSprite*> blocks() const;
  BlockSprite* cart() const;
  BlockSprite* blockSprite(int tag) const;
  const LiveBoard& board() const { return play.board; }
  const std::list<Move>& listUserMove() const { return play.listUserMove; }
  const std::list<std::pair<int, Move>>& listMoveResolve() const { return play.listMoveResolve; }
  // True from the cart reaching the exit until the next level has slid in or
  // a replay: nothing may then move the board, end the level a second time or
  // ask to quit.
  bool isBoardLocked() const { return play.boardLocked; }
  // The play time in whole seconds: what the clock, the result dialog and
  // the saved record all show.
  int64_t playedSeconds() const { return int64_t(elapsed); }

  BlockSprite* selectedBlock = nullptr;
  engine::MenuItemSprite* undoItem = nullptr;
  engine::MenuItemSprite* restartItem = nullptr;
  int32_t levelIndex = 0;
  bool hintUsed = false;
  float elapsed = 0;
  float rangeMin = 0, rangeMax = 0;
  int32_t pendingSlides = 0;
  engine::Label* hintCountLabel = nullptr;
  engine::Label* moveLabel = nullptr;
  engine::Label* recordLabel = nullptr;
  engine::Label* levelLabel = nullptr;
  engine::Label* timeLabel = nullptr;
  int32_t tutorialStep = 0;

 private:
  void startClock();
  // The string-table keys of a question and of its two answers.
  struct Question {
    const char* title;
    const char* message;
    const char* cancel;
    const char* ok;
  };
  void ask(const Question& question, int tag);
  void sayHintsAreSoldOnPhones();
  void showTutorialPointer(engine::Vec2 position);
  void nextTutorialPointer();
  void updateMoveControls();
  void showHintCount();
  void showRecord();
  void completedAnswer();
  void replay();
  void askToRate();
  void openStorePage();
  void showHintPointer();
  void leave();
  // Whether a touch or a key may move a block now.
  bool takesInput() const;
  // Where the drag of `touch` puts the selected block, along its axis, in
  // points from its cell: the finger's way, bounded by the free range.
  float dragOffset(const engine::Touch& touch) const;
  // The move toward `along` that the board allows, made and shown, as a release makes it.
  void slideTo(BlockSprite& block, int along);
  // The block drawn at its cell on the board, moving there in 0.1 s when `animated`.
  void showBlock(int tag, bool animated);

  PlayState play;
};
