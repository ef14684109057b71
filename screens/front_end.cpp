/*
 * Hands the menus, the game and the Esc handling the functions they need to reach one another, so
 * that the links are set in one place.
 */
#include "screens/front_end.h"

#include "engine/scene/menu.h"
#include "game/game_scene.h"
#include "screens/init_world.h"
#include "screens/scene_links.h"
#include "screens/screen_parts.h"
#include "screens/store_scene.h"

namespace {

// Esc in the game presses the game's exit button.
bool gameBack(engine::Node* node) {
  // The result tells whether the exit button was found and pressed; a node that is not the game
  // gives false.
  auto* game = dynamic_cast<GameScene*>(node);
  if (!game) return false;
  for (engine::Node* child : game->getChildren())
    if (auto* menu = dynamic_cast<engine::Menu*>(child))
      if (auto* exit = dynamic_cast<engine::MenuItem*>(menu->getChildByTag(GameScene::kButtonExit))) {
        // Returning straight after the press matters: the exit may change the children this loop
        // walks over.
        exit->activate();
        return true;
      }
  return false;
}

}  // namespace

void connectFrontEnd() {
  setGameSceneFactory(&GameScene::createScene);
  GameScene::setHintStoreFactory([]() -> engine::Node* { return StoreScene::create(); });
  setBackFallback(&gameBack);
}

engine::Scene* createFrontEndScene() {
  connectFrontEnd();
  return InitWorld::scene();
}
