#include "core/scene.h"

#include <algorithm>

#include "core/camera.h"
#include "core/engine.h"
#include "core/log.h"
#include "core/physics.h"
#include "core/physics_impl.h"
#include "core/renderable.h"

namespace core {

Scene::Scene(Engine& engine, int build_index, std::string name)
    : engine_(engine), build_index_(build_index), name_(std::move(name)), physics_(std::make_unique<PhysicsWorld>(*this)) {}

Scene::~Scene() {
  for (auto& o : objects_) o->token_->destroyed = true;
  components_.clear();
  pending_start_.clear();
  // Children before parents would not matter: objects hold no ownership of each other.
  objects_.clear();
  physics_.reset();
}

uint64_t Scene::next_creation_index() { return engine_.next_creation_index(); }

GameObject& Scene::create(std::string name, GameObject* parent) {
  auto obj = std::unique_ptr<GameObject>(new GameObject(*this, std::move(name), engine_.next_object_id()));
  GameObject& ref = *obj;
  objects_.push_back(std::move(obj));
  if (parent) ref.set_parent(parent, false);
  return ref;
}

GameObject& Scene::spawn(std::string_view template_name, Vec2 position, GameObject* parent) {
  return spawn(template_name, position, 0.0f, parent);
}

GameObject& Scene::spawn(std::string_view template_name, Vec2 position, float rotation_deg, GameObject* parent) {
  GameObject& o = create(std::string(template_name), parent);
  o.set_position(position);
  o.set_rotation(rotation_deg);
  if (const Template* t = engine_.find_template(template_name)) {
    (*t)(o);
  } else {
    log_error("no template named '" + std::string(template_name) + "'");
  }
  return o;
}

GameObject* Scene::find(std::string_view name) const {
  for (auto& o : objects_)
    if (!o->destroyed() && o->name() == name && o->active_in_hierarchy()) return o.get();
  return nullptr;
}

GameObject* Scene::find_any(std::string_view name) const {
  for (auto& o : objects_)
    if (!o->destroyed() && o->name() == name) return o.get();
  return nullptr;
}

std::vector<GameObject*> Scene::find_with_tag(std::string_view tag) const {
  std::vector<GameObject*> out;
  for (auto& o : objects_)
    if (!o->destroyed() && o->tag == tag && o->active_in_hierarchy()) out.push_back(o.get());
  return out;
}

size_t Scene::live_object_count() const {
  return size_t(std::count_if(objects_.begin(), objects_.end(), [](auto& o) { return !o->destroyed(); }));
}

void Scene::register_component(Component& c) {
  components_.push_back(&c);
  pending_start_.push_back(&c);
}

void Scene::object_destroyed(GameObject&) { any_destroyed_ = true; }

void Scene::destroy_later(GameObject& o, double seconds) {
  timed_destroys_.push_back({o.ref(), engine_.clock().due_in(seconds)});
}

void Scene::run_starts() {
  if (pending_start_.empty()) return;
  scratch_.swap(pending_start_);
  pending_start_.clear();
  std::vector<Component*> waiting;
  for (Component* c : scratch_) {
    if (c->object_->destroyed()) continue;
    if (!c->is_active_and_enabled()) {
      waiting.push_back(c);
      continue;
    }
    c->started_ = true;
    c->start();
  }
  // Components created during this phase start next frame, after the ones still waiting.
  waiting.insert(waiting.end(), pending_start_.begin(), pending_start_.end());
  pending_start_.swap(waiting);
  scratch_.clear();
}

void Scene::run_fixed_updates() {
  size_t n = components_.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = components_[i];
    if (c->started_ && c->is_active_and_enabled()) c->fixed_update();
  }
}

void Scene::run_updates() {
  scratch_.clear();
  for (Component* c : components_)
    if (c->started_ && c->is_active_and_enabled()) scratch_.push_back(c);
  for (Component* c : scratch_)
    if (c->is_active_and_enabled()) c->update();
  scratch_.clear();
}

void Scene::run_destruction() {
  if (!timed_destroys_.empty()) {
    auto due = std::move(timed_destroys_);
    timed_destroys_.clear();
    for (auto& td : due) {
      GameObject* o = td.object.get();
      if (!o) continue;
      if (engine_.clock().due(td.due_ns))
        o->destroy();
      else
        timed_destroys_.push_back(std::move(td));
    }
  }
  if (!any_destroyed_) return;
  // Partners of colliders about to go get their exits while both sides still exist.
  physics_->impl().flush_exits();
  any_destroyed_ = false;
  // Cleanup hooks first, while every doomed object still exists.
  for (auto& o : objects_)
    if (o->destroyed())
      for (auto& c : o->components_) c->on_destroy();
  auto doomed = [](Component* c) { return c->object_->destroyed(); };
  components_.erase(std::remove_if(components_.begin(), components_.end(), doomed), components_.end());
  pending_start_.erase(std::remove_if(pending_start_.begin(), pending_start_.end(), doomed), pending_start_.end());
  for (auto& o : objects_) {
    if (!o->destroyed()) continue;
    if (o->parent_ && !o->parent_->destroyed()) {
      auto& sib = o->parent_->children_;
      sib.erase(std::remove(sib.begin(), sib.end(), o.get()), sib.end());
    }
  }
  std::vector<std::unique_ptr<GameObject>> dead;
  auto keep = std::stable_partition(objects_.begin(), objects_.end(), [](auto& o) { return !o->destroyed(); });
  std::move(keep, objects_.end(), std::back_inserter(dead));
  objects_.erase(keep, objects_.end());
  dead.clear();  // components' destructors release their bodies here
}

void Scene::run_visibility() {
  Camera* cam = main_camera_;
  if (!cam || cam->game_object().destroyed()) return;
  visible_now_.clear();
  for (auto& o : objects_) {
    if (o->destroyed() || !o->active_in_hierarchy()) continue;
    bool seen = false, has = false;
    for (auto& c : o->components_) {
      auto* r = dynamic_cast<Renderable*>(c.get());
      if (!r || !r->enabled()) continue;
      has = true;
      if (cam->visible(r->world_bounds())) {
        seen = true;
        break;
      }
    }
    if (!has) continue;
    if (seen) {
      visible_now_.push_back(o->id());
    } else if (std::binary_search(visible_prev_.begin(), visible_prev_.end(), o->id())) {
      for (size_t i = 0; i < o->components_.size() && !o->destroyed(); ++i) o->components_[i]->on_became_invisible();
    }
  }
  std::sort(visible_now_.begin(), visible_now_.end());
  visible_prev_.swap(visible_now_);
}

void Scene::adopt(std::unique_ptr<GameObject> object) {
  GameObject* o = object.get();
  o->scene_ = this;
  for (auto& c : o->components_) components_.push_back(c.get());
  objects_.push_back(std::move(object));
}

std::unique_ptr<GameObject> Scene::release(GameObject& object) {
  auto it = std::find_if(objects_.begin(), objects_.end(), [&](auto& o) { return o.get() == &object; });
  if (it == objects_.end()) return nullptr;
  auto owned = std::move(*it);
  objects_.erase(it);
  auto mine = [&](Component* c) { return c->object_ == &object; };
  components_.erase(std::remove_if(components_.begin(), components_.end(), mine), components_.end());
  pending_start_.erase(std::remove_if(pending_start_.begin(), pending_start_.end(), mine), pending_start_.end());
  return owned;
}

}  // namespace core
