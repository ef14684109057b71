/*
 * Builds sprites, buttons, icons and stretchable boxes from image names. The box builder goes
 * through CreateSpriteA and so finds images in the same places, while the button builder loads its
 * file directly. A failed load comes back as null, which callers must check.
 */
#include "support/sprites.h"

#include "engine/files/file_service.h"
#include "engine/render/sprite_frame.h"

engine::Sprite* CreateSpriteA(const char* name) {
  if (!name) return nullptr;
  if (engine::SpriteFrameCache::shared().getSpriteFrameByName(name))
    return engine::Sprite::createWithSpriteFrameName(name);
  engine::FileService& files = engine::FileService::shared();
  // A file that is found but gives no sprite does not end the search; the writable folder is still
  // tried.
  if (!files.fullPathForFilename(name).empty())
    if (engine::Sprite* sprite = engine::Sprite::create(name)) return sprite;
  // Images the game wrote itself (a screen capture) live in the writable folder.
  const std::string written = files.writablePath() + name;
  if (files.isFileExist(written)) return engine::Sprite::create(written);
  return nullptr;
}

engine::MenuItemSprite* createMenuItemSpriteFrameName(const std::string& image, engine::MenuCallback callback) {
  engine::Sprite* normal = engine::Sprite::create(image);
  // Each state needs its own sprite because only the pressed one is shifted.
  engine::Sprite* pressed = engine::Sprite::create(image);
  if (!normal || !pressed) return nullptr;
  pressed->setPositionY(-4);
  return engine::MenuItemSprite::create(normal, pressed, nullptr, std::move(callback));
}

void AddIcon(engine::Node* parent, engine::Node* icon, int zOrder, int tag) {
  if (!parent || !icon) return;
  const engine::Size size = parent->getBoundingBox().size;
  icon->setPosition(size.width * 0.5f, size.height * 0.5f);
  parent->addChild(icon, zOrder, tag);
}

engine::Scale9Sprite* Create9Box(const char* name, int width, int height) {
  engine::Sprite* sprite = CreateSpriteA(name);
  if (!sprite) return nullptr;
  // The sprite serves only to supply its frame, whether that came from the cache or a file.
  engine::Scale9Sprite* box = engine::Scale9Sprite::createWithSpriteFrame(sprite->getSpriteFrame());
  if (!box) return nullptr;
  box->setPreferredSize({float(width), float(height)});
  box->setAnchorPoint({0.5f, 0.5f});
  return box;
}
