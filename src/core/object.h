#pragma once
// Scene objects and their components.
#include <array>
#include <bit>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "core/math.h"
#include "core/ref.h"

namespace core {

class Scene;
class Engine;
class GameObject;
class Collider;
class Sequence;
struct Pointer;

// Pointer as a component sees it in its pointer hooks.
struct Pointer {
  Vec2 canvas;  // canvas units, origin top left, y down
  Vec2 screen;  // 1920x1080 screen units, y up
  Vec2 world;   // through the main camera
};

// Component kinds the engine's passes and lookups use, found once when a component is attached,
// so that neither a pass nor get_component of these casts.
inline constexpr uint8_t kKindRenderable = 1;
inline constexpr uint8_t kKindCanvas = 2;
inline constexpr uint8_t kKindButton = 4;
inline constexpr uint8_t kKindRect = 8;
inline constexpr uint8_t kKindImage = 16;
inline constexpr uint8_t kKindText = 32;
inline constexpr uint8_t kKindSprite = 64;
inline constexpr uint8_t kKindInvisibleHook = 128;  // its class has an on_became_invisible of its own
// The kind bit of a class (0: found by a cast); given next to each class that has one.
template <class T>
struct ComponentKind {
  static constexpr uint8_t bit = 0;
};

class Component {
 public:
  virtual ~Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  GameObject& game_object() const { return *object_; }
  Scene& scene() const;
  Engine& engine() const;
  // Readable class name for logs and the dump.
  virtual std::string_view type_name() const;

  bool enabled() const { return enabled_; }
  void set_enabled(bool on);
  bool is_active_and_enabled() const;

  // Hooks.
  virtual void awake() {}
  virtual void on_enable() {}
  virtual void on_disable() {}
  virtual void start() {}
  // The empty hooks mark themselves the first time they run, so the passes skip them from then on.
  virtual void update() { quiet_ |= kQuietUpdate; }
  virtual void fixed_update() { quiet_ |= kQuietFixedUpdate; }
  virtual void on_trigger_enter(Collider&) {}
  virtual void on_trigger_stay(Collider&) {}
  virtual void on_trigger_exit(Collider&) {}
  virtual void on_pointer_down(const Pointer&) {}
  virtual void on_pointer_drag(const Pointer&) {}
  virtual void on_pointer_up(const Pointer&) {}
  virtual void on_became_invisible() {}
  virtual void on_destroy() {}

  // Delayed calls of this component, by name. Same names stack; each fires.
  void invoke(std::string name, double seconds, std::function<void()> fn);
  void invoke_repeating(std::string name, double first, double period, std::function<void()> fn);
  void cancel_invokes();                       // every delayed call of this component
  void cancel_invoke(std::string_view name);   // those with this name
  bool is_invoking(std::string_view name) const;
  bool is_invoking() const;

  // Timed sequences started on this component; stop_sequences() stops only those.
  void start_sequence(Sequence sequence);
  void stop_sequences();

  // Shortcuts.
  float delta_time() const;
  double time() const;

  uint64_t creation_index() const { return creation_index_; }
  bool started() const { return started_; }
  uint8_t kind_bits() const { return kinds_; }  // the kKind bits of its class
  Ref<Component> ref();

 protected:
  Component() = default;

 private:
  friend class GameObject;
  friend class Scene;
  GameObject* object_ = nullptr;
  bool enabled_ = true;
  bool started_ = false;
  bool awoken_ = false;
  // What the scene's per-frame passes need to know, kept up to date so no pass tests or casts
  // what is parked: the kinds found once at attach, the place in the scene's list (0: not
  // listed) and whether it is in the scene's live set (0 out, 1 in, 2 leaving at the next pass).
  static constexpr uint8_t kQuietUpdate = 1, kQuietFixedUpdate = 2;
  uint8_t kinds_ = 0;
  uint8_t quiet_ = 0;
  uint8_t live_ = 0;
  uint64_t order_ = 0;
  uint64_t creation_index_ = 0;
};

class GameObject {
 public:
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;
  ~GameObject();

  const std::string& name() const { return name_; }
  void set_name(std::string n);
  std::string tag;  // given as the object is made; lookups by tag file it then
  int layer = 0;  // drawing order of world objects: higher draws on top
  Scene& scene() const { return *scene_; }
  Engine& engine() const;
  uint64_t id() const { return id_; }

  bool active_self() const { return active_; }
  bool active_in_hierarchy() const { return in_hierarchy_; }
  void set_active(bool on);

  // Transform. Rotation is degrees about z, counter-clockwise.
  Vec2 local_position() const { return local_position_; }
  void set_local_position(Vec2 p) { local_position_ = p; moved(); }
  float local_rotation() const { return local_rotation_; }
  void set_local_rotation(float deg) { local_rotation_ = deg; moved(); }
  Vec2 local_scale() const { return local_scale_; }
  void set_local_scale(Vec2 s) { local_scale_ = s; moved(); }
  void set_local_scale(float s) { set_local_scale(Vec2{s, s}); }

