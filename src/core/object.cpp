/*
 * Carries out the state changes of scene objects and their components, and keeps the scene and the
 * scheduler informed of them. An object's activity is its own flag combined with its parent's
 * cached one; a change first refreshes the cached flags of the subtree, then runs the enable and
 * disable hooks on it. Transforms are stored relative to the parent, and world values are worked
 * out by walking up the chain. Attaching files a component with the scene before its awake() runs,
 * and destroying marks the subtree and leaves the removal to the scene.
 */
#include "core/object.h"

#include <algorithm>
#include <typeinfo>

#include "core/engine.h"
#include "core/renderable.h"
#include "core/scene.h"
#include "core/ui.h"

namespace core {

// ---- Component ----

Scene& Component::scene() const { return object_->scene(); }
Engine& Component::engine() const { return object_->scene().engine(); }

// On GCC and Clang a global class Foo is named "3Foo", so skipping the digits leaves "Foo"; a
// class in a namespace starts with N and stays mangled.
std::string_view Component::type_name() const {
  // Readable enough for logs; game classes override it with their own names.
  const char* n = typeid(*this).name();
  while (*n >= '0' && *n <= '9') ++n;
  return n;
}

void Component::set_enabled(bool on) {
  if (enabled_ == on) return;
  enabled_ = on;
  // An order_ of 0 means the scene does not list this component, so there is nothing to refresh.
  // The scene is told before the hooks run.
  if (object_ && order_) object_->scene_->refresh_activity(*this);
  if (!object_ || object_->destroyed() || !object_->active_in_hierarchy()) return;
  if (on) {
    on_enable();
  } else {
    on_disable();
    engine().scheduler().stop(*this);
  }
}

void Component::invoke(std::string name, double seconds, std::function<void()> fn) {
  engine().scheduler().invoke(*this, std::move(name), seconds, 0.0, std::move(fn));
}
void Component::invoke_repeating(std::string name, double first, double period, std::function<void()> fn) {
  engine().scheduler().invoke(*this, std::move(name), first, period > 0 ? period : 1e-6, std::move(fn));
}
void Component::cancel_invokes() { engine().scheduler().cancel_invokes(*this); }
void Component::cancel_invoke(std::string_view name) {
  if (!name.empty()) engine().scheduler().cancel_invokes(*this, name);
}
bool Component::is_invoking(std::string_view name) const { return engine().scheduler().is_invoking(*this, name); }
bool Component::is_invoking() const { return engine().scheduler().is_invoking(*this); }

void Component::start_sequence(Sequence sequence) { engine().scheduler().start(*this, std::move(sequence)); }
void Component::stop_sequences() { engine().scheduler().stop(*this); }

float Component::delta_time() const { return object_->scene().engine().clock().delta(); }
double Component::time() const { return object_->scene().engine().clock().now(); }
Ref<Component> Component::ref() { return Ref<Component>(this, object_->token()); }

// ---- GameObject ----

GameObject::GameObject(Scene& scene, std::string name, uint64_t id) : scene_(&scene), name_(std::move(name)), id_(id) {}

void GameObject::set_name(std::string n) { scene_->rename(*this, std::move(n)); }
// Refs share the token and can outlast the object, so its flag must be set even when destroy() was
// not called.
GameObject::~GameObject() { set_destroyed(); }

Engine& GameObject::engine() const { return scene_->engine(); }

void GameObject::refresh_hierarchy() {
  bool now = active_ && (!parent_ || parent_->in_hierarchy_);
  if (now == in_hierarchy_) return;  // nor does anything below change
  in_hierarchy_ = now;
  scene_->refresh_activity(*this);
  for (GameObject* ch : children_) ch->refresh_hierarchy();
}

// The old state is read before active_ changes. The cached flags below are then refreshed before
// the first hook runs, so a hook that looks at another object of the subtree sees its new state.
void GameObject::set_active(bool on) {
  if (active_ == on || destroyed()) return;
  bool was = active_in_hierarchy();
  active_ = on;
  refresh_hierarchy();
  propagate_active(was);
}

// Runs enable/disable hooks for this subtree after an activity change.
void GameObject::propagate_active(bool was_active) {
  bool now = active_in_hierarchy();
  if (was_active == now || destroyed()) return;
  // Walked by index because a hook may add a component and make the vector reallocate.
  for (size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i].get();
    if (!c->enabled_) continue;
    if (now) {
      c->on_enable();
    } else {
      c->on_disable();
      scene_->engine().scheduler().stop(*c);
    }
    if (destroyed()) return;
  }
  // A copy, since a hook may reparent children while they are walked. Children switched off
  // themselves stay inactive either way.
  auto kids = children_;
  for (GameObject* ch : kids)
    if (ch->active_) ch->propagate_active(was_active);
}

void GameObject::moved() { ++transform_version_; }

Vec2 GameObject::transform_point(Vec2 p) const {
  // Scale, then rotation, then translation: with scale 2, rotation 90 and position (5, 0), the
  // point (1, 0) becomes (2, 0), (0, 2) and last (5, 2).
  Vec2 v = local_position_ + rotate({p.x * local_scale_.x, p.y * local_scale_.y}, local_rotation_);
  return parent_ ? parent_->transform_point(v) : v;
}

Vec2 GameObject::inverse_transform_point(Vec2 w) const {
  Vec2 v = parent_ ? parent_->inverse_transform_point(w) : w;
  v = rotate(v - local_position_, -local_rotation_);
  return {local_scale_.x != 0 ? v.x / local_scale_.x : 0.0f, local_scale_.y != 0 ? v.y / local_scale_.y : 0.0f};
}

