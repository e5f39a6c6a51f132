#pragma once
// Timed sequences as C++20 coroutines: co_await wait(s), co_await next_frame(), or co_await a
// child sequence (which runs at once, inside the await). Parameters by value; never write a
// capturing lambda inside a co_await expression (g++ 12 mishandles it).
//
// Control passes between a parent and its child through the scheduler's resume loop rather than
// by symmetric transfer, which WebAssembly can only do with tail calls (missing in older phone
// browsers).
#include <cstdint>
#include <exception>
#include <memory>

#include "core/coroutine.h"

namespace core {

class Scheduler;
struct SequenceRoot;

class Sequence {
 public:
  struct promise_type {
    SequenceRoot* root = nullptr;
    coroutine_handle<> continuation;
    Sequence get_return_object() { return Sequence(coroutine_handle<promise_type>::from_promise(*this)); }
    suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      void await_suspend(coroutine_handle<promise_type> h) noexcept;
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }
  };
  using Handle = coroutine_handle<promise_type>;

  Sequence() = default;
  explicit Sequence(Handle h) : h_(h) {}
  Sequence(Sequence&& o) noexcept : h_(o.h_) { o.h_ = {}; }
  Sequence& operator=(Sequence&& o) noexcept {
    if (this != &o) {
      reset();
      h_ = o.h_;
      o.h_ = {};
    }
    return *this;
  }
  ~Sequence() { reset(); }
  Sequence(const Sequence&) = delete;
  Sequence& operator=(const Sequence&) = delete;

  bool valid() const { return bool(h_); }
  Handle release() {
    Handle h = h_;
    h_ = {};
    return h;
  }

  // Awaiting a child sequence.
  struct ChildAwaiter {
    Handle child;
    bool await_ready() const noexcept { return !child || child.done(); }
    template <class P>
    void await_suspend(coroutine_handle<P> parent) noexcept;
    void await_resume() const noexcept {}
  };
  ChildAwaiter operator co_await() const& noexcept { return ChildAwaiter{h_}; }

 private:
  void reset() {
    if (h_) h_.destroy();
    h_ = {};
  }
  Handle h_;
};

// State of one started sequence, shared by every coroutine in its await chain.
struct SequenceRoot {
  Scheduler* scheduler = nullptr;
  coroutine_handle<> leaf;   // the innermost suspended coroutine: the one to resume
  bool hand_over = false;     // leaf was set by a child's start or end: resume it at once
  int64_t due_ns = 0;             // resume when the clock reaches it (waits)
  uint64_t after_frame = 0;       // and only in a later frame than this one
  bool running = false;
  bool stopped = false;
  bool finished = false;
};

struct WaitAwaiter {
  double seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(coroutine_handle<Sequence::promise_type> h) noexcept;
  void await_resume() const noexcept {}
};
struct NextFrameAwaiter {
  bool await_ready() const noexcept { return false; }
  void await_suspend(coroutine_handle<Sequence::promise_type> h) noexcept;
  void await_resume() const noexcept {}
};

// Game seconds (they follow the time scale).
inline WaitAwaiter wait(double seconds) { return WaitAwaiter{seconds}; }
inline NextFrameAwaiter next_frame() { return {}; }

template <class P>
void Sequence::ChildAwaiter::await_suspend(coroutine_handle<P> parent) noexcept {
  auto& cp = child.promise();
  cp.root = parent.promise().root;
  cp.continuation = parent;
  cp.root->leaf = child;
  cp.root->hand_over = true;
}

}  // namespace core
