#include "engine/ref.h"

#include <vector>

namespace engine {

static std::vector<Ref*>& pending() {
  static std::vector<Ref*> objects;
  return objects;
}

void Ref::release() {
  if (--count_ == 0) delete this;
}

Ref* Ref::autorelease() {
  pending().push_back(this);
  return this;
}

namespace pool {

void drain() {
  // Releasing may delete objects whose destructors hand new objects to the pool.
  std::vector<Ref*> batch;
  batch.swap(pending());
  for (Ref* r : batch) r->release();
}

}  // namespace pool
}  // namespace engine
