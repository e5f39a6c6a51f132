/*
 * Delayed calls, coroutine sequences and tweens each sit in a vector that a per-frame pass walks.
 * The code they run may add entries, so a pass fixes its count beforehand, addresses entries by
 * index and leaves newcomers for the next frame. Before an entry is run, its owner or target is
 * checked: a lost one ends the entry, and a scene that is not running only holds it back. A
 * sequence keeps its state in a SequenceRoot that names the innermost suspended coroutine as its
 * leaf. Tween handles hold an id and look the tween up on each use, since the vector moves its
 * elements.
 */
#include "core/scheduler.h"

#include <algorithm>
#include <cmath>

#include "core/engine.h"
#include "core/object.h"
#include "core/renderable.h"
#include "core/scene.h"
#include "core/ui.h"

namespace core {

// ---- sequence awaiters ----

void Sequence::promise_type::FinalAwaiter::await_suspend(coroutine_handle<promise_type> h) noexcept {
  auto& p = h.promise();
  if (!p.root) return;
  // A finished child names its parent as the next leaf, and hand_over makes the loop in resume()
  // carry on with it in the same step, with no frame lost between them.
  if (p.continuation) {
    p.root->leaf = p.continuation;
    p.root->hand_over = true;
    return;
  }
  // The outermost coroutine is only marked here; finish() destroys its frame once resume() has
  // returned.
  p.root->finished = true;
}

void WaitAwaiter::await_suspend(coroutine_handle<Sequence::promise_type> h) noexcept {
  SequenceRoot* r = h.promise().root;
  r->leaf = h;
  r->due_ns = r->scheduler->clock().due_in(seconds);
  // Noting the frame makes even a wait of 0 seconds last until a later frame.
  r->after_frame = r->scheduler->clock().frame();
}

void NextFrameAwaiter::await_suspend(coroutine_handle<Sequence::promise_type> h) noexcept {
  SequenceRoot* r = h.promise().root;
  r->leaf = h;
  // With no time to wait for, the frame number alone decides.
  r->due_ns = 0;
  r->after_frame = r->scheduler->clock().frame();
}

// ---- scheduler ----

Scheduler::~Scheduler() {
  for (auto& e : seqs_)
    if (e.root_handle) e.root_handle.destroy();
}

void Scheduler::invoke(Component& owner, std::string name, double seconds, double period, std::function<void()> fn) {
  DelayedCall c;
  c.owner = &owner;
  c.owner_token = owner.game_object().token();
  c.owner_live = owner.game_object().token().get();
  c.name = std::move(name);
  c.due_ns = clock_.due_in(seconds);
  // A period of 0 marks a single call, so a positive one is held to at least 1000 ns: 0.1 ns
  // becomes 1000 instead of rounding down to a single call.
  c.period_ns = period > 0 ? std::max<int64_t>(seconds_to_ns(period), 1000) : 0;
  c.fn = std::move(fn);
  calls_.push_back(std::move(c));
}

void Scheduler::cancel_invokes(const Component& owner, std::string_view name) {
  // Calls are only marked, because this may be reached from a call that run_delayed_calls() is
  // making. An empty name matches every call of the owner.
  for (auto& c : calls_)
    if (c.owner == &owner && (name.empty() || c.name == name)) c.cancelled = true;
}

// A single call counts as cancelled before its function runs, so asked from inside that function
// it no longer shows.
bool Scheduler::is_invoking(const Component& owner, std::string_view name) const {
  for (auto& c : calls_)
    if (!c.cancelled && c.owner == &owner && (name.empty() || c.name == name) && owner_alive(c)) return true;
  return false;
}

void Scheduler::run_delayed_calls() {
  size_t n = calls_.size();  // calls made from a call wait for the next frame
  for (size_t i = 0; i < n; ++i) {
    DelayedCall& c = calls_[i];
    if (c.cancelled || !clock_.due(c.due_ns)) continue;
    // This must come before the owner pointer is followed below.
    if (!owner_alive(c)) {
      c.cancelled = true;
      continue;
    }
    // The call stays queued while the scene is not running, and if overdue it runs in the first
    // pass after the scene resumes.
    if (!c.owner->game_object().scene().running()) continue;
    std::function<void()> fn;
    if (c.period_ns > 0) {
      // The next time counts from the last due time, not from now, so the rhythm does not drift.
      // After a long gap it catches up one call per pass: due at 1000 with period 100 and the
      // clock at 1350, it is next due at 1100.
      c.due_ns += c.period_ns;
      fn = c.fn;  // the vector may grow while it runs
    } else {
      c.cancelled = true;
      fn = std::move(c.fn);
    }
    // The reference c may dangle once this has run, so nothing below uses it.
    fn();
  }
  std::erase_if(calls_, [](const DelayedCall& c) { return c.cancelled; });
}

void Scheduler::start(Component& owner, Sequence sequence) {
  if (!sequence.valid() || owner.game_object().destroyed()) return;
  SeqEntry e;
  e.owner = &owner;
  e.owner_token = owner.game_object().token();
  e.owner_live = owner.game_object().token().get();
  // The root has its own allocation because the promise points to it, and seqs_ moves its entries
  // as it grows.
  e.root = std::make_unique<SequenceRoot>();
  e.root->scheduler = this;
  e.root_handle = sequence.release();
  e.root_handle.promise().root = e.root.get();
  e.root->leaf = e.root_handle;
  seqs_.push_back(std::move(e));
  // The first step runs at once. seqs_ may grow inside, so address by index.
  size_t idx = seqs_.size() - 1;
  resume(seqs_[idx]);
}

void Scheduler::resume(SeqEntry& e) {
  // The root is fetched before anything runs: the coroutine may start another sequence, and e
  // would dangle if seqs_ grew.
  SequenceRoot* root = e.root.get();
  // While this is set, stop() and collect() leave the frame alone, so a coroutine is not destroyed
  // while it executes.
  root->running = true;
  // A child starting or ending suspends its side and names the one to run on: the same step.
  do {
    root->hand_over = false;
    coroutine_handle<> leaf = root->leaf;
    leaf.resume();
  } while (root->hand_over);
  root->running = false;
}

void Scheduler::finish(SeqEntry& e) {
  if (e.root_handle) e.root_handle.destroy();
  // The empty handle marks the entry for removal by collect() and makes a second finish()
  // harmless.
  e.root_handle = {};
}

void Scheduler::stop(const Component& owner) {
  for (auto& e : seqs_) {
    if (e.owner != &owner || !e.root_handle || e.root->stopped) continue;
    // During run_sequences() the mark is all that happens; the collect() at its end destroys the
    // frame.
    e.root->stopped = true;
    // A sequence stopping itself runs on to its next suspension; it is destroyed after.
    if (!e.root->running && !in_seq_phase_) finish(e);
  }
  if (!in_seq_phase_) collect();
}

size_t Scheduler::running_sequences() const {
  return size_t(std::count_if(seqs_.begin(), seqs_.end(), [](const SeqEntry& e) {
    return e.root_handle && !e.root->stopped && !e.root->finished;
  }));
}

void Scheduler::run_sequences() {
  in_seq_phase_ = true;
  size_t n = seqs_.size();
  uint64_t frame = clock_.frame();
  for (size_t i = 0; i < n; ++i) {
    SequenceRoot* r = seqs_[i].root.get();
    if (!seqs_[i].root_handle || r->stopped || r->finished) continue;
    if (!owner_alive(seqs_[i])) {
      r->stopped = true;
      continue;
    }
    if (!seqs_[i].owner->game_object().scene().running()) continue;
    // Both tests must pass: a wait begun in frame 10 resumes in frame 11 at the earliest, however
    // short it is.
    if (frame <= r->after_frame || !clock_.due(r->due_ns)) continue;
    resume(seqs_[i]);
  }
  // The flag must be down first, as collect() returns at once while it is set.
  in_seq_phase_ = false;
  collect();
}

TweenHandle Scheduler::add_tween(Tween t) {
  t.id = next_tween_id_++;
  t.start_due_ns = clock_.now_ns();
  uint64_t id = t.id;
  tweens_.push_back(std::move(t));
  Tween& nt = tweens_.back();
  // The start is due now, so the starting value is read at creation and not at the first update;
  // set_delay() undoes this.
  read_tween_start(nt);
  return TweenHandle(this, id);
}

// The pointer holds only until tweens_ next grows or drops entries, so callers use it at once and
// do not keep it.
Tween* Scheduler::find_tween(uint64_t id) {
  for (auto& t : tweens_)
    if (t.id == id && !t.killed) return &t;
  return nullptr;
}

int Scheduler::kill_tweens(const GameObject& target) {
  int n = 0;
  for (auto& t : tweens_)
    if (!t.killed && t.target.raw_unchecked() == &target) {
      // A killed tween stops where it is, and its on_complete is not called.
      t.killed = true;
      ++n;
    }
  return n;
}

size_t Scheduler::running_tweens() const {
  return size_t(std::count_if(tweens_.begin(), tweens_.end(), [](const Tween& t) { return !t.killed; }));
}

namespace {
// Kinds with a single value carry it in x, which is where apply_tween() looks for it. A missing
// component gives a default, 1 for a fill and 0 for an anchor position.
Vec2 read_value(const GameObject& o, TweenKind k) {
  switch (k) {
    case TweenKind::Move: return o.position();
    case TweenKind::MoveY: return {o.position().y, 0};
    case TweenKind::Rotate: return {o.local_rotation(), 0};
    case TweenKind::Scale:
    case TweenKind::PunchScale: return o.local_scale();
    case TweenKind::ScaleX: return {o.local_scale().x, 0};
    case TweenKind::Fade: return {ui_alpha(o), 0};
    case TweenKind::Fill: {
      if (auto* img = o.get_component<UiImage>()) return {img->fill_amount, 0};
      if (auto* sr = o.get_component<SpriteRenderer>()) return {sr->fill_x, 0};
      return {1, 0};
    }
    case TweenKind::AnchorPos: {
      auto* r = o.get_component<UiRect>();
      return r ? r->anchored_position : Vec2{};
    }
    case TweenKind::AnchorPosX: {
      auto* r = o.get_component<UiRect>();
      return {r ? r->anchored_position.x : 0, 0};
    }
    case TweenKind::AnchorPosY: {
      auto* r = o.get_component<UiRect>();
      return {r ? r->anchored_position.y : 0, 0};
    }
  }
  return {};
}
float snap(float v, bool on) { return on ? std::round(v) : v; }
}  // namespace

void Scheduler::read_tween_start(Tween& t) {
  if (t.started || !clock_.due(t.start_due_ns)) return;
  GameObject* o = t.target.get();
  if (!o) return;
  t.started = true;
  // Time counts from the planned start, not from the frame that noticed it, so a delay ending
  // between two frames does not lengthen the tween.
  t.start_ns = t.start_due_ns;
  t.from = read_value(*o, t.kind);
  if (t.kind == TweenKind::Rotate) {
    // The short way round, as the usual tween libraries do.
    float d = std::fmod(t.to.x - t.from.x, 360.0f);
    // From 350 to 10, d is first -340 and then 20, so the tween runs up to 370. Its last step
    // writes the caller's own 10 through rotate_target_exact.
    if (d > 180) d -= 360;
    if (d < -180) d += 360;
    t.to.x = t.from.x + d;
    t.rotate_target_exact = t.to_exact;
  }
}

void Scheduler::apply_tween(Tween& t, float p) {
  GameObject* o = t.target.get();
  if (!o) return;
  bool last = p >= 1.0f;
  // The last step skips the ease curve, so the tween lands on its target without rounding left
  // over.
  float e = last ? 1.0f : apply_ease(t.ease, p);
  Vec2 v = Vec2::lerp(t.from, t.to, e);
  bool sn = t.snapping;
  switch (t.kind) {
    case TweenKind::Move: o->set_position({snap(v.x, sn), snap(v.y, sn)}); break;
    // The other axis is read afresh at each step, so something else may move x while this tween
    // runs.
    case TweenKind::MoveY: o->set_position({o->position().x, snap(v.x, sn)}); break;
    case TweenKind::Rotate: o->set_local_rotation(last ? t.rotate_target_exact : snap(v.x, sn)); break;
    case TweenKind::Scale: o->set_local_scale(Vec2{snap(v.x, sn), snap(v.y, sn)}); break;
    case TweenKind::ScaleX: o->set_local_scale(Vec2{snap(v.x, sn), o->local_scale().y}); break;
    case TweenKind::PunchScale: {
      // Shakes about the start and comes back to it exactly.
      Vec2 s = t.from;
      if (!last) {
        // Here t.to is the strength of the punch and vibrato the number of half waves, which fade
        // as p grows. With vibrato 10 at p 0.05 the sine is 1, so a punch of 0.2 on a scale of 1
        // gives 1 + 0.2 * 0.95 = 1.19.
        float osc = std::sin(p * float(std::max(1, t.vibrato)) * kPi);
        if (osc < 0) osc *= std::clamp(t.elasticity, 0.0f, 1.0f);  // elasticity 0 never goes below the start
        s = t.from + t.to * (osc * (1.0f - p));
      }
      o->set_local_scale(Vec2{snap(s.x, sn), snap(s.y, sn)});
      break;
    }
    case TweenKind::Fade: set_ui_alpha(*o, v.x); break;
    case TweenKind::Fill:
      if (auto* img = o->get_component<UiImage>()) img->fill_amount = clamp01(v.x);
      else if (auto* sr = o->get_component<SpriteRenderer>()) sr->fill_x = clamp01(v.x);
      break;
    case TweenKind::AnchorPos:
      if (auto* r = o->get_component<UiRect>()) r->anchored_position = {snap(v.x, sn), snap(v.y, sn)};
      break;
    case TweenKind::AnchorPosX:
      if (auto* r = o->get_component<UiRect>()) r->anchored_position.x = snap(v.x, sn);
      break;
    case TweenKind::AnchorPosY:
      if (auto* r = o->get_component<UiRect>()) r->anchored_position.y = snap(v.x, sn);
      break;
  }
}

void Scheduler::run_tweens() {
  size_t n = tweens_.size();
  for (size_t i = 0; i < n; ++i) {
    Tween& t = tweens_[i];
    if (t.killed) continue;
    GameObject* o = t.target.get();
    if (!o) {
      t.killed = true;  // a destroyed target ends silently
      continue;
    }
    if (!o->scene().running()) continue;
    if (!t.started) {
      read_tween_start(t);
      if (!t.started) continue;
    }
    int64_t end = t.start_ns + t.duration_ns;
    bool done = clock_.due(end);
    // Times are subtracted as integers before the conversion, which keeps small steps exact
    // however large the clock is. A duration of 0 goes straight to 1 and avoids dividing by it.
    float p = done || t.duration_ns <= 0 ? 1.0f : float(double(clock_.now_ns() - t.start_ns) / double(t.duration_ns));
    apply_tween(tweens_[i], std::clamp(p, 0.0f, 1.0f));
    if (done || t.duration_ns <= 0) {
      // It is marked before the callback, so the handle already reads as inactive there. The
      // function is moved out because it may add tweens and so move this entry while it runs.
      tweens_[i].killed = true;
      auto fn = std::move(tweens_[i].on_complete);
      if (fn) fn();
    }
  }
  std::erase_if(tweens_, [](const Tween& t) { return t.killed; });
}

void Scheduler::collect() {
  if (in_seq_phase_) return;
  for (auto& e : seqs_) {
    if (!e.root_handle) continue;
    bool dead = e.root->finished || e.root->stopped || !owner_alive(e);
    if (dead && !e.root->running) finish(e);
  }
  std::erase_if(seqs_, [](const SeqEntry& e) { return !e.root_handle; });
  std::erase_if(calls_, [](const DelayedCall& c) { return c.cancelled || !owner_alive(c); });
  std::erase_if(tweens_, [](const Tween& t) { return t.killed || !t.target; });
}

// ---- tweens ----

float apply_ease(Ease e, float t) {
  t = clamp01(t);
  switch (e) {
    case Ease::Linear: return t;
    case Ease::OutQuad: return 1 - (1 - t) * (1 - t);
    case Ease::InQuad: return t * t;
    // The halves meet in the middle: at 0.5 both give 0.5.
    case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
    case Ease::OutCubic: return 1 - (1 - t) * (1 - t) * (1 - t);
    case Ease::InOutSine: return 0.5f - 0.5f * std::cos(t * kPi);
    case Ease::OutBack: {
      const float c1 = 1.70158f, c3 = c1 + 1;
      // This overshoots before it settles, reaching about 1.09 at t 0.5, so a tween using it
      // passes its target for a while.
      return 1 + c3 * std::pow(t - 1, 3.0f) + c1 * std::pow(t - 1, 2.0f);
    }
    case Ease::OutElastic: {
      // The ends are returned as they are, since the formula gives about 1.0005 at 1.
      if (t <= 0 || t >= 1) return t;
      return std::pow(2.0f, -10 * t) * std::sin((t * 10 - 0.75f) * (2 * kPi / 3)) + 1;
    }
  }
  return t;
}

// A finished or killed tween gives null, and the setters below then do nothing.
Tween* TweenHandle::get() const { return s_ ? s_->find_tween(id_) : nullptr; }

TweenHandle& TweenHandle::set_delay(double seconds) {
  if (Tween* t = get(); t && seconds > 0) {
    // The start is read again when the delay ends.
    t->started = false;
    // The delay counts from this call; zero or less leaves the tween as it is.
    t->start_due_ns = s_->clock().now_ns() + seconds_to_ns(seconds);
    // Reading the start turned the angle into the short way from the old start. The caller's angle
    // is put back so that it is worked out again from the new one.
    if (t->kind == TweenKind::Rotate) t->to.x = t->to_exact;
  }
  return *this;
}
TweenHandle& TweenHandle::set_snapping(bool on) {
  if (Tween* t = get()) t->snapping = on;
  return *this;
}
TweenHandle& TweenHandle::set_ease(Ease e) {
  if (Tween* t = get()) t->ease = e;
  return *this;
}
TweenHandle& TweenHandle::on_complete(std::function<void()> fn) {
  if (Tween* t = get()) t->on_complete = std::move(fn);
  return *this;
}
void TweenHandle::kill() {
  if (Tween* t = get()) t->killed = true;
}
bool TweenHandle::active() const { return get() != nullptr; }

namespace tween {
namespace {
TweenHandle make(GameObject& o, TweenKind k, Vec2 to, double seconds) {
  Tween t;
  t.target = o.ref();
  t.kind = k;
  t.to = to;
  // read_tween_start() rewrites to.x for rotations, so the requested angle is kept apart.
  t.to_exact = to.x;
  t.duration_ns = seconds_to_ns(seconds);
  return o.engine().scheduler().add_tween(std::move(t));
}
}  // namespace
TweenHandle move(GameObject& o, Vec2 to, double s) { return make(o, TweenKind::Move, to, s); }
TweenHandle move_y(GameObject& o, float to, double s) { return make(o, TweenKind::MoveY, {to, 0}, s); }
TweenHandle rotate(GameObject& o, float to, double s) { return make(o, TweenKind::Rotate, {to, 0}, s); }
TweenHandle scale(GameObject& o, Vec2 to, double s) { return make(o, TweenKind::Scale, to, s); }
TweenHandle scale_x(GameObject& o, float to, double s) { return make(o, TweenKind::ScaleX, {to, 0}, s); }
TweenHandle punch_scale(GameObject& o, Vec2 punch, double s, int vibrato, float elasticity) {
  TweenHandle h = make(o, TweenKind::PunchScale, punch, s);
  // Setting these after creation is in time, because add_tween() only reads the starting scale and
  // the first shake is applied by run_tweens().
  if (Tween* t = o.engine().scheduler().find_tween(h.id())) {
    t->vibrato = vibrato;
    t->elasticity = elasticity;
  }
  return h;
}
TweenHandle fade(GameObject& o, float a, double s) { return make(o, TweenKind::Fade, {a, 0}, s); }
TweenHandle fill(GameObject& o, float f, double s) { return make(o, TweenKind::Fill, {f, 0}, s); }
TweenHandle anchor_pos(GameObject& o, Vec2 to, double s) { return make(o, TweenKind::AnchorPos, to, s); }
TweenHandle anchor_pos_x(GameObject& o, float to, double s) { return make(o, TweenKind::AnchorPosX, {to, 0}, s); }
TweenHandle anchor_pos_y(GameObject& o, float to, double s) { return make(o, TweenKind::AnchorPosY, {to, 0}, s); }
int kill(GameObject& o) { return o.engine().scheduler().kill_tweens(o); }
}  // namespace tween

}  // namespace core
