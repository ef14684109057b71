#include "app/init_world.h"

#include <cstdlib>
#include <ctime>

#include "core/puzzle_base.h"
#include "engine/scene/actions.h"
#include "engine/scene/director.h"
#include "engine/scene/transition.h"
#include "screens/intro_scene.h"
#include "support/audio.h"
#include "support/sprites.h"
#include "widgets/screen_parts.h"

engine::Scene* InitWorld::scene() { return sceneWith(create()); }

InitWorld* InitWorld::create() { return engine::create<InitWorld>(); }

bool InitWorld::init() {
  if (!Layer::init()) return false;
  LoadMenu();
  return true;
}

void InitWorld::LoadMenu() {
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
  std::srand(unsigned(std::time(nullptr)));
  SetMediaPath("media");
  // The menu is built now, so its music and banner start before the catalogue loads.
  if (engine::Scene* menu = IntroScene::scene())
    engine::Director::shared().replaceScene(engine::TransitionCrossFade::create(kCrossFade, menu));
  PuzzleBase::getInstance();
}

void InitWorld::cleanup() {
  Layer::cleanup();
  removeAllChildren(true);
  unscheduleUpdate();
}
