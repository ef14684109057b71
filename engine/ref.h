// Intrusive reference counting with a pool that releases once per frame.
// A factory allocates an object (count 1), initialises it, and hands it to the
// pool; a parent, an action or a RefPtr that wants it keeps it by retaining it.
#pragma once

#include <utility>

namespace engine {

class Ref {
 public:
  Ref(const Ref&) = delete;
  Ref& operator=(const Ref&) = delete;

  void retain() { ++count_; }
  void release();  // deletes the object when the count reaches 0
  Ref* autorelease();  // released by the pool at the end of the frame
  unsigned referenceCount() const { return count_; }

 protected:
  Ref() = default;
  virtual ~Ref() = default;

 private:
  unsigned count_ = 1;
};

// Holds the objects handed over since the last drain.
namespace pool {
void drain();           // the director calls this once per frame
}  // namespace pool

// Allocates, runs `init` on the object and hands it to the pool; null (and
// the object freed) when `init` returns false.
template <class T, class Init>
T* createWith(Init&& init) {
  T* object = new T();
  if (!init(*object)) {
    delete object;
    return nullptr;
  }
  object->autorelease();
  return object;
}

// The same with the object's own init(args...).
template <class T, class... Args>
T* create(Args&&... args) {
  return createWith<T>([&](T& object) { return object.init(std::forward<Args>(args)...); });
}

// A retaining pointer for members that own a Ref.
template <class T>
class RefPtr {
 public:
  RefPtr() = default;
  RefPtr(T* p) : p_(p) { if (p_) p_->retain(); }
  RefPtr(const RefPtr& o) : RefPtr(o.p_) {}
  RefPtr(RefPtr&& o) noexcept : p_(std::exchange(o.p_, nullptr)) {}
  ~RefPtr() { if (p_) p_->release(); }
  RefPtr& operator=(RefPtr o) { std::swap(p_, o.p_); return *this; }
  T* get() const { return p_; }
  T* operator->() const { return p_; }
  T& operator*() const { return *p_; }
  explicit operator bool() const { return p_ != nullptr; }
  bool operator==(const T* o) const { return p_ == o; }

 private:
  T* p_ = nullptr;
};

}  // namespace engine
