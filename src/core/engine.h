#pragma once
// One running game: the clock, the random generator, input, audio, the scheduler, the store and
// the platform services, and the scene now running (plus one being loaded in the background).
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/audio.h"
#include "core/clock.h"
#include "core/input.h"
#include "core/random.h"
#include "core/render.h"
#include "core/scene.h"
#include "core/scheduler.h"
#include "core/services.h"
#include "core/store.h"

namespace core {

// What an editor would have built: a named recipe for an object with its components and children.
using Template = std::function<void(GameObject&)>;

// A scene is built in steps, one per frame while it loads in the background, so the loading
// bar moves and the title appears on the same frame on every machine.
struct SceneBuildStep {
  std::string name;
  std::function<void(Scene&)> run;
  // False while running the step would wait on work done elsewhere (pictures made on other
  // threads). Only a frame with a load budget looks at it; empty is always ready.
  std::function<bool()> ready = {};
};
using SceneBuilder = std::function<std::vector<SceneBuildStep>()>;

struct EngineServices {
  SpriteLibrary* sprites = nullptr;
  ClipLibrary* clips = nullptr;
  std::unique_ptr<AudioBackend> audio;  // SilentAudio when empty
  Renderer* renderer = nullptr;         // may be empty in unit tests
  KeyValueStore* store = nullptr;
  AdService* ads = nullptr;
  Shell* shell = nullptr;
  uint64_t seed = 1;
};

class SceneLoad {
 public:
  float progress() const;  // 0..0.9 while building, like the platforms it imitates; 1 when done
  bool done() const { return done_; }
  int build_index() const { return index_; }
  // A load whose switch is held back builds every step and then waits for the switch to be
  // allowed; it stays pending until then.
  bool allow_switch = true;
  bool built() const { return next >= steps.size(); }

 private:
  friend class Engine;
  int index_ = 0;
  std::unique_ptr<Scene> scene;
  std::vector<SceneBuildStep> steps;
  size_t next = 0;
  bool done_ = false;
};

class Engine {
 public:
  explicit Engine(EngineServices services);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  Clock& clock() { return clock_; }
  const Clock& clock() const { return clock_; }
  // The game's generator: the rules alone draw from it, so a seed replays the same game.
  Random& random() { return random_; }
  // Draws that only choose how things look, kept apart so that they never shift the rules'
  // stream; seeded from the game's seed.
  Random& looks() { return looks_; }
  Input& input() { return input_; }
  Scheduler& scheduler() { return scheduler_; }
  AudioSystem& audio() { return *audio_; }
  SpriteLibrary& sprites() { return *services_.sprites; }
  ClipLibrary& clips() { return *services_.clips; }
  Renderer* renderer() { return services_.renderer; }
  void set_renderer(Renderer* r) { services_.renderer = r; }  // a window opened after the engine
  KeyValueStore& store() { return *services_.store; }
  bool has_store() const { return services_.store != nullptr; }
  AdService* ads() { return services_.ads; }
  Shell* shell() { return services_.shell; }

  // Templates.
  void register_template(std::string name, Template t);
  const Template* find_template(std::string_view name) const;

  // Scenes by build index.
  void register_scene(int build_index, std::string name, SceneBuilder builder);
  void load_scene(int build_index);              // builds every step now and switches at once
  SceneLoad& load_scene_async(int build_index);  // one step a frame, switches when done
  // Begins building a scene before anyone loads it, held back from switching: a load of the
  // same scene then carries on with what is built (any other load replaces it). A window's
  // budgeted frames take its steps while the loading screen is still waiting to ask.
  void prepare_scene(int build_index);
  const SceneLoad* pending_load() const { return load_.get(); }
  Scene& scene() { return *scene_; }
  bool has_scene() const { return scene_ != nullptr; }
  void keep_across_loads(GameObject& object);

  // One frame of real duration real_ns (the driver passes exactly kFixedFrameNs).
  void frame(int64_t real_ns);
  // Draws the running scene into a draw list (also used for headless screenshots).
  const DrawList& build_draw_list();
  // Real time a frame may give a background load (0: one step a frame, as on fixed frames). A
  // window with no script takes several steps a frame, so the title never waits on the display,
  // and none whose results are not ready yet, so a frame never stalls on them.
  void set_load_budget_ns(int64_t ns) { load_budget_ns_ = ns; }
  // Draws on top of the scene (the advert panel).
  using Painter = std::function<void(Scene&, DrawList&)>;
  void set_painter(Painter p) { painter_ = std::move(p); }

  uint64_t next_object_id() { return ++object_ids_; }
  uint64_t next_creation_index() { return ++creation_index_; }

 private:
  void step_load();
  bool next_step_ready() const;
  void take_ready_steps();  // within the load budget
  void switch_to(std::unique_ptr<Scene> next);
  void route_pointer();

  EngineServices services_;
  Clock clock_;
  Random random_;
  Random looks_;
  Input input_;
  Scheduler scheduler_;
  std::unique_ptr<AudioSystem> audio_;
  std::map<std::string, Template, std::less<>> templates_;
  struct SceneEntry {
    std::string name;
    SceneBuilder builder;
  };
  std::map<int, SceneEntry> scene_builders_;
  std::unique_ptr<Scene> scene_;
  std::unique_ptr<SceneLoad> load_;
  std::vector<GameObject*> kept_;
  int64_t physics_acc_ns_ = 0;
  Ref<GameObject> pressed_;  // the object that got the pointer's press
  bool in_frame_ = false;
  Painter painter_;
  DrawList draw_list_;
  int64_t load_budget_ns_ = 0;
  bool prepared_ = false;  // load_ was begun by prepare_scene and nobody has asked for it yet
  uint64_t object_ids_ = 0;
  uint64_t creation_index_ = 0;
};

}  // namespace core