Vec2 GameObject::position() const { return parent_ ? parent_->transform_point(local_position_) : local_position_; }

void GameObject::set_position(Vec2 world) {
  local_position_ = parent_ ? parent_->inverse_transform_point(world) : world;
  moved();
}

float GameObject::rotation() const { return parent_ ? parent_->rotation() + local_rotation_ : local_rotation_; }

void GameObject::set_rotation(float world_deg) {
  local_rotation_ = parent_ ? world_deg - parent_->rotation() : world_deg;
  moved();
}

Vec2 GameObject::lossy_scale() const {
  if (!parent_) return local_scale_;
  Vec2 p = parent_->lossy_scale();
  return {p.x * local_scale_.x, p.y * local_scale_.y};
}

void GameObject::set_parent(GameObject* parent, bool keep_world_position) {
  if (parent == parent_ || parent == this) return;
  for (GameObject* p = parent; p; p = p->parent_)
    if (p == this) return;  // would make a cycle
  bool was = active_in_hierarchy();
  Vec2 wp = position();
  float wr = rotation();
  Vec2 ws = lossy_scale();
  if (parent_) {
    auto& sib = parent_->children_;
    sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
  }
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
  if (keep_world_position) {
    // Both setters work against the new parent_, so they must come after it is assigned. The scale
    // is divided by the parent's: world scale 2 under a parent of scale 4 is stored as 0.5.
    set_position(wp);
    set_rotation(wr);
    Vec2 ps = parent_ ? parent_->lossy_scale() : Vec2{1, 1};
    local_scale_ = {ps.x != 0 ? ws.x / ps.x : ws.x, ps.y != 0 ? ws.y / ps.y : ws.y};
  }
  moved();
  refresh_hierarchy();
  propagate_active(was);
}

GameObject* GameObject::find_child(std::string_view name) const {
  for (auto* ch : children_)
    if (ch->name_ == name && !ch->destroyed()) return ch;
  for (auto* ch : children_)
    if (auto* f = ch->find_child(name)) return f;
  return nullptr;
}

int GameObject::sibling_index() const {
  if (!parent_) return 0;
  auto& s = parent_->children_;
  return int(std::find(s.begin(), s.end(), this) - s.begin());
}

void GameObject::set_sibling_index(int index) {
  if (!parent_) return;
  auto& s = parent_->children_;
  s.erase(std::remove(s.begin(), s.end(), this), s.end());
  // The object is already out of the list, so among 4 siblings the index ends in 0 to 3, and
  // set_as_last_sibling(), passing 4, lands on 3.
  index = std::clamp(index, 0, int(s.size()));
  s.insert(s.begin() + index, this);
}

void GameObject::set_as_last_sibling() {
  if (parent_) set_sibling_index(int(parent_->children_.size()));
}

void GameObject::attach(std::unique_ptr<Component> c) {
  Component* raw = c.get();
  raw->object_ = this;
  raw->creation_index_ = scene_->next_creation_index();
  if (dynamic_cast<Renderable*>(raw)) raw->kinds_ |= kKindRenderable;
  if (dynamic_cast<UiCanvas*>(raw)) raw->kinds_ |= kKindCanvas;
  if (dynamic_cast<UiButton*>(raw)) raw->kinds_ |= kKindButton;
  if (dynamic_cast<UiRect*>(raw)) raw->kinds_ |= kKindRect;
  if (dynamic_cast<UiImage*>(raw)) raw->kinds_ |= kKindImage;
  if (dynamic_cast<UiText*>(raw)) raw->kinds_ |= kKindText;
  if (dynamic_cast<SpriteRenderer*>(raw)) raw->kinds_ |= kKindSprite;
  components_.push_back(std::move(c));
  // Must be read before kinds_ takes in the new bits, or the first such component would not be
  // noticed.
  const bool newly_watched = (raw->kinds_ & kKindInvisibleHook) && !(kinds_ & kKindInvisibleHook);
  kinds_ |= raw->kinds_;
  // k & (k - 1) drops the lowest set bit, so kinds 9 visits slots 0 and 3. A slot already filled
  // keeps its earlier component.
  for (uint8_t k = raw->kinds_; k; k &= uint8_t(k - 1)) {
    Component*& first = first_of_kind_[size_t(std::countr_zero(k))];
    if (!first) first = raw;
  }
  if (destroyed()) return;
  scene_->register_component(*raw);
  scene_->refresh_activity(*raw);
  if (newly_watched) scene_->watch_renderables(*this);
  raw->awoken_ = true;
  raw->awake();
  if (!destroyed() && raw->enabled_ && active_in_hierarchy()) raw->on_enable();
}

// Flags the whole subtree at once and tells the scene of each object; destroy() then reports only
// the top one through object_destroyed().
void GameObject::mark_destroyed() {
  if (destroyed_) return;
  set_destroyed();
  scene_->object_doomed(*this);
  for (auto* ch : children_) ch->mark_destroyed();
}

void GameObject::destroy() {
  if (destroyed()) return;
  mark_destroyed();
  scene_->object_destroyed(*this);
}

void GameObject::destroy(double after_seconds) {
  if (after_seconds <= 0) {
    destroy();
    return;
  }
  scene_->destroy_later(*this, after_seconds);
}

}  // namespace core
