// Builders of the visual pieces every screen uses.
#pragma once

#include <string>

#include "engine/render/scale9_sprite.h"
#include "engine/render/sprite.h"
#include "engine/scene/menu.h"

// A sprite from, in this order: the sprite-frame cache, an image file found
// through the search paths, an image file in the writable folder. Null when
// none yields one (or the name is null).
engine::Sprite* CreateSpriteA(const char* name);

// An image button of two sprites from the file `image`: the normal one and a
// pressed one drawn 4 points lower. No disabled image. Null when the image is
// missing.
engine::MenuItemSprite* createMenuItemSpriteFrameName(const std::string& image, engine::MenuCallback callback);

// Puts `icon` at the centre of the parent's bounding-box size and adds it with
// that z-order and tag; nothing happens when either is null.
void AddIcon(engine::Node* parent, engine::Node* icon, int zOrder, int tag);

// A nine-slice sprite of the image CreateSpriteA makes for `name`, with the
// default insets, width × height, anchored at its centre. Null when the image
// is missing.
engine::Scale9Sprite* Create9Box(const char* name, int width, int height);
