#include "app/init_world.h"

#include <iterator>

#include "app/startup_load.h"
#include "app/unread_progress_dialog.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/actions.h"
#include "engine/scene/director.h"
#include "engine/scene/transition.h"
#include "screens/intro_scene.h"
#include "support/sprites.h"
#include "widgets/screen_parts.h"

namespace {
const char kWaitForLoad[] = "wait_for_load";
const char kPrepareMenu[] = "prepare_menu";
}  // namespace

engine::Scene* InitWorld::scene() { return sceneWith(create()); }

InitWorld* InitWorld::create() { return engine::create<InitWorld>(); }

bool InitWorld::init() {
  if (!Layer::init()) return false;
  LoadMenu();
  return true;
}

void InitWorld::LoadMenu() {
  // From the first frame on: the load starts there (reading the catalogue's
  // bytes is a frame's work, not the launch's), then the menu's images.
  schedule([this](float) { prepareMenu(); }, 0, kPrepareMenu);
  const engine::Size win = winSize();
  auto* background = engine::LayerColor::create({23, 11, 3, 255}, win.width, win.height);
  background->setAnchorPoint({0, 0});
  addChild(background, 0, kTagBackground);

  auto next = [this](engine::Node* sender) { menuCallbackNext(sender); };
  engine::Sprite* logo = CreateSpriteA("verolith_logo.png");
  if (!logo) {
    // No logo: no wait either.
    background->runAction(engine::Sequence::create({engine::CallFunc::create(next)}));
    return;
  }
  logo->setColor(kAccent);
  logo->setAnchorPoint({0.5f, 0.5f});
  logo->setPosition(win.width / 2, win.height / 2);
  const float logoWidth = logo->getBoundingBox().size.width;
  if (logoWidth + 140 > win.width) logo->setScale(win.width / (logoWidth + 200));
  logo->setOpacity(0);
  addChild(logo, 1, kTagLogo);
  logo->runAction(engine::Sequence::create(
      {engine::FadeIn::create(kFadeIn), engine::DelayTime::create(kHold), engine::CallFunc::create(next)}));
}

void InitWorld::menuCallbackNext(engine::Node*) {
  if (StartupLoad::shared().ready()) return showMenu();
  // The splash holds, frame after frame, until the load is done.
  schedule(
      [this](float) {
        if (!StartupLoad::shared().ready()) return;
        unschedule(kWaitForLoad);
        showMenu();
      },
      0, kWaitForLoad);
}

void InitWorld::prepareMenu() {
  const size_t step = prepared_++;
  if (step == 0) return StartupLoad::shared().start();
  if (step <= std::size(IntroScene::kImages)) {
    engine::TextureCache::shared().addImage(IntroScene::kImages[step - 1]);
    return;
  }
  // Last, the game's font: a label opens it, and the font stays open.
  makeLabel(" ", 24, kAccent);
  unschedule(kPrepareMenu);
}

void InitWorld::showMenu() {
  // The menu reads the store, so the load is handed over first (it starts
  // here if the splash ended before its first step).
  StartupLoad::shared().start();
  StartupLoad::shared().finish();
  if (!getChildByTag(kTagProgressUnread) && addUnreadProgressDialog(this, this)) return;
  openMenu();
}

void InitWorld::onAlertOk(AlertBox* alert) {
  if (alert->getTag() == kTagProgressUnread) openMenu();
}

void InitWorld::openMenu() {
  if (engine::Scene* menu = IntroScene::scene())
    engine::Director::shared().replaceScene(engine::TransitionCrossFade::create(kCrossFade, menu));
}

void InitWorld::cleanup() {
  Layer::cleanup();
  removeAllChildren(true);
  unscheduleUpdate();
}
