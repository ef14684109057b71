#include "screens/front_end.h"

#include "game/game_scene.h"
#include "screens/init_world.h"
#include "screens/scene_links.h"
#include "screens/store_scene.h"

void connectFrontEnd() {
  setGameSceneFactory(&GameScene::createScene);
  GameScene::setHintStoreFactory([]() -> engine::Node* { return StoreScene::create(); });
}

engine::Scene* createFrontEndScene() {
  connectFrontEnd();
  return InitWorld::scene();
}
