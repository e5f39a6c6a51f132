#pragma once
// Delayed calls, timed sequences and tweens, all on game time. Owned by the engine; entries
// belong to a component (calls, sequences) or an object (tweens) and die with it.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/clock.h"
#include "core/ref.h"
#include "core/sequence.h"
#include "core/tween.h"

namespace core {

class Component;

struct DelayedCall {
  Component* owner = nullptr;
  std::weak_ptr<LifeToken> owner_token;
  const LifeToken* owner_live = nullptr;  // owner_token's token, read while it has not expired
  std::string name;
  int64_t due_ns = 0;
  int64_t period_ns = 0;  // > 0 repeats
  std::function<void()> fn;
  bool cancelled = false;
};

class Scheduler {
 public:
  explicit Scheduler(Clock& clock) : clock_(clock) {}
  ~Scheduler();
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;
  const Clock& clock() const { return clock_; }

  // Delayed calls.
  void invoke(Component& owner, std::string name, double seconds, double period, std::function<void()> fn);
  void cancel_invokes(const Component& owner, std::string_view name = {});
  bool is_invoking(const Component& owner, std::string_view name = {}) const;
  const std::vector<DelayedCall>& delayed_calls() const { return calls_; }

  // Sequences: runs it at once up to its first suspension.
  void start(Component& owner, Sequence sequence);
  void stop(const Component& owner);
  size_t running_sequences() const;

  // Tweens.
  TweenHandle add_tween(Tween t);
  Tween* find_tween(uint64_t id);
  int kill_tweens(const GameObject& target);
  size_t running_tweens() const;

  // Frame phases.
  void run_delayed_calls();
  void run_sequences();
  void run_tweens();
  // Drops entries whose owner is gone.
  void collect();

 private:
  struct SeqEntry {
    Component* owner;
    std::weak_ptr<LifeToken> owner_token;
    const LifeToken* owner_live = nullptr;
    Sequence::Handle root_handle;
    std::unique_ptr<SequenceRoot> root;
  };
  template <class Entry>
  static bool owner_alive(const Entry& e) {
    return token_alive(e.owner_token, e.owner_live);
  }
  void resume(SeqEntry& e);
  void finish(SeqEntry& e);
  void apply_tween(Tween& t, float progress);
  void read_tween_start(Tween& t);

  Clock& clock_;
  std::vector<DelayedCall> calls_;
  std::vector<SeqEntry> seqs_;
  std::vector<Tween> tweens_;
  uint64_t next_tween_id_ = 1;
  bool in_seq_phase_ = false;
};

}  // namespace core
