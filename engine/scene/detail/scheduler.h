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
  // `callback(interval)` once per `interval` seconds of frame time: a frame
  // that reaches the next multiple of the interval calls it, and the time
  // beyond carries into the next interval, so the calls keep pace with the
  // time that passed and never drift. A frame calls it more than once only
  // when it made more than one interval due (a frame longer than an
  // interval). A frame that ends a stall catches up at most 5 s beyond the
  // interval: the rest of the time away is not game time. With interval <= 0
  // it is called every frame with the frame's dt.
  void schedule(Node* target, const std::string& key, std::function<void(float)> callback, float interval);
  void unschedule(Node* target, const std::string& key);
  bool isScheduled(const Node* target, const std::string& key) const;
  bool isUpdateScheduled(const Node* target) const;
  void unscheduleAllForTarget(Node* target);
  void unscheduleAll();

  // Per-frame updates first, then interval call-backs, each in the order
  // they were scheduled.
  void tick(float dt);

  // Seconds of frame time before any entry of a running node is due: 0 while
  // a per-frame entry runs, infinity when there is none.
  double timeToNextCall() const;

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
  void add(Entry entry);
  static bool due(const Entry& e);
  void fire(size_t timer, float argument);
  void sweep();

  std::vector<Entry> updates_, timers_;
  bool ticking_ = false;
};

}  // namespace engine
