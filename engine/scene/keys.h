// Keys, as the game means them: the platform turns its key events into these
// and hands them to pressKey, which offers each to the running scene's
// handlers, topmost first. Escape is not among them: it is the back action,
// which the platform delivers on its own path.
#pragma once

#include <optional>
#include <string_view>

namespace engine {

class Node;

enum class Key { Tab, BackTab, Left, Right, Up, Down, Enter, Backspace, U, R, H };

// A node that acts on keys (a screen, a dialog, the game scene).
class KeyHandler {
 public:
  virtual ~KeyHandler() = default;
  // True when it took the key; a modal node takes every key, so none reaches
  // the nodes below it.
  virtual bool onKey(Key key) = 0;
};

// Offers `key` to the KeyHandlers of the running scene in reverse drawing
// order (the node on top first, a child before its parent), visible nodes
// only, until one takes it. False when none did, when no scene runs, and
// while a transition plays.
bool pressKey(Key key);
// The same, from `root` down.
bool offerKey(Node* root, Key key);

// A key by its name in scripts and tests ("tab", "shift+tab", "left",
// "enter", "backspace", "u", ...); nothing for an unknown name.
std::optional<Key> keyNamed(std::string_view name);

}  // namespace engine
