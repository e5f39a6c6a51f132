/*
 * Objects live in one vector in creation order, and their live components are filed in ordered
 * sets that the frame passes walk. A component's live_ is 0 when it is in no set, 1 when filed and
 * 2 when it is due to leave; refresh_activity() changes it, and compact() later takes the leavers
 * out, so disabling one inside a hook does not pull it from under a walk. The sets sort by order_,
 * which therefore must not change while an entry is filed. Destroying works the same way: an
 * object is first marked, and run_destruction() calls the hooks and frees it.
 */
#include "core/scene.h"

#include <algorithm>

#include "core/camera.h"
#include "core/engine.h"
#include "core/log.h"
#include "core/physics.h"
#include "core/physics_impl.h"
#include "core/renderable.h"
#include "core/ui.h"

namespace core {

Scene::Scene(Engine& engine, int build_index, std::string name)
    : engine_(engine), build_index_(build_index), name_(std::move(name)), physics_(std::make_unique<PhysicsWorld>(*this)) {}

Scene::~Scene() {
  // Every object is marked before the first one is freed, and the sets of raw pointers are emptied
  // before objects_, so none of them is left pointing at freed memory.
  for (auto& o : objects_) o->set_destroyed();
  updating_.clear();
  fixed_updating_.clear();
  pending_start_.clear();
  renderables_.clear();
  buttons_.clear();
  watched_.clear();
  leaving_.clear();
  active_objects_.clear();
  by_name_.clear();
  doomed_.clear();
  canvases_.clear();
  // Children before parents would not matter: objects hold no ownership of each other.
  objects_.clear();
  // This comes after the objects, since component destructors still release their bodies.
  physics_.reset();
}

uint64_t Scene::next_creation_index() { return engine_.next_creation_index(); }

GameObject& Scene::create(std::string name, GameObject* parent) {
  auto obj = std::unique_ptr<GameObject>(new GameObject(*this, std::move(name), engine_.next_object_id()));
  GameObject& ref = *obj;
  // The number must be set before file_active(), whose sets sort by it. Adding at the end with a
  // rising number also keeps objects_ sorted, which the binary search in run_destruction() needs.
  ref.order_ = ++object_order_;
  objects_.push_back(std::move(obj));
  file_active(ref);
  by_tag_fresh_ = false;
  if (parent) ref.set_parent(parent, false);
  return ref;
}

GameObject& Scene::spawn(std::string_view template_name, Vec2 position, GameObject* parent) {
  return spawn(template_name, position, 0.0f, parent);
}

GameObject& Scene::spawn(std::string_view template_name, Vec2 position, float rotation_deg, GameObject* parent) {
  GameObject& o = create(std::string(template_name), parent);
  // The object is placed before the template runs, so the template's code already sees its
  // position and rotation. An unknown name is logged and the caller still gets the bare object.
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
  auto it = by_name_.find(name);
  if (it == by_name_.end()) return nullptr;
  // A doomed object stays filed under its name until run_destruction(), so the first one still
  // standing is the answer.
  for (GameObject* o : it->second)
    if (!o->destroyed()) return o;
  return nullptr;
}

// Filing twice does nothing, so a name list holds no duplicates. An object that wakes up late
// returns to its own place: with orders 2 and 7 listed, 5 goes between them.
void Scene::file_active(GameObject& o) {
  if (!active_objects_.insert(&o).second) return;
  auto& list = by_name_[o.name_];
  list.insert(std::upper_bound(list.begin(), list.end(), &o, InOrder{}), &o);
}

void Scene::unfile_active(GameObject& o) {
  if (!active_objects_.erase(&o)) return;
  auto it = by_name_.find(o.name_);
  if (it != by_name_.end()) std::erase(it->second, &o);
}

void Scene::rename(GameObject& o, std::string name) {
  const bool filed = active_objects_.count(&o) != 0;
  // Unfiling looks the list up by name_, so it has to happen while the old name still stands;
  // otherwise the old list would keep the pointer.
  if (filed) unfile_active(o);
  o.name_ = std::move(name);
  if (filed) file_active(o);
}

GameObject* Scene::find_any(std::string_view name) const {
  for (auto& o : objects_)
    if (!o->destroyed() && o->name() == name) return o.get();
  return nullptr;
}

std::vector<GameObject*> Scene::find_with_tag(std::string_view tag) const {
  if (!by_tag_fresh_) {
    // One walk files every active object under its tag; lookups until the active set changes
    // (or the next frame) read the file.
    for (auto& [t, list] : by_tag_) list.clear();
    // The walk is in object order, so each tag's list comes out in object order too.
    for (GameObject* o : active_objects_)
      by_tag_[o->tag].push_back(o);
    by_tag_fresh_ = true;
  }
  std::vector<GameObject*> out;
  auto it = by_tag_.find(tag);
  if (it == by_tag_.end()) return out;
  for (GameObject* o : it->second)
    if (!o->destroyed()) out.push_back(o);
  return out;
}

size_t Scene::live_object_count() const {
  return size_t(std::count_if(objects_.begin(), objects_.end(), [](auto& o) { return !o->destroyed(); }));
}

std::vector<GameObject*> Scene::active_canvases() const {
  std::vector<GameObject*> out;
  active_canvases(out);
  return out;
}

void Scene::active_canvases(std::vector<GameObject*>& out) const {
  if (!active_canvases_fresh_) {
    active_canvases_.clear();
    for (GameObject* o : canvases_)  // kept in object order as they are filed
      if (!o->destroyed() && o->in_hierarchy_) active_canvases_.push_back(o);
    active_canvases_fresh_ = true;
  }
  out = active_canvases_;
}

void Scene::register_component(Component& c) {
  // A non-zero order_ marks the component as registered; refresh_activity() ignores it until then.
  c.order_ = ++component_order_;
  if (c.kinds_ & kKindCanvas) {
    // An object is listed once, however many canvas components it holds.
    auto at = std::lower_bound(canvases_.begin(), canvases_.end(), c.object_, InOrder{});
    if (at == canvases_.end() || *at != c.object_) canvases_.insert(at, c.object_);
    active_canvases_fresh_ = false;
  }
}

void Scene::refresh_activity(Component& c) {
  if (!c.order_) return;
  if (c.enabled_ && c.object_->in_hierarchy_ && !c.object_->destroyed()) {
    // A component at 2 is still in its sets, so going back to 1 is enough. One disabled and
    // enabled again before the next compact() never leaves, as compact() skips entries that are
    // not at 2.
    if (c.live_ == 0) {
      if (!(c.quiet_ & Component::kQuietUpdate)) updating_.insert(&c);
      if (!(c.quiet_ & Component::kQuietFixedUpdate)) fixed_updating_.insert(&c);
      if (c.kinds_ & kKindRenderable) renderables_.insert(&c);
      if (c.kinds_ & kKindButton) buttons_.insert(&c);
      if ((c.kinds_ & kKindRenderable) && (c.object_->kinds_ & kKindInvisibleHook)) watched_.insert(&c);
    }
    c.live_ = 1;
    // This stands outside the test above because run_starts() drops an entry that was disabled
    // before its turn; coming back from 2, it must be filed again. The set ignores a repeat.
    if (!c.started_) pending_start_.insert(&c);
  } else if (c.live_ == 1) {
    c.live_ = 2;
    leaving_.push_back(&c);
  }
}

void Scene::refresh_activity(GameObject& o) {
  if (o.kinds_ & kKindCanvas) active_canvases_fresh_ = false;
  if (o.in_hierarchy_ && !o.destroyed())
    file_active(o);
  else
    unfile_active(o);
  by_tag_fresh_ = false;
  for (auto& c : o.components_) refresh_activity(*c);
}

// refresh_activity() looks for the hook only when a component goes live, so renderables that were
// live before the hook arrived are added here.
void Scene::watch_renderables(GameObject& o) {
  for (auto& c : o.components_)
    if ((c->kinds_ & kKindRenderable) && c->live_ != 0) watched_.insert(c.get());
}

void Scene::object_doomed(GameObject& o) {
  if (o.kinds_ & kKindCanvas) active_canvases_fresh_ = false;
  doomed_.insert(&o);
  // With the object marked destroyed, this sends its live components to leaving_.
  for (auto& c : o.components_) refresh_activity(*c);
}

void Scene::compact() {
  for (Component* c : leaving_) {
    if (c->live_ != 2) continue;
    updating_.erase(c);
    fixed_updating_.erase(c);
    renderables_.erase(c);
    buttons_.erase(c);
    watched_.erase(c);
    pending_start_.erase(c);
    c->live_ = 0;
  }
  leaving_.clear();
}

void Scene::object_destroyed(GameObject&) { any_destroyed_ = true; }

void Scene::destroy_later(GameObject& o, double seconds) {
  timed_destroys_.push_back({o.ref(), engine_.clock().due_in(seconds)});
}

void Scene::run_starts() {
  compact();
  if (pending_start_.empty()) return;
  // Components created during this phase start next frame; those woken by a start() further on
  // in creation order start in this one, as they would walking the list.
  const uint64_t mark = component_order_;
  for (auto it = pending_start_.begin(); it != pending_start_.end();) {
    Component* c = *it;
    // The set is sorted, so everything from here on is newer than the mark as well.
    if (c->order_ > mark) break;
    if (c->live_ == 1 && !c->started_ && c->is_active_and_enabled()) {
      c->started_ = true;
      c->start();
    }
    // The entry goes whether or not start() ran; a component found inactive is filed again when it
    // wakes. Inserts made by start() leave a set's iterator valid.
    it = pending_start_.erase(it);
  }
}

void Scene::run_fixed_updates() {
  compact();
  const uint64_t mark = component_order_;
  for (auto it = fixed_updating_.begin(); it != fixed_updating_.end();) {
    Component* c = *it;
    if (c->order_ > mark) break;
    if (c->started_ && !(c->quiet_ & Component::kQuietFixedUpdate) && c->is_active_and_enabled()) c->fixed_update();
    // An empty hook has marked itself: it leaves the walk for good.
    it = c->quiet_ & Component::kQuietFixedUpdate ? fixed_updating_.erase(it) : std::next(it);
  }
}

void Scene::run_updates() {
  compact();
  scratch_.clear();
  // The copy fixes who runs in this pass: a component woken by another's update() waits for the
  // next one.
  for (Component* c : updating_)
    if (c->live_ == 1 && c->started_ && !(c->quiet_ & Component::kQuietUpdate)) scratch_.push_back(c);
  for (Component* c : scratch_) {
    // An earlier update() may have disabled it or destroyed its object, so this is asked again
    // just before the call.
    if (c->is_active_and_enabled()) c->update();
    if (c->quiet_ & Component::kQuietUpdate) updating_.erase(c);
  }
  scratch_.clear();
}

void Scene::run_destruction() {
  if (!timed_destroys_.empty()) {
    // The list is moved out so that a destroy() which schedules another cannot disturb the loop.
    // Entries not yet due are put back, and those whose object is already gone are dropped.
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
  any_destroyed_ = false;
  // Partners of colliders about to go get their exits while both sides still exist.
  physics_->impl().flush_exits();
  if (doomed_.empty()) return;
  // Cleanup hooks first, while every doomed object still exists; in object order, those doomed
  // by a hook further on included.
  for (GameObject* o : doomed_)
    for (auto& c : o->components_) c->on_destroy();
  // The components must be out of the sets while they still exist, because erasing compares their
  // order_.
  compact();
  auto doomed = std::move(doomed_);
  doomed_.clear();
  by_tag_fresh_ = false;
  for (GameObject* o : doomed) {
    unfile_active(*o);
    // Only a surviving parent needs its child list mended; a doomed one takes its list with it.
    if (o->parent_ && !o->parent_->destroyed()) {
      auto& sib = o->parent_->children_;
      sib.erase(std::remove(sib.begin(), sib.end(), o), sib.end());
    }
  }
  if (!canvases_.empty()) std::erase_if(canvases_, [](GameObject* o) { return o->destroyed(); });
  active_canvases_fresh_ = false;
  // Objects are kept in order: the first doomed one is found by its place.
  auto first = std::lower_bound(objects_.begin(), objects_.end(), *doomed.begin(),
                                [](const std::unique_ptr<GameObject>& a, const GameObject* b) { return before(a.get(), b); });
  std::vector<std::unique_ptr<GameObject>> dead;
  // The partition is stable so that objects_ stays sorted. With orders 1 to 5 and 3 and 5 doomed,
  // the search lands on 3, and 1, 2, 4 remain.
  auto keep = std::stable_partition(first, objects_.end(), [](auto& o) { return !o->destroyed(); });
  // The dead are moved aside first, so objects_ is already whole when destructors run.
  std::move(keep, objects_.end(), std::back_inserter(dead));
  objects_.erase(keep, objects_.end());
  dead.clear();  // components' destructors release their bodies here
}

void Scene::run_visibility() {
  Camera* cam = main_camera_;
  if (!cam || cam->game_object().destroyed()) return;
  compact();
  std::vector<GameObject*>& seen_objects = scratch_objects_;
  seen_objects.clear();
  // Nothing on an object without an invisibility hook of its own would hear of it.
  for (Component* c : watched_)
    if (c->live_ == 1) seen_objects.push_back(c->object_);
  std::sort(seen_objects.begin(), seen_objects.end(), InOrder{});
  seen_objects.erase(std::unique(seen_objects.begin(), seen_objects.end()), seen_objects.end());
  visible_now_.clear();
  const Rect view = cam->view_rect();
  for (GameObject* o : seen_objects) {
    if (o->destroyed() || !o->active_in_hierarchy()) continue;
    bool seen = false, has = false;
    for (auto& c : o->components_) {
      if (!(c->kinds_ & kKindRenderable) || !c->enabled()) continue;
      has = true;
      if (view.overlaps(static_cast<const Renderable*>(c.get())->world_bounds())) {
        seen = true;
        break;
      }
    }
    // An object without an enabled renderable is neither recorded as seen nor told that it
    // vanished.
    if (!has) continue;
    if (seen) {
      visible_now_.push_back(o->id());
    } else if (std::binary_search(visible_prev_.begin(), visible_prev_.end(), o->id())) {
      // The loop goes by index and checks again each time because the hook may add components or
      // destroy the object.
      for (size_t i = 0; i < o->components_.size() && !o->destroyed(); ++i) o->components_[i]->on_became_invisible();
    }
  }
  // Sorted for the binary search of the next test. Ids are kept instead of pointers, so an object
  // freed in between leaves only a number that matches nothing.
  std::sort(visible_now_.begin(), visible_now_.end());
  visible_prev_.swap(visible_now_);
}

void Scene::adopt(std::unique_ptr<GameObject> object) {
  GameObject* o = object.get();
  o->scene_ = this;
  // Numbers from the former scene mean nothing among this one's, so object and components are
  // numbered anew before they are filed. started_ is left alone, so start() does not run a second
  // time.
  o->order_ = ++object_order_;
  objects_.push_back(std::move(object));
  if (o->in_hierarchy_ && !o->destroyed()) file_active(*o);
  by_tag_fresh_ = false;
  for (auto& c : o->components_) {
    c->order_ = 0;
    c->live_ = 0;
    register_component(*c);
    refresh_activity(*c);
  }
}

std::unique_ptr<GameObject> Scene::release(GameObject& object) {
  auto it = std::find_if(objects_.begin(), objects_.end(), [&](auto& o) { return o.get() == &object; });
  if (it == objects_.end()) return nullptr;
  compact();
  // The entries are erased while order_ is still the one they were filed under; after adopt()
  // renumbers them they could not be found. Erasing one that is not filed does nothing.
  for (auto& c : object.components_) {
    updating_.erase(c.get());
    fixed_updating_.erase(c.get());
    renderables_.erase(c.get());
    buttons_.erase(c.get());
    watched_.erase(c.get());
    pending_start_.erase(c.get());
    std::erase(leaving_, c.get());
    c->live_ = 0;
  }
  unfile_active(object);
  by_tag_fresh_ = false;
  doomed_.erase(&object);
  std::erase(canvases_, &object);
  active_canvases_fresh_ = false;
  auto owned = std::move(*it);
  objects_.erase(it);
  return owned;
}

}  // namespace core
