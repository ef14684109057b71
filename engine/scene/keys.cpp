/*
 * Finds the node that acts on a key by walking the running scene's tree from front to back, and
 * turns script names into keys. The walk recurses through offerKey and stops at the first handler
 * that returns true.
 */
#include "engine/scene/keys.h"

#include "engine/scene/director.h"
#include "engine/scene/node.h"

namespace engine {

bool offerKey(Node* root, Key key) {
  // A hidden node shuts out its whole subtree, handlers included.
  if (!root || !root->isVisible()) return false;
  RefPtr<Node> keep(root);  // a handler may remove its own node
  // Drawing order reversed: the children above the node, the node, the children below it.
  const std::vector<Node*> children = root->getChildren();
  // With children at z-orders -1, 0 and 2, the key is offered to 2, then 0, then the node itself,
  // then -1.
  for (auto it = children.rbegin(); it != children.rend(); ++it)
    if ((*it)->getLocalZOrder() >= 0 && offerKey(*it, key)) return true;
  if (auto* handler = dynamic_cast<KeyHandler*>(root); handler && handler->onKey(key)) return true;
  for (auto it = children.rbegin(); it != children.rend(); ++it)
    if ((*it)->getLocalZOrder() < 0 && offerKey(*it, key)) return true;
  return false;
}

bool pressKey(Key key) {
  Director& director = Director::shared();
  if (director.isInTransition()) return false;
  return offerKey(director.getRunningScene(), key);
}

std::optional<Key> keyNamed(std::string_view name) {
  struct Named {
    std::string_view name;
    Key key;
  };
  static constexpr Named kNames[] = {
      {"tab", Key::Tab},   {"shift+tab", Key::BackTab}, {"left", Key::Left},        {"right", Key::Right},
      {"up", Key::Up},     {"down", Key::Down},         {"enter", Key::Enter},      {"backspace", Key::Backspace},
      {"u", Key::U},       {"r", Key::R},               {"h", Key::H},
  };
  // The match is exact and case-sensitive, so "Tab" gives nothing.
  for (const Named& n : kNames)
    if (n.name == name) return n.key;
  return std::nullopt;
}

}  // namespace engine
