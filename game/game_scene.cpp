// Set-up of the game scene, its board and its clock.
#include "game/game_scene.h"

#include <algorithm>
#include <cstdlib>
#include <optional>

#include "core/board_text.h"
#include "core/progress_keys.h"
#include "core/puzzle_base.h"
#include "engine/render/capture.h"
#include "engine/scene/actions.h"
#include "engine/scene/director.h"
#include "support/audio.h"
#include "support/sprites.h"
#include "text/format.h"
#include "text/localized_string.h"
#include "text/log.h"

namespace {

// startClock and time_reset must name the timer by the same key, or the reset could not stop the
// running clock.
const char kClockKey[] = "time_update";
// The action that ends the slide-in of a level.
constexpr int kTagSlideIn = 3001;
// The record line and the moves line stand 40 apart and Chinese glyphs at 45
// points are 42 high: each text sits this far from the other within its box,
// and the box stays where the layout puts it.
constexpr float kLineRoom = 5;
// Offsets from the window's centre, indexed by tutorialStep 0 to 2. In a window 720 wide the first
// pointer stands at x = 360 - 170 = 190.
constexpr engine::Vec2 kTutorialOffsets[3] = {{-170, 120}, {20, -190}, {130, 160}};

// A one-line label whose text lies against one side of a box 2 × kLineRoom
// taller than the line: kLineRoom nearer that side than the label's place.
engine::Label* lineAgainst(const char* text, float size, engine::Color3B color, engine::TextVAlign side) {
  const engine::Label* line = makeLabel(text, size, color);
  if (!line) return nullptr;
  return makeLabel(text, size, color, 0, {0, line->getContentSize().height + 2 * kLineRoom}, engine::TextHAlign::Left,
                   side);
}

// An image button of three sprites of one file: pressed sinks 4 points, disabled is dimmed.
engine::MenuItemSprite* threeStateButton(const char* image, engine::MenuCallback callback) {
  // Three separate sprites, because the pressed and disabled ones get their own position and
  // opacity. If one fails to load there is no button, and callers must accept null.
  engine::Sprite* normal = engine::Sprite::create(image);
  engine::Sprite* pressed = engine::Sprite::create(image);
  engine::Sprite* disabled = engine::Sprite::create(image);
  if (!normal || !pressed || !disabled) return nullptr;
  pressed->setPositionY(-4);
  disabled->setOpacity(200);
  return engine::MenuItemSprite::create(normal, pressed, disabled, std::move(callback));
}

}  // namespace

engine::Scene* GameScene::createScene(int levelIndex) {
  GameScene* layer = create(levelIndex);
  if (!layer) return nullptr;
  engine::Scene* scene = engine::Scene::create();
  scene->addChild(layer);
  return scene;
}

GameScene* GameScene::create(int levelIndex) {
  // Valid indexes run from 0 to kLevelCount - 1; anything else is logged and yields null, which
  // createScene passes on.
  if (levelIndex < 0 || levelIndex >= kLevelCount) {
    logLine("game", "level index " + std::to_string(levelIndex) + " is outside the catalogue");
    return nullptr;
  }
  return engine::createWith<GameScene>([&](GameScene& scene) { return scene.initWithLevel(levelIndex); });
}

