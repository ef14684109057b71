#include "app/init_world.h"

#include <chrono>
#include <iterator>

#include "app/startup_load.h"
#include "app/unread_progress_dialog.h"
#include "engine/files/file_service.h"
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

// The menu's images from their files' bytes, as the texture cache keeps them.
static std::vector<std::optional<engine::Image>> decodeAll(std::vector<std::optional<std::string>> files) {
  std::vector<std::optional<engine::Image>> images;
  for (size_t i = 0; i < files.size(); ++i)
    images.push_back(files[i] ? engine::TextureCache::decode(IntroScene::kImages[i], *files[i]) : std::nullopt);
  return images;
}

void InitWorld::prepareMenu() {
  constexpr size_t kImageCount = std::size(IntroScene::kImages);
  const size_t step = prepared_;
  if (step == 0) {
    StartupLoad::shared().start();
  } else if (step == 1) {
    // The files are read here, through the file service; decoding the
    // background alone took 20-30 ms, too long for a frame.
    std::vector<std::optional<std::string>> files;
    for (const char* name : IntroScene::kImages) files.push_back(engine::FileService::shared().getContents(name));
    decoding_ = std::async(std::launch::async, decodeAll, std::move(files));
  } else if (step == 2) {
    if (decoding_.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return;  // the next frame looks again
    decoded_ = decoding_.get();
  } else if (step < 3 + kImageCount) {
    // One image a frame: keeping it uploads it to the renderer. One that did
    // not decode is left to the menu, whose own load logs what is wrong.
    if (std::optional<engine::Image>& image = decoded_[step - 3])
      engine::TextureCache::shared().addDecoded(IntroScene::kImages[step - 3], std::move(*image));
  } else {
    // Last, the game's font: a label opens it, and the font stays open.
    makeLabel(" ", 24, kAccent);
    decoded_.clear();
    unschedule(kPrepareMenu);
  }
  ++prepared_;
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
  // The decoding thread ends with the splash, never while the program tears
  // the image library down.
  if (decoding_.valid()) decoding_.wait();
  decoded_.clear();
}
