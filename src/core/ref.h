#pragma once
// Weak references to scene objects and components: they read as empty from the moment the
// object's destroy() is called, and never dangle after it is freed.
#include <memory>

namespace core {

struct LifeToken {
  bool destroyed = false;
};

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* ptr, const std::shared_ptr<LifeToken>& token) : ptr_(ptr), token_(token) {}
  template <class U>
  Ref(const Ref<U>& o) : ptr_(o.raw_unchecked()), token_(o.token()) {}

  T* get() const {
    auto t = token_.lock();
    return (t && !t->destroyed) ? ptr_ : nullptr;
  }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Ref& o) const { return get() == o.get(); }
  bool operator==(const T* p) const { return get() == p; }
  void reset() { *this = Ref(); }

  T* raw_unchecked() const { return ptr_; }
  const std::weak_ptr<LifeToken>& token() const { return token_; }

 private:
  T* ptr_ = nullptr;
  std::weak_ptr<LifeToken> token_;
};

}  // namespace core