// Builds the menu, labels and backgrounds first and the board after them, because genBoard writes
// into the labels and buttons. They are tested for null there, so one created later would silently
// miss its text or state.
bool GameScene::initWithLevel(int index) {
  if (!Layer::init()) return false;
  hintUsed = false;
  elapsed = 0;
  engine::Director& director = engine::Director::shared();
  const engine::Size win = director.getWinSize(), vs = director.getVisibleSize();
  const float W = win.width, H = win.height;
  const float d = tallShift();
  // Cut to whole points: for H = 1280, (640 - 350 - 225) * 0.5 = 32.5 becomes 32, and the hint and
  // undo buttons stand at y = 640 - 350 - 32 = 258.
  const float v = float(int((H * 0.5f - 350 - 225) * 0.5f));
  PuzzleBase* puzzles = PuzzleBase::getInstance();

  auto* menu = engine::Menu::create();
  menu->setPosition(0, 0);
  addChild(menu, 1);
  // Items whose images failed to load arrive as null and are left out, so the rest of the menu
  // still works.
  auto add = [menu](engine::MenuItem* item, float x, float y, int tag) {
    if (!item) return;
    item->setPosition(x, y);
    menu->addChild(item, 0, tag);
  };

  engine::MenuItemSprite* hint =
      createMenuItemSpriteFrameName("btn_hint.png", [this](engine::Node* s) { menuCloseCallback(s); });
  hintCountLabel = makeLabel(int2str(puzzles->getTotalHint()), 30, kAccent, 4);
  if (hint && hintCountLabel) {
    const engine::Size size = hint->getContentSize();
    hintCountLabel->setPosition(size.width * 0.5f, size.height * 0.5f);
    hint->addChild(hintCountLabel, 20);
  }
  add(hint, 120, H * 0.5f - 350 - v, kButtonHint);
  undoItem = threeStateButton("btn_undo.png", [this](engine::Node* s) { menuUndoCallback(s); });
  add(undoItem, 250, H * 0.5f - 350 - v, engine::Node::kInvalidTag);
  add(createMenuItemSpriteFrameName("btn_exit.png", [this](engine::Node* s) { menuCloseCallback(s); }), W - 60,
      H - 60 - d, kButtonExit);

  engine::MenuItemSprite* sound =
      createMenuItemSpriteFrameName("btn_sfx_on.png", [this](engine::Node* s) { menuCallbackOption(s); });
  const bool soundOn = soundSetting();
  // The button is created with the "on" image, then given the one that fits the saved setting.
  // Sound effects and music share that single setting.
  if (sound) sound->setNormalImage(engine::Sprite::create(soundOn ? "btn_sfx_on.png" : "btn_sfx_off.png"));
  SetSfxVol(soundOn ? 1 : 0);
  SetMusVol(soundOn ? 1 : 0);
  add(sound, vs.width - 150, vs.height - 60 - d, engine::Node::kInvalidTag);

  restartItem = threeStateButton("btn_restart.png", [this](engine::Node* s) { menuCloseCallback(s); });
  add(restartItem, W - 240, H - 60 - d, kButtonRestart);
  updateMoveControls();

  // The pack index can be negative, as genBoard's own check shows; the clamp keeps the colour
  // lookup within the packs.
  const int pack = std::clamp(puzzles->getPackIndex(index), 0, kPackCount - 1);
  auto placeLabel = [this](const char* initial, float size, engine::Color3B color, engine::Vec2 anchor,
                           engine::Vec2 at, std::optional<engine::TextVAlign> against = std::nullopt) {
    engine::Label* l = against ? lineAgainst(initial, size, color, *against) : makeLabel(initial, size, color);
    if (!l) return l;
    l->setAnchorPoint(anchor);
    l->setPosition(at);
    addChild(l, 1);
    return l;
  };
  levelLabel = placeLabel("", 60, packColor(pack), {0, 0.5f}, {40, H - 40 - d});
  recordLabel = placeLabel("", 45, kAccent, {0, 0.5f}, {40, H - 100 - d}, engine::TextVAlign::Top);
  moveLabel = placeLabel("", 45, kAccent, {0, 0.5f}, {40, H - 140 - d}, engine::TextVAlign::Bottom);
  timeLabel = placeLabel("00:00", 45, kAccent, {1, 0.5f}, {W - 40, H - 140 - d}, engine::TextVAlign::Bottom);

  if (engine::Sprite* bg = CreateSpriteA("game_bg.png")) {
    const engine::Size size = bg->getContentSize();
    // The larger ratio covers the whole visible area and lets the other axis run over: an image of
    // 720 × 1000 in 720 × 1280 is scaled by 1.28.
    bg->setScale(std::max(vs.width / size.width, vs.height / size.height));
    bg->setPosition(vs.width * 0.5f, vs.height * 0.5f);
    addChild(bg, 0);
  }
  if (engine::Sprite* frame = CreateSpriteA("game_bg2.png")) {
    frame->setScale(1.38f);
    frame->setPosition(vs.width * 0.5f, vs.height * 0.5f + 55);
    addChild(frame, 0);
  }

  // Has to be set before genBoard, which takes the level to load from this field.
  levelIndex = index;
  genBoard(false);

  // The listener's callbacks hold a bare `this`. Attaching it to this layer ties it to the layer's
  // life, since the dispatcher drops a node's listeners at its cleanup or destruction.
  auto* listener = engine::TouchListener::calling(this, &GameScene::onTouchBegan, &GameScene::onTouchMoved,
                                                  &GameScene::onTouchEnded, &GameScene::onTouchCancelled);
  director.touchDispatcher().addListener(listener, this);

  puzzles->getDataAtIndex(levelIndex);
  // Only the first level, while not yet completed, opens with the tutorial; there the clock waits
  // until the last pointer is done.
  if (levelIndex != 0 || (puzzles->current && puzzles->current->complete)) {
    startClock();
  } else {
    tutorialStep = 0;
    showTutorialPointer({W * 0.5f + kTutorialOffsets[0].x, H * 0.5f + kTutorialOffsets[0].y});
  }
  return true;
}

