// The buttons that ask questions (exit, hint), the answers to every question
// of the game scene, and a hint's solution played on the board.
#include <string>

#include "core/puzzle_base.h"
#include "core/solver.h"
#include "engine/scene/actions.h"
#include "engine/scene/director.h"
#include "game/game_scene.h"
#include "support/audio.h"
#include "support/sprites.h"
#include "text/format.h"
#include "text/localized_string.h"
#include "text/log.h"
#include "widgets/platform_calls.h"
#include "widgets/store_scene.h"

void GameScene::ask(const Question& question, int tag) {
  if (AlertBox* alert = AlertBox::createQuestion(textOf(question.title), textOf(question.message), tag, this,
                                                 textOf(question.cancel), textOf(question.ok)))
    addChild(alert, 10, tag);
}

// No hints left on a shell that sells none: the offer says where they are
// sold, with one button, instead of opening an empty store.
void GameScene::sayHintsAreSoldOnPhones() {
  if (AlertBox* alert = AlertBox::create(textOf("DLG_buy_hint_title"), textOf("shop_phone_only"), kTagBuyHint, this,
                                         AlertTypeOk, engine::TextHAlign::Left)) {
    alert->captionAnswer(AlertBox::kButtonOk, textOf("answer_ok"));
    addChild(alert, 10, kTagBuyHint);
  }
}

void GameScene::leave() { engine::Director::shared().popScene(); }

bool GameScene::onBack() {
  // A hint playing blocks the exit button; Esc waits with it.
  if (getChildByTag(kTagBlocker)) return true;
  for (engine::Node* child : getChildren())
    if (auto* menu = dynamic_cast<engine::Menu*>(child))
      if (auto* exit = dynamic_cast<engine::MenuItem*>(menu->getChildByTag(kButtonExit))) {
        exit->activate();
        return true;
      }
  return false;
}

void GameScene::menuCloseCallback(engine::Node* sender) {
  PlayEffect("click.wav");
  if (!dynamic_cast<engine::MenuItem*>(sender)) return;
  switch (sender->getTag()) {
    case kButtonExit:
      // Once the cart has reached the exit the result dialog is on its way;
      // it is the level's one ending, and leaving is one of its answers.
      if (play.boardLocked) break;
      if (play.listUserMove.empty())
        leave();
      else
        ask({"DLG_exit_title", "DLG_Quit", "answer_stay", "answer_quit"}, kTagQuit);
      break;
    case kButtonHint:
      if (play.boardLocked) break;
      if (PuzzleBase::getInstance()->getTotalHint() >= 1)
        ask({"DLG_use_hint_title", "DLG_use_hint_msg", "answer_no", "answer_use_hint"}, kTagAskHint);
      else if (platformCalls().sellsHintPacks())
        ask({"DLG_buy_hint_title", "DLG_buy_hint_msg", "answer_no", "answer_shop"}, kTagBuyHint);
      else
        sayHintsAreSoldOnPhones();
      break;
    case kButtonRestart: restart(); break;
    default: break;
  }
}

void GameScene::onAlertOk(AlertBox* alert) {
  switch (alert->getTag()) {
    case kTagAskHint: {
      // A hint asked for before the cart reached the exit must not touch a finished board.
      if (play.boardLocked) break;
      PuzzleBase::getInstance()->addToTotalHint(-1);
      showHintCount();
      hintUsed = true;
      resolve();
      break;
    }
    case kTagBuyHint:
      if (!platformCalls().sellsHintPacks()) break;  // the offer only said where hints are sold
      if (StoreScene* store = StoreScene::create()) addChild(store, kDialogZ);
      break;
    case kTagQuit: leave(); break;
    case kTagRate: openStorePage(); break;
    case kTagCompleted: completedAnswer(); break;
    case kTagTutorial: nextTutorialPointer(); break;
    default: break;
  }
}

// In the level-completed dialog the three answers differ: OK goes on, cancel leaves the scene,
// close replays the level. For other questions cancel and close do nothing here.
void GameScene::onAlertCancel(AlertBox* alert) {
  if (alert->getTag() == kTagCompleted) leave();
}

void GameScene::onAlertClose(AlertBox* alert) {
  if (alert->getTag() == kTagCompleted) replay();
}

void GameScene::openStorePage() {
  platformCalls().openURL(platformCalls().storePageAddress().c_str());
}

static const char* whyNoHint(SolveStatus status) {
  switch (status) {
    case SolveStatus::kNoCart: return "no cart";
    case SolveStatus::kInvalidBlocks: return "invalid blocks";
    default: return "no solution";
  }
}

void GameScene::resolve() {
  // The search alone: a hint prints nothing and waits for no key.
  Solution solution = findSolution(play.board.blocks());
  if (solution.status != SolveStatus::kSolved)
    logLine("game", "no hint for the board \"" + play.board.boardText() + "\": " + whyNoHint(solution.status));
  play.listMoveResolve.clear();
  play.listMoveResolve.splice(play.listMoveResolve.end(), solution.moves);

  const engine::Director& director = engine::Director::shared();
  const engine::Size vs = director.getVisibleSize();
  const engine::Vec2 o = director.getVisibleOrigin();
  auto* cover = engine::MenuItemSprite::create(engine::LayerColor::create({0, 0, 0, 0}, vs.width, vs.height), nullptr);
  auto* blocker = engine::Menu::create({cover});
  blocker->setAnchorPoint({0, 0});
  blocker->setPosition(o.x + vs.width * 0.5f, o.y + vs.height * 0.5f);
  addChild(blocker, 100, kTagBlocker);
  next();
}

void GameScene::next() {
  PlayEffect("cart.wav");
  if (play.listMoveResolve.empty()) {
    showHintPointer();
    if (getChildByTag(kTagBlocker)) removeChildByTag(kTagBlocker, true);
    return;
  }
  const Move move = play.listMoveResolve.front().second;
  play.listMoveResolve.pop_front();
  runAction(engine::Sequence::create({engine::DelayTime::create(0.4f), engine::CallFunc::create([this] { next(); })}));
  // A hint's moves are the player's: counted and undone as theirs.
  if (!play.board.apply(move)) return;
  showBlock(move.blockId, false);
  play.listUserMove.push_back(move);
  updateMoveControls();
}

void GameScene::showHintPointer() {
  BlockSprite* theCart = cart();
  // Keeps the cart to one pointer when a second hint is played; resetXY removes it.
  if (!theCart || theCart->getChildByTag(BlockSprite::kTagHintPointer)) return;
  engine::Sprite* pointer = CreateSpriteA("hintguide_right.png");
  if (!pointer) return;
  const engine::Size size = theCart->getContentSize();
  pointer->setPosition(size.width * 0.5f, size.height * 0.5f);
  // Slides 20 points right in 0.6 s and jumps back in no time; the two offsets cancel, so the
  // pointer does not drift as it repeats.
  pointer->runAction(engine::RepeatForever::create(
      engine::Sequence::create({engine::MoveBy::create(0.6f, {20, 0}), engine::MoveBy::create(0, {-20, 0})})));
  theCart->addChild(pointer, 0, BlockSprite::kTagHintPointer);
}
