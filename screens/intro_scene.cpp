/*
 * Builds the title screen and runs its menu. init() lays out the pictures and buttons, sets the
 * volumes from the saved sound setting and starts the music. The buttons share menuItemCallback(),
 * which tells them apart by the tag given in addButton(). The exit button and Back both lead to a
 * question box, and its answer comes back through onAlertOk() or onAlertCancel().
 */
#include "screens/intro_scene.h"

#include "core/progress_keys.h"
#include "core/puzzle_base.h"
#include "engine/render/sprite.h"
#include "engine/scene/director.h"
#include "engine/scene/transition.h"
#include "game/game_scene.h"
#include "screens/quest_scene.h"
#include "support/audio.h"
#include "support/sprites.h"
#include "text/localized_string.h"
#include "text/log.h"
#include "widgets/platform_calls.h"

engine::Scene* IntroScene::scene() { return sceneWith(create()); }

IntroScene* IntroScene::create() { return engine::create<IntroScene>(); }

// Fails only when the base layer does. A picture or button that cannot be made is left out, and
// the rest of the screen is still built.
bool IntroScene::init() {
  if (!Layer::init()) return false;
  const engine::Size win = winSize(), v = visibleSize();
  const float t = tallShift();

  if (!addCoverBackground(this, kBackground)) logLine("intro", "File not found");
  if (engine::Sprite* character = CreateSpriteA(kCharacter)) {
    // Anchored by its lower right corner, so the picture sits against the right edge whatever its
    // width.
    character->setAnchorPoint({1, 0});
    character->setPosition(win.width, 0);
    addChild(character, 0);
  }
  if (engine::Sprite* logo = engine::Sprite::create(kTitle)) {
    logo->setPosition(v.width / 2, v.height * 0.8f);
    addChild(logo, 0);
  }

  auto* menu = engine::Menu::create();
  // With the menu at the origin, button positions can be given in the layer's own coordinates.
  menu->setPosition(0, 0);
  addChild(menu, 0);
  // Cut to a whole number: a visible width of 1136.5 gives 1076. The sound button is placed 90 to
  // the left of it.
  const float exitX = float(int(v.width - 60));
  addButton(menu, kPlayImage, kTagPlay, {win.width / 2, 300 + t});
  addButton(menu, kExitImage, kTagExit, {exitX, win.height - 60 - t});
  engine::MenuItemSprite* sound = addButton(menu, kSoundOnImage, kTagSound, {exitX - 90, v.height - 60 - t});
  const bool on = soundSetting();
  if (sound) showSoundImage(sound, on);
  // Sound that is off is just volume 0. The music below is started either way, so toggleSound()
  // has to change nothing but the volumes.
  SetSfxVol(on ? 1 : 0);
  SetMusVol(on ? 1 : 0);

  if (engine::MenuItemSprite* more = addButton(menu, kMoreGamesImage, kTagMoreGames, {win.width / 4, 280 + t})) {
    if (engine::Label* caption =
            makeLabel(textOf("btn_moregames"), 24, kAccent)) {
      // Anchored at its bottom centre and 15 below the button's lower edge. As the button's child,
      // the caption moves with it.
      caption->setAnchorPoint({0.5f, 0});
      caption->setPosition(more->getContentSize().width / 2, -15);
      more->addChild(caption);
    }
  }

  platformCalls().showBanner(true);
  PlayMusic("main_theme.mp3", true);
  return true;
}

// init() has run once by now; reading the setting again here brings the picture up to date if it
// was changed elsewhere in the meantime.
void IntroScene::onEnter() {
  Layer::onEnter();
  if (engine::MenuItemSprite* sound = soundButton())
    showSoundImage(sound, soundSetting());
}

// Looks in the first menu among the children and nowhere else. Null when there is no menu or the
// sound button could not be made, so callers must check.
engine::MenuItemSprite* IntroScene::soundButton() const {
  for (engine::Node* child : getChildren())
    if (dynamic_cast<engine::Menu*>(child))
      return dynamic_cast<engine::MenuItemSprite*>(child->getChildByTag(kTagSound));
  return nullptr;
}

// Returns null, with nothing added to the menu, when the item cannot be made. The callback holds a
// plain `this`, so the item must not be used after the scene is gone.
engine::MenuItemSprite* IntroScene::addButton(engine::Menu* menu, const char* image, int tag, engine::Vec2 position) {
  engine::MenuItemSprite* item = createMenuItemSpriteFrameName(image, [this](engine::Node* s) { menuItemCallback(s); });
  if (!item) return nullptr;
  item->setPosition(position);
  menu->addChild(item, 0, tag);
  return item;
}

// Only the normal image follows the setting; the pressed one stays the "on" picture.
void IntroScene::showSoundImage(engine::MenuItemSprite* button, bool on) {
  if (engine::Sprite* image = CreateSpriteA(on ? kSoundOnImage : kSoundOffImage)) button->setNormalImage(image);
}

void IntroScene::toggleSound(engine::MenuItemSprite* button) {
  const bool on = !soundSetting();
  saveSoundSetting(on);
  SetSfxVol(on ? 1 : 0);
  SetMusVol(on ? 1 : 0);
  if (button) showSoundImage(button, on);
}

void IntroScene::openExitDialog() {
  AlertBox* box = AlertBox::createQuestion(textOf("DLG_exit_title"), textOf("DLG_exit_msg"), kTagExitDialog, this,
                                           textOf("answer_stay"), textOf("answer_close"));
  if (box) addChild(box, kDialogZ, kTagExitDialog);
}

void IntroScene::menuItemCallback(engine::Node* sender) {
  PlayEffect("click.wav");
  switch (sender ? sender->getTag() : -1) {
    case kTagPlay: {
      // A new player starts the first level at once; once it has been
      // solved, even a current level of 0 is chosen on the level selection.
      const bool newPlayer = savedCurrentLevel() == 0 && !apprentice[0].complete;
      engine::Scene* next = newPlayer ? GameScene::createScene(0) : QuestScene::scene(0);
      // Pushed, not replaced, so this screen stays underneath. If the next scene could not be
      // made, the player remains here.
      if (next) engine::Director::shared().pushScene(engine::TransitionSlideInR::create(kSlideIn, next));
      break;
    }
    case kTagSound: toggleSound(dynamic_cast<engine::MenuItemSprite*>(sender)); break;
    case kTagMoreGames: platformCalls().showMoreApps(); break;
    case kTagExit: openExitDialog(); break;
    default: break;
  }
}

void IntroScene::onAlertOk(AlertBox*) { engine::Director::shared().end(); }

void IntroScene::onAlertCancel(AlertBox*) {}

// Back asks before leaving, as the exit button does; the program ends only from onAlertOk().
bool IntroScene::onBack() {
  openExitDialog();
  return true;
}