void GameScene::showTutorialPointer(engine::Vec2 position) {
  // Steps count from 0 but the text keys from 1, so step 0 asks for tutorial_msg1.
  const std::string key = int2str(tutorialStep + 1, "tutorial_msg%d");
  if (AlertBox* pointer = AlertBox::CreateFocusCursor(position, textOf(key.c_str()), kTagTutorial, this))
    addChild(pointer, 10, kTagTutorial);
}

void GameScene::nextTutorialPointer() {
  tutorialStep += 1;
  // The first two calls show pointers 1 and 2; the third makes the step 3 and starts the clock
  // instead, which also keeps the index inside kTutorialOffsets.
  if (tutorialStep > 2) {
    startClock();
    return;
  }
  const engine::Size win = engine::Director::shared().getWinSize();
  const engine::Vec2 offset = kTutorialOffsets[tutorialStep];
  showTutorialPointer({win.width * 0.5f + offset.x, win.height * 0.5f + offset.y});
}

void GameScene::onEnter() {
  Layer::onEnter();
  // Read again on entering, so a total that changed while another scene was running is up to date.
  showHintCount();
}

void GameScene::showHintCount() {
  if (hintCountLabel) hintCountLabel->setString(int2str(PuzzleBase::getInstance()->getTotalHint()));
}

// Derives the buttons and the counter from play.listUserMove, so it has to run after every change
// to that list. Undo and restart are enabled only when there is a move to take back.
void GameScene::updateMoveControls() {
  const bool any = !play.listUserMove.empty();
  if (undoItem) undoItem->setEnabled(any);
  if (restartItem) restartItem->setEnabled(any);
  if (moveLabel) moveLabel->setString(formatLocalized("move_label", int(play.listUserMove.size())));
}

std::vector<BlockSprite*> GameScene::blocks() const {
  // A separate list, so a caller such as clearBoard can remove blocks from the scene while walking
  // through it.
  std::vector<BlockSprite*> found;
  for (engine::Node* child : getChildren())
    if (auto* block = dynamic_cast<BlockSprite*>(child)) found.push_back(block);
  return found;
}

BlockSprite* GameScene::blockSprite(int tag) const {
  // Block tags start at 1, and other children such as the tutorial pointer carry tags too; the
  // cast turns those into null.
  return tag > 0 ? dynamic_cast<BlockSprite*>(getChildByTag(tag)) : nullptr;
}

BlockSprite* GameScene::cart() const {
  for (BlockSprite* block : blocks())
    if (block->getBlockKind() == Cart) return block;
  return nullptr;
}

