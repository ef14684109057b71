// The end of a level: the level-completed dialog with its stars, the save,
// the player's choice (next level, back, replay), the slide to the next
// board, the occasional rating question and the advert request.
#include "core/progress_keys.h"
#include "core/puzzle_base.h"
#include "engine/render/particle_system.h"
#include "engine/scene/actions.h"
#include "engine/scene/director.h"
#include "game/game_scene.h"
#include "support/audio.h"
#include "support/sprites.h"
#include "text/format.h"
#include "text/localized_string.h"
#include "widgets/platform_calls.h"

namespace {

// Next-level choices of this run of the program, shared by every game scene.
int rateCounter = 0;

}  // namespace

int GameScene::starsFor(int moves, int minimum) {
  if (moves <= minimum) return 3;
  if (moves <= minimum + 3) return 2;
  return 1;
}

// The last level index of the pack holding `index`.
static int lastOfPack(const PuzzleBase& puzzles, int index) {
  const int pack = puzzles.getPackIndex(index);
  return pack >= 0 ? puzzles.packs[size_t(pack)].last : index;
}

// The title stands above the dialog's body: a plaque rising from the body's
// top edge holds it, so no edge of the dialog crosses it.
static void addTitlePlaque(AlertBox& dialog, const engine::Label& title) {
  const engine::Node* body = dialog.GetDLG();
  if (!body) return;
  constexpr float kSide = 30, kAbove = 8, kIntoBody = 6;
  const engine::Size text = title.getContentSize();
  const float bottom = body->getPositionY() + body->getContentSize().height * 0.5f - kIntoBody;
  const float top = title.getPositionY() + text.height * 0.5f + kAbove;
  if (top <= bottom) return;  // the title already lies within the body
  if (engine::Scale9Sprite* plaque = Create9Box("box_bound.png", int(text.width + 2 * kSide), int(top - bottom))) {
    plaque->setPosition(title.getPositionX(), (top + bottom) * 0.5f);
    dialog.addChild(plaque);
  }
}

// One earned star pops up after (i + 1) × 0.5 s with a burst and a coin sound.
static void popStar(engine::Sprite* empty, int i) {
  engine::Sprite* full = CreateSpriteA("star2.png");
  if (!full) return;
  AddIcon(empty, full, 0, -1);
  full->setScale(0);
  full->runAction(engine::Sequence::create(
      {engine::DelayTime::create(float(i + 1) * 0.5f), engine::CallFunc::create([](engine::Node* star) {
         if (engine::ParticleSystem* burst = engine::ParticleSystem::create("stars.plist")) {
           const engine::Size size = star->getContentSize();
           burst->setPosition(size.width * 0.5f, size.height * 0.5f);
           burst->setScale(1);
           star->addChild(burst);
         }
         PlayEffect("coin_sound.mp3");
       }),
       engine::EaseBackOut::create(engine::ScaleTo::create(0.5f, 1))}));
}

void GameScene::showPopupNextLevel() {
  PuzzleBase* puzzles = PuzzleBase::getInstance();
  puzzles->getDataAtIndex(levelIndex);
  const int moves = int(play.listUserMove.size());
  const int minimum = puzzles->minmove;
  const int stars = starsFor(moves, minimum);
  const std::string starText = textOf(int2str(stars, "completed_msg%d").c_str());
  // Bounded to 1023 characters by the checked formatter, whatever the translation's length.
  const std::string message = formatChecked(textOf("completed_msg"), "completed_msg", starText, moves, minimum,
                                            GetClockStr(playedSeconds()));
  const bool lastLevel = levelIndex >= lastOfPack(*puzzles, levelIndex);
  AlertBox* dialog = AlertBox::createQuestion("", message.c_str(), kTagCompleted, this, textOf("answer_back"),
                                              textOf(lastLevel ? "answer_ok" : "answer_next"));
  if (!dialog) return;
  addChild(dialog, 10, kTagCompleted);

  const engine::Size win = engine::Director::shared().getWinSize();
  const float W = win.width, H = win.height;
  if (engine::Label* title = makeLabel(textOf("completed_title"), 60, kAccent)) {
    title->setPosition(W * 0.5f, H * 0.5f + 280);
    addTitlePlaque(*dialog, *title);
    dialog->addChild(title);
  }
  const int x0 = int(W * 0.5f - 100);
  for (int i = 0; i < 3; ++i) {
    engine::Sprite* empty = CreateSpriteA("star1.png");
    if (!empty) continue;
    empty->setPosition(float(x0 + 100 * i), H * 0.5f + 150);
    empty->setOpacity(180);
    dialog->addChild(empty);
    if (i < stars) popStar(empty, i);
  }
  if (engine::Menu* menu = dialog->GetMenu())
    if (engine::MenuItemSprite* again =
            createMenuItemSpriteFrameName("btn_restart.png", [this](engine::Node* s) { menuResultCallback(s); })) {
      again->setPosition(-10, 0);
      menu->addChild(again, 0, kButtonReplay);
      dialog->captionAnswer(kButtonReplay, textOf("answer_replay"));
    }

  puzzles->saveCompletePuzzle(levelIndex, stars, moves, playedSeconds(), hintUsed);
  showRecord();  // a replay shows the new best at once
  if (!lastLevel) puzzles->saveCurrentLevel(levelIndex + 1);
  runAction(engine::Sequence::create({engine::DelayTime::create(float(stars + 2) * 0.5f),
                                      engine::CallFunc::create([] { platformCalls().showInterstitial(120); })}));
}

void GameScene::menuResultCallback(engine::Node* sender) {
  PlayEffect("click.wav");
  if (!sender || sender->getTag() != kButtonReplay) return;
  if (auto* dialog = dynamic_cast<AlertBox*>(getChildByTag(kTagCompleted))) dialog->alertFunc(sender);
}

void GameScene::completedAnswer() {
  if (levelIndex >= lastOfPack(*PuzzleBase::getInstance(), levelIndex)) {
    leave();
    return;
  }
  getNextLevel();
  time_reset();
  askToRate();
}

void GameScene::askToRate() {
  if (ratedSetting()) return;
  rateCounter += 1;
  if (rateCounter % 8 == 0) ask({"rate_title", "rate_msg", "answer_later", "answer_rate"}, kTagRate);
}

// The level again from its start, the clock from zero: the time a completion
// saves is that of its own play.
void GameScene::replay() {
  play.board.reset();
  for (BlockSprite* block : blocks()) block->resetXY();
  play.listUserMove.clear();
  updateMoveControls();
  play.boardLocked = false;
  time_reset();
}

void GameScene::getNextLevel() {
  const float W = engine::Director::shared().getWinSize().width;
  pendingSlides = 0;
  for (BlockSprite* block : blocks()) {
    pendingSlides += 1;
    if (block->getBlockKind() == Cart) {
      block->setVisible(false);
      pendingSlides -= 1;
      continue;
    }
    block->runAction(engine::Sequence::create({engine::MoveBy::create(0.6f, {-2 * W, 0}), engine::CallFunc::create([this] {
                                                 if (--pendingSlides == 0) clearBoard();
                                               })}));
  }
  // A board of the cart alone has nothing to slide away: the next level comes at once.
  if (pendingSlides == 0) clearBoard();
}
