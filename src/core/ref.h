#pragma once
// Weak references to scene objects and components: they read as empty from the moment the
// object's destroy() is called, and never dangle after it is freed.
#include <memory>

namespace core {

struct LifeToken {
  bool destroyed = false;
};

// Whether the object behind a token is still in play. The token's own address is kept beside the
// weak pointer so that the test needs no lock() (two atomic updates of the count, for every
// lookup of every reference): while the count is not zero the token exists, and scene objects
// live and die on the one thread that reads them.
inline bool token_alive(const std::weak_ptr<LifeToken>& weak, const LifeToken* token) {
  return token && !weak.expired() && !token->destroyed;
}

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* ptr, const std::shared_ptr<LifeToken>& token) : ptr_(ptr), token_(token), live_(token.get()) {}
  template <class U>
  Ref(const Ref<U>& o) : ptr_(o.raw_unchecked()), token_(o.token()), live_(o.live_token()) {}

  T* get() const { return token_alive(token_, live_) ? ptr_ : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Ref& o) const { return get() == o.get(); }
  bool operator==(const T* p) const { return get() == p; }
  void reset() { *this = Ref(); }

  T* raw_unchecked() const { return ptr_; }
  const std::weak_ptr<LifeToken>& token() const { return token_; }
  const LifeToken* live_token() const { return live_; }

 private:
  T* ptr_ = nullptr;
  std::weak_ptr<LifeToken> token_;
  const LifeToken* live_ = nullptr;  // read only while token_ has not expired
};

}  // namespace core
