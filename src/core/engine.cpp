/*
 * Runs the game one frame at a time and swaps scenes between frames. A frame applies input, steps
 * physics, routes the pointer, runs updates and scheduled work, then switches to a finished load
 * and draws. Loads build a second scene step by step in load_ while scene_ keeps running, and
 * switch_to moves the kept objects over before the old scene is freed. in_frame_ makes a load
 * asked for by running game code wait for the end of the frame.
 */
#include "core/engine.h"

#include <chrono>
#include <utility>

#include "core/camera.h"
#include "core/draw.h"
#include "core/log.h"
#include "core/physics.h"

namespace core {

float SceneLoad::progress() const {
  if (done_) return 1.0f;
  if (steps.empty()) return 0.9f;
  // With 3 of 4 steps built this gives 0.675; the last tenth is left for the switch itself.
  return 0.9f * float(next) / float(steps.size());
}

// services_ is declared first, so the seeds are read from the member already moved into, not from
// the emptied parameter. clips must be set, since it is dereferenced here.
Engine::Engine(EngineServices services)
    : services_(std::move(services)),
      random_(services_.seed),
      looks_(services_.seed ^ 0x6c6f6f6b73ULL),  // "looks": another stream for the same seed
      scheduler_(clock_) {
  if (!services_.audio) services_.audio = std::make_unique<SilentAudio>();
  audio_ = std::make_unique<AudioSystem>(*services_.clips, std::move(services_.audio));
}

// Both scenes go while members declared after them, such as kept_ and pressed_, are still alive;
// default destruction would end those first.
Engine::~Engine() {
  load_.reset();
  scene_.reset();
}

void Engine::register_template(std::string name, Template t) { templates_[std::move(name)] = std::move(t); }

// The map's transparent comparator takes the string_view without building a string. Registering
// the same name again assigns in place, so a pointer returned earlier then sees the new recipe.
const Template* Engine::find_template(std::string_view name) const {
  auto it = templates_.find(name);
  return it == templates_.end() ? nullptr : &it->second;
}

void Engine::register_scene(int build_index, std::string name, SceneBuilder builder) {
  scene_builders_[build_index] = {std::move(name), std::move(builder)};
}

void Engine::prepare_scene(int build_index) {
  if (load_) return;
  // prepared_ is set only after this call, because load_scene_async clears it.
  load_scene_async(build_index).allow_switch = false;
  prepared_ = true;
}

SceneLoad& Engine::load_scene_async(int build_index) {
  // The mark is cleared whatever is asked for, so a second request for the same scene starts the
  // build afresh.
  if (std::exchange(prepared_, false) && load_ && load_->index_ == build_index) {
    load_->allow_switch = true;  // the load asked for is the one prepared: it carries on
    return *load_;
  }
  load_ = std::make_unique<SceneLoad>();
  load_->index_ = build_index;
  auto it = scene_builders_.find(build_index);
  if (it == scene_builders_.end()) {
    log_error("no scene with build index " + std::to_string(build_index));
    load_->scene = std::make_unique<Scene>(*this, build_index, "missing");
  } else {
    load_->scene = std::make_unique<Scene>(*this, build_index, it->second.name);
    load_->steps = it->second.builder();
  }
  return *load_;
}

void Engine::load_scene(int build_index) {
  SceneLoad& l = load_scene_async(build_index);
  while (l.next < l.steps.size()) step_load();
  if (in_frame_ || !l.allow_switch) return;  // switches at the end of this frame
  auto next = std::move(load_->scene);
  load_.reset();
  switch_to(std::move(next));
}

void Engine::step_load() {
  if (!load_ || load_->next >= load_->steps.size()) return;
  auto& step = load_->steps[load_->next];
  step.run(*load_->scene);
  // Counted only once the step has returned, so built() cannot turn true while the last step is
  // still running.
  ++load_->next;
}

// The deadline is checked before a step, not during it: with a 4 ms budget and 3 ms steps, two run
// and take 6 ms.
void Engine::take_ready_steps() {
  const auto until = std::chrono::steady_clock::now() + std::chrono::nanoseconds(load_budget_ns_);
  while (next_step_ready() && std::chrono::steady_clock::now() < until) step_load();
}

bool Engine::next_step_ready() const {
  if (!load_ || load_->next >= load_->steps.size()) return false;
  const auto& ready = load_->steps[load_->next].ready;
  return !ready || ready();
}

// Keeps the topmost ancestor, since switch_to moves whole trees, and lists each root once.
void Engine::keep_across_loads(GameObject& object) {
  GameObject* root = &object;
  while (root->parent()) root = root->parent();
  for (auto* k : kept_)
    if (k == root) return;
  kept_.push_back(root);
}

void Engine::switch_to(std::unique_ptr<Scene> next) {
  if (scene_) {
    std::vector<GameObject*> move;
    for (GameObject* k : kept_)
      if (!k->destroyed() && &k->scene() == scene_.get()) move.push_back(k);
    for (GameObject* k : move) {
      // The whole subtree goes along.
      std::vector<GameObject*> subtree{k};
      // Walks by index because the list grows, and may reallocate, as children are added behind
      // the current object.
      for (size_t i = 0; i < subtree.size(); ++i)
        for (auto* ch : subtree[i]->children()) subtree.push_back(ch);
      for (auto* o : subtree) {
        auto owned = scene_->release(*o);
        if (owned) next->adopt(std::move(owned));
      }
    }
    scene_->set_running(false);
  }
  // Must come before the old scene is freed: these are bare pointers, and roots left behind die
  // with it.
  std::erase_if(kept_, [&](GameObject* k) { return k->destroyed() || &k->scene() != next.get(); });
  scene_.reset();
  scheduler_.collect();
  scene_ = std::move(next);
  scene_->set_running(true);
  // Physics time left over from the old scene, and a press begun in it, must not reach the new
  // one.
  physics_acc_ns_ = 0;
  pressed_.reset();
}

// The object pressed gets the later drags and the release too, wherever the pointer moves. A press
// and release within one frame deliver both hooks, in that order.
void Engine::route_pointer() {
  if (!input_.pointer_down() && !input_.pointer_held() && !input_.pointer_up()) return;
  Pointer p;
  p.canvas = input_.pointer_canvas();
  p.screen = input_.pointer_screen();
  Camera* cam = scene_->main_camera();
  p.world = cam ? cam->canvas_to_world(p.canvas) : Vec2{};
  auto deliver = [&](GameObject* target, void (Component::*hook)(const Pointer&)) {
    if (!target) return;
    // The count is fixed first, so a component added by a hook misses this event; the live size is
    // checked as well in case a hook removes some.
    auto comps = target->components().size();
    for (size_t i = 0; i < comps && i < target->components().size(); ++i) {
      if (target->destroyed()) return;
      Component* c = target->components()[i].get();
      if (c->is_active_and_enabled()) (c->*hook)(p);
    }
  };
  if (input_.pointer_down()) {
    GameObject* target = nullptr;
    // UI wins over the world: physics is asked only when no UI element lies under the point.
    if (GameObject* hit = ui_hit(*scene_, p.canvas)) {
      target = ui_event_target(hit);
    } else {
      auto hits = scene_->physics().query_point(p.world);
      if (!hits.empty()) target = &hits.front()->game_object();
    }
    // A press on nothing stores an empty reference, so its drags and release go nowhere.
    pressed_ = target ? target->ref() : Ref<GameObject>();
    deliver(pressed_.get(), &Component::on_pointer_down);
  }
  if (input_.pointer_held() && !input_.pointer_down()) deliver(pressed_.get(), &Component::on_pointer_drag);
  if (input_.pointer_up()) {
    deliver(pressed_.get(), &Component::on_pointer_up);
    pressed_.reset();
  }
}

void Engine::frame(int64_t real_ns) {
  if (services_.ads && services_.ads->showing()) {
    // An advert holds the screen: the game gets no input and its clock stands still.
    input_.begin_frame();
    services_.ads->handle_pointer(input_.pointer_canvas(), input_.pointer_down(), input_.pointer_held(),
                                  input_.pointer_up());
    services_.ads->update(float(ns_to_seconds(std::min(real_ns, kMaxFrameNs))));
    // A finger held on the advert stays held until it lifts (its release is what taps the
    // advert's buttons); the game gets nothing of it once the advert has gone.
    if (!services_.ads->showing()) input_.reset();
    if (Renderer* r = services_.renderer; r && r->draws_frames()) r->present(build_draw_list());
    return;
  }
  in_frame_ = true;
  clock_.advance(real_ns);
  audio_->advance(std::min(std::max<int64_t>(real_ns, 0), kMaxFrameNs), clock_.now());
  input_.begin_frame();
  // Fixed frames take one build step before the scene's update. A budgeted load takes its ready
  // steps after the delayed calls instead, so a load one of them asks for begins in that frame
  // (and may end in it), and the loader's sequence then shows the progress of this frame.
  const bool budgeted = load_budget_ns_ > 0;
  if (!budgeted) step_load();
  // Without a running scene the later slot for budgeted steps is not reached, so the first scene
  // is built from here.
  if (!scene_ && budgeted) take_ready_steps();
  if (scene_) {
    Scene& s = *scene_;
    s.run_starts();
    physics_acc_ns_ += clock_.delta_ns();
    // A step counts as due when the time is short of it by no more than the slack. The accumulator
    // may then dip below zero, and the shortfall is repaid by the following frames.
    while (physics_acc_ns_ >= kFixedFrameNs - kDueSlackNs) {
      physics_acc_ns_ -= kFixedFrameNs;
      s.run_fixed_updates();
      s.physics().step(kPhysicsStep);
    }
    // Comes after the physics steps, so the point query sees this frame's bodies, and before
    // updates.
    route_pointer();
    s.run_updates();
    scheduler_.run_delayed_calls();
    if (budgeted) take_ready_steps();
    scheduler_.run_sequences();
    scheduler_.run_tweens();
    s.run_destruction();
    scheduler_.collect();
    s.run_visibility();
  }
  in_frame_ = false;
  // No scene code is on the stack by now, so the old scene can be freed; the new one is drawn in
  // this same frame, before its first update.
  if (load_ && load_->built() && load_->allow_switch) {
    load_->done_ = true;
    auto next = std::move(load_->scene);
    load_.reset();
    switch_to(std::move(next));
  }
  if (Renderer* r = services_.renderer; r && r->draws_frames()) r->present(build_draw_list());
}

// The list is reused, so the returned reference holds only until the next call. Later layers cover
// earlier ones: scene, painter, advert.
const DrawList& Engine::build_draw_list() {
  draw_list_.commands.clear();
  if (scene_) draw_scene(*scene_, *services_.sprites, draw_list_);
  if (painter_ && scene_) painter_(*scene_, draw_list_);
  if (services_.ads && services_.ads->showing()) services_.ads->draw(draw_list_);
  return draw_list_;
}

}  // namespace core