  Vec2 position() const;  // world
  void set_position(Vec2 world);
  float rotation() const;  // world degrees
  void set_rotation(float world_deg);
  Vec2 lossy_scale() const;
  void translate(Vec2 d) { set_position(position() + d); }
  Vec2 transform_point(Vec2 local) const;          // local -> world
  Vec2 inverse_transform_point(Vec2 world) const;  // world -> local
  // Bumped whenever this object's transform is set by code (physics reads it).
  uint64_t transform_version() const { return transform_version_; }

  GameObject* parent() const { return parent_; }
  const std::vector<GameObject*>& children() const { return children_; }
  void set_parent(GameObject* parent, bool keep_world_position = true);
  GameObject* find_child(std::string_view name) const;     // direct children first, then deeper
  int sibling_index() const;
  void set_sibling_index(int index);
  void set_as_last_sibling();

  template <class T, class... Args>
  T& add_component(Args&&... args) {
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *c;
    // Only objects with such a hook need the per-frame visibility test.
    if constexpr (!std::is_same_v<decltype(&T::on_became_invisible), void (Component::*)()>) c->kinds_ |= kKindInvisibleHook;
    // A class that keeps the empty update or fixed update is known quiet from the start: the
    // scene never files it for those passes only to take it out again after its first call.
    if constexpr (std::is_same_v<decltype(&T::update), void (Component::*)()>) c->quiet_ |= Component::kQuietUpdate;
    if constexpr (std::is_same_v<decltype(&T::fixed_update), void (Component::*)()>)
      c->quiet_ |= Component::kQuietFixedUpdate;
    attach(std::move(c));
    return ref;
  }
  template <class T>
  T* get_component() const {
    if constexpr (constexpr uint8_t bit = ComponentKind<std::remove_const_t<T>>::bit; bit != 0) {
      return static_cast<T*>(first_of_kind(bit));
    } else {
      for (auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    }
    return nullptr;
  }
  template <class T>
  T* get_component_in_parent() const {
    for (const GameObject* o = this; o; o = o->parent_)
      if (auto* t = o->get_component<T>()) return t;
    return nullptr;
  }
  template <class T>
  T* get_component_in_children(bool include_inactive = false) const {
    if (auto* t = get_component<T>()) return t;
    for (auto* ch : children_)
      if (include_inactive || ch->active_self())
        if (auto* t = ch->get_component_in_children<T>(include_inactive)) return t;
    return nullptr;
  }
  template <class T>
  void get_components_in_children(std::vector<T*>& out, bool include_inactive = false) const {
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    for (auto* ch : children_)
      if (include_inactive || ch->active_self()) ch->get_components_in_children<T>(out, include_inactive);
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  // The kKind bits of all its components together, and the first component (in order) of one
  // kind: what get_component of a class with a kind bit finds, read without touching the others.
  uint8_t kind_bits() const { return kinds_; }
  Component* first_of_kind(uint8_t bit) const { return first_of_kind_[size_t(std::countr_zero(bit))]; }

  // Marks the object (and its children) for removal at the end of the frame. From now on it
  // gets no call of any kind.
  void destroy();
  void destroy(double after_seconds);
  bool destroyed() const { return destroyed_; }
  Ref<GameObject> ref() { return Ref<GameObject>(this, token_); }
  const std::shared_ptr<LifeToken>& token() const { return token_; }

  // Free data the procedural art may read (e.g. which frame to draw).
  int user_int = 0;

 private:
  friend class Scene;
  friend class Component;
  GameObject(Scene& scene, std::string name, uint64_t id);
  void attach(std::unique_ptr<Component> c);
  void moved();
  void propagate_active(bool was_active);
  void refresh_hierarchy();  // the cached flag and the scene's lists for this subtree
  void mark_destroyed();

  Scene* scene_;
  std::string name_;
  uint64_t id_;
  uint64_t order_ = 0;  // place in the scene's object list
  bool active_ = true;
  bool in_hierarchy_ = true;
  bool kept_ = false;
  // The token's flag, kept here as well: tested on every object by every pass, it is then read
  // from the object itself instead of the token's separate block.
  bool destroyed_ = false;
  void set_destroyed() { destroyed_ = token_->destroyed = true; }
  uint8_t kinds_ = 0;
  // Components are never removed, so the first of each kind stays the first.
  std::array<Component*, 8> first_of_kind_{};
  Vec2 local_position_{};
  float local_rotation_ = 0;
  Vec2 local_scale_{1, 1};
  uint64_t transform_version_ = 0;
  GameObject* parent_ = nullptr;
  std::vector<GameObject*> children_;
  std::vector<std::unique_ptr<Component>> components_;
  std::shared_ptr<LifeToken> token_ = std::make_shared<LifeToken>();
};

inline bool Component::is_active_and_enabled() const {
  return enabled_ && object_ && !object_->destroyed() && object_->active_in_hierarchy();
}

}  // namespace core
