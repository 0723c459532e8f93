#pragma once

#include <memory>
#include <stdexcept>
#include <type_traits>

namespace engine {

// Shared between a live object and every reference to it; outlives the object so
// that a reference can still tell, after the object is gone, that it is gone.
class World;

struct LifeToken {
  bool alive = true;
};

// Base of everything a reference can point at (objects and components).
class Living {
 public:
  Living() = default;
  Living(const Living&) = delete;
  Living& operator=(const Living&) = delete;
  virtual ~Living() = default;

  bool alive() const { return alive_; }
  // Made when the first reference is: most objects and components never get one.
  const std::shared_ptr<LifeToken>& lifeToken() const {
    if (!token_) token_ = std::make_shared<LifeToken>(LifeToken{alive_});
    return token_;
  }

 private:
  friend class World;
  void markDead() {
    alive_ = false;
    if (token_) token_->alive = false;
  }

  bool alive_ = true;  // a copy of the token's flag that the frame loop reads without a pointer chase
  mutable std::shared_ptr<LifeToken> token_;
};

// A liveness-checked reference: reads as none once its target is destroyed, even
// before the memory is freed at the end of the frame. Keep these across frames,
// never bare pointers.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) : ptr_(target), token_(target ? target->lifeToken() : nullptr) {}
  Ref(T& target) : Ref(&target) {}

  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other) : ptr_(other.get()), token_(other.get() ? other.get()->lifeToken() : nullptr) {}

  T* get() const { return token_ && token_->alive ? ptr_ : nullptr; }
  explicit operator bool() const { return get() != nullptr; }

  T* operator->() const {
    T* target = get();
    if (!target) throw std::logic_error("engine: use of a destroyed or empty reference");
    return target;
  }
  T& operator*() const { return *operator->(); }

  void reset() {
    ptr_ = nullptr;
    token_.reset();
  }

  friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
  friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }
  friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

 private:
  T* ptr_ = nullptr;
  std::shared_ptr<LifeToken> token_;
};

}  // namespace engine