// Builds the level at levelIndex twice from the same entries: as data in play.board and as
// sprites, matched by tag. It does not remove sprites already there, so a caller changing levels
// must do that first, as clearBoard does.
void GameScene::genBoard(bool slideIn) {
  PuzzleBase* puzzles = PuzzleBase::getInstance();
  puzzles->saveCurrentLevel(levelIndex);
  puzzles->getDataAtIndex(levelIndex);
  const std::vector<std::vector<std::string>> entries = puzzles->boardEntries;
  const float W = engine::Director::shared().getWinSize().width;
  BlockList start;
  int tag = 1;
  for (const std::vector<std::string>& entry : entries) {
    // The number is taken before the length check, so a skipped entry still uses one: if the
    // second of three is too short, the blocks get tags 1 and 3.
    const int t = tag++;
    if (entry.size() < 5) continue;  // the catalogue check refuses such levels; never read past an entry
    start.push_back(blockOfEntry(entry, t));
    auto field = [&entry](size_t i) { return std::atoi(entry[i].c_str()); };
    BlockSprite* block = BlockSprite::create();
    // An entry holds column, row, direction, kind and length in that order: 0, 2, 1, 1, 2 is the
    // cart lying across columns 0 and 1 of row 2.
    block->initBlock(field(0), field(1), BlockSpriteDirection(field(2)), BlockSpriteKind(field(3)), field(4));
    if (slideIn) {
      // In from the right; a move to the cell, so that it ends exactly on the grid.
      const engine::Vec2 cell = block->getPosition();
      // Starts one window width to the right, off screen: with W = 720 a block whose cell is at x
      // = 160 starts at 880.
      block->setPositionX(cell.x + W);
      block->runAction(engine::MoveTo::create(0.4f, cell));
    }
    addChild(block, 0, t);
  }
  // A new level starts without moves and without the previous level's hint;
  // a board sliding in takes no touch until it stands on its cells.
  play = PlayState{};
  // Filled in after the reset above, which would otherwise wipe the new board.
  play.board = LiveBoard(std::move(start));
  play.boardLocked = slideIn;
  // An unlock left from an earlier slide would open this board too soon: started 0.3 s ago, it
  // would fire after only 0.1 s of the new slide.
  stopActionByTag(kTagSlideIn);
  if (slideIn) {
    // The delay equals the 0.4 s of the blocks' moves above; change the two together, or the board
    // unlocks while blocks are still off their cells.
    engine::Action* unlock = engine::Sequence::create(
        {engine::DelayTime::create(0.4f), engine::CallFunc::create([this] { play.boardLocked = false; })});
    unlock->setTag(kTagSlideIn);
    runAction(unlock);
  }
  hintUsed = false;
  // This may point to a sprite of the previous board, so it must not outlive the change.
  selectedBlock = nullptr;
  updateMoveControls();

  const int pack = puzzles->getPackIndex(levelIndex);
  const int first = pack >= 0 ? puzzles->packs[size_t(pack)].first : 0;
  // Levels are numbered from 1 within their pack: index 25 in a pack whose first level is 20 shows
  // as 6.
  if (levelLabel) levelLabel->setString(int2str(levelIndex + 1 - first, textOf("level_label")));
  showRecord();
  // The wait of 0.5 s is longer than the slide of 0.4 s, so the picture shows the blocks in place.
  runAction(engine::Sequence::create(
      {engine::DelayTime::create(0.5f), engine::CallFunc::create([] { engine::captureScreen("screen_share.png"); })}));
}

void GameScene::showRecord() {
  if (!recordLabel) return;
  const PuzzleBase* puzzles = PuzzleBase::getInstance();
  const LevelProgress* record = puzzles->current;
  // Reads the level last loaded with getDataAtIndex. A missing record counts as not completed, and
  // then only the puzzle's minmove is shown, without the player's own best.
  recordLabel->setString(record && record->complete
                             ? formatLocalized("record_label2", record->minMove, puzzles->minmove)
                             : formatLocalized("record_label1", puzzles->minmove));
}

void GameScene::clearBoard() {
  // The old sprites go first because genBoard hands out tags from 1 again, and a lookup by tag
  // could otherwise find a block of the old level.
  for (BlockSprite* block : blocks()) block->removeFromParent(true);
  selectedBlock = nullptr;
  // Not checked against kLevelCount here: call this only when a next level exists.
  levelIndex += 1;
  genBoard(true);
}

void GameScene::startClock() {
  schedule([this](float dt) { time_update(dt); }, 1.0f, kClockKey);
}

void GameScene::time_update(float dt) {
  // While a child with a tag in this range is open, no time is counted. The loop relies on the
  // tags between kTagAskHint and kTagTutorial all belonging to boxes that should pause the clock.
  for (int tag = kTagAskHint; tag <= kTagTutorial; ++tag)
    if (getChildByTag(tag)) return;
  // Adds the time really passed, not a fixed second, so a late tick loses nothing.
  elapsed += dt;
  if (timeLabel) timeLabel->setString(GetClockStr(playedSeconds()));
  showHintCount();
}

void GameScene::time_reset() {
  // Stopping the timer before starting it again makes the new count begin with a full second, not
  // with the rest of the old one.
  unschedule(kClockKey);
  elapsed = 0;
  if (timeLabel) timeLabel->setString(GetClockStr(0));
  startClock();
}

void GameScene::menuCallbackOption(engine::Node* sender) {
  // The old value is read before saving, and everything below is its opposite: if sound was on,
  // both volumes go to 0 and the button shows the "off" image.
  const bool wasOn = soundSetting();
  saveSoundSetting(!wasOn);
  SetSfxVol(wasOn ? 0 : 1);
  SetMusVol(wasOn ? 0 : 1);
  if (auto* item = dynamic_cast<engine::MenuItemSprite*>(sender))
    item->setNormalImage(engine::Sprite::create(wasOn ? "btn_sfx_off.png" : "btn_sfx_on.png"));
  PlayEffect("click.wav");
}
