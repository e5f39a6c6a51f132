#pragma once
// A scene owns its objects; it runs their hooks in the frame order the engine drives.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/object.h"

namespace core {

class Engine;
class PhysicsWorld;
class Camera;

class Scene {
 public:
  Scene(Engine& engine, int build_index, std::string name);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  Engine& engine() const { return engine_; }
  int build_index() const { return build_index_; }
  const std::string& name() const { return name_; }
  bool running() const { return running_; }

  // A new object, active, at the origin; awake() runs for each component as it is added.
  GameObject& create(std::string name, GameObject* parent = nullptr);
  // Builds an object from a registered template, places it, activates it.
  GameObject& spawn(std::string_view template_name, Vec2 position, GameObject* parent = nullptr);
  GameObject& spawn(std::string_view template_name, Vec2 position, float rotation_deg, GameObject* parent);

  GameObject* find(std::string_view name) const;  // first active object of that name
  GameObject* find_any(std::string_view name) const;  // active or not
  std::vector<GameObject*> find_with_tag(std::string_view tag) const;  // active ones
  template <class T>
  T* find_component() const {
    for (auto& o : objects_)
      if (!o->destroyed())
        if (auto* t = o->get_component<T>()) return t;
    return nullptr;
  }
  const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }
  size_t live_object_count() const;

  PhysicsWorld& physics() { return *physics_; }
  Camera* main_camera() const { return main_camera_; }
  void set_main_camera(Camera* c) { main_camera_ = c; }

  // Frame phases, called by the engine in this order.
  void run_starts();
  void run_fixed_updates();
  void run_updates();
  void run_destruction();
  void run_visibility();

  // Live renderables (enabled, on active objects), in no particular order.
  template <class F>
  void for_each_renderable(F&& f) const {
    for (Component* c : renderables_)
      if (c->live_ == 1) f(*c);
  }
  // Live UI buttons (enabled, on active objects), in no particular order.
  template <class F>
  void for_each_button(F&& f) const {
    for (Component* c : buttons_)
      if (c->live_ == 1) f(*c);
  }
  // Active objects holding a UI canvas, in object order.
  std::vector<GameObject*> active_canvases() const;
  void active_canvases(std::vector<GameObject*>& out) const;  // into a buffer the caller keeps

  // Internal bookkeeping used by objects and the engine.
  void register_component(Component& c);
  // After a change of enabled, activity or destruction: the component joins or leaves the sets
  // the per-frame passes walk, so that they cost what is live, not what exists.
  void refresh_activity(Component& c);
  void refresh_activity(GameObject& o);
  // The object has just been given its first component with an invisibility hook.
  void watch_renderables(GameObject& o);
  void object_doomed(GameObject& o);
  void object_destroyed(GameObject& o);
  void rename(GameObject& o, std::string name);
  void adopt(std::unique_ptr<GameObject> object);  // an object kept across a scene load
  std::unique_ptr<GameObject> release(GameObject& object);
  void set_running(bool r) { running_ = r; }
  uint64_t next_creation_index();
  void destroy_later(GameObject& o, double seconds);

 private:
  Engine& engine_;
  int build_index_;
  std::string name_;
  bool running_ = false;
  // Leaving entries go at the start of the next pass, never while one walks a set.
  void compact();
  static bool before(const Component* a, const Component* b) { return a->order_ < b->order_; }
  static bool before(const GameObject* a, const GameObject* b) { return a->order_ < b->order_; }
  struct InOrder {
    bool operator()(const Component* a, const Component* b) const { return before(a, b); }
    bool operator()(const GameObject* a, const GameObject* b) const { return before(a, b); }
  };

  std::vector<std::unique_ptr<GameObject>> objects_;  // in `order_`
  // Of the live components (enabled, on active objects, not destroyed), those whose update or
  // fixed update is not known to be empty: most components have neither, and the passes walk
  // these alone.
  std::set<Component*, InOrder> updating_;
  std::set<Component*, InOrder> fixed_updating_;
  std::set<Component*, InOrder> pending_start_;  // live and not started yet
  std::set<Component*, InOrder> renderables_;    // the live renderables
  std::set<Component*, InOrder> buttons_;        // the live UI buttons
  // The live renderables on objects with an invisibility hook: all the visibility test looks at.
  std::set<Component*, InOrder> watched_;
  std::vector<Component*> leaving_;
  std::set<GameObject*, InOrder> active_objects_;
  // The same objects by name, each list in object order: find() looks a name up.
  struct NameHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  std::unordered_map<std::string, std::vector<GameObject*>, NameHash, std::equal_to<>> by_name_;
  void file_active(GameObject& o);    // into active_objects_ and by_name_
  void unfile_active(GameObject& o);  // out of both
  // The active objects by tag, filed again on the first lookup after the active set changed
  // (tags are given as an object is made, never changed while it is in play).
  mutable std::map<std::string, std::vector<GameObject*>, std::less<>> by_tag_;
  mutable bool by_tag_fresh_ = false;
  std::set<GameObject*, InOrder> doomed_;  // destroyed, freed at the end of the frame
  std::vector<GameObject*> canvases_;      // objects holding a UI canvas, in object order
  // Those of them in play, listed again on the first lookup after one of them was activated,
  // deactivated, made or destroyed: hit tests run every frame and each would touch every canvas.
  mutable std::vector<GameObject*> active_canvases_;
  mutable bool active_canvases_fresh_ = false;
  uint64_t component_order_ = 0, object_order_ = 0;
  bool any_destroyed_ = false;
  std::unique_ptr<PhysicsWorld> physics_;
  Camera* main_camera_ = nullptr;
  std::vector<uint64_t> visible_prev_;  // object ids seen at the last visibility test
  std::vector<uint64_t> visible_now_;
  struct TimedDestroy {
    Ref<GameObject> object;
    int64_t due_ns;
  };
  std::vector<TimedDestroy> timed_destroys_;
  std::vector<Component*> scratch_;
  std::vector<GameObject*> scratch_objects_;
};

}  // namespace core
