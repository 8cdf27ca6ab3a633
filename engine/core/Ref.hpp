#pragma once
// A non-owning reference to a scene object or component. It reads as absent once its target
// is destroyed, even before the memory is reclaimed at the end of the frame.
#include <memory>

namespace eng {

template <class T>
class Ref {
 public:
  // Empty, or watching `target` (which must be owned by the World); never keeps the target alive.
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) {
    if (target) ptr_ = std::static_pointer_cast<T>(target->shared_from_this());
  }
  template <class U>
  Ref(const Ref<U>& other) : ptr_(other.weak()) {}

  // The target while it lives, else nullptr; check before each use, not once for a frame.
  T* get() const {
    if (auto p = ptr_.lock(); p && p->alive()) return p.get();
    return nullptr;
  }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Ref& o) const { return get() == o.get(); }
  bool operator==(const T* o) const { return get() == o; }
  // Forgets the target.
  void reset() { ptr_.reset(); }
  const std::weak_ptr<T>& weak() const { return ptr_; }

 private:
  std::weak_ptr<T> ptr_;
};

}  // namespace eng
