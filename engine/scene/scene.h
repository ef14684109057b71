// A scene: the root of one screen's tree, the unit the director runs,
// pushes and pops. It covers the window (the design size) and is placed by
// its lower-left corner.
#pragma once

#include "engine/scene/node.h"

namespace engine {

class Scene : public Node {
 public:
  static Scene* create();
  bool init() override;
  const char* typeName() const override { return "Scene"; }

};

}  // namespace engine
