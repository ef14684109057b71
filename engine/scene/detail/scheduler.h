// Per-frame updates and interval call-backs of nodes. The director owns one
// and ticks it once per frame with the frame's simulated time, unless the
// animation loop is stopped. A node's entries advance only while the node
// runs (is part of the running scene); they are kept while it does not.
// Entries may be added and removed from inside call-backs: an entry added
// during a tick first runs on the next one.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {

class Node;

class Scheduler {
 public:
  void scheduleUpdate(Node* target);  // calls target->update(dt) every frame
  void unscheduleUpdate(Node* target);
  // `callback(elapsed)` once `interval` seconds have passed since its last
  // call (every frame when interval <= 0); `elapsed` is the real time since
  // the last call, so the arguments add up to the time that passed.
  void schedule(Node* target, const std::string& key, std::function<void(float)> callback, float interval);
  void unschedule(Node* target, const std::string& key);
  bool isScheduled(const Node* target, const std::string& key) const;
  bool isUpdateScheduled(const Node* target) const;
  void unscheduleAllForTarget(Node* target);
  void unscheduleAll();

  // Per-frame updates first, then interval call-backs, each in the order
  // they were scheduled.
  void tick(float dt);

 private:
  struct Entry {
    Node* target;  // not retained: a node removes its entries when it dies
    std::string key;  // empty for the per-frame update
    std::function<void(float)> callback;
    float interval;
    double elapsed;
    bool dead;
  };
  Entry* find(const Node* target, const std::string& key, bool update);
  const Entry* find(const Node* target, const std::string& key, bool update) const;
  void sweep();

  std::vector<Entry> updates_, timers_;
  bool ticking_ = false;
};

}  // namespace engine
