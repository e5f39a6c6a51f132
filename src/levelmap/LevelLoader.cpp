/*
 * Waits 0.1 s, starts loading scene 1 in the background, then shows its progress once per frame
 * until the load is done or no longer pending.
 */
#include "levelmap/LevelLoader.h"

#include <cmath>
#include <string>

#include "core/engine.h"
#include "core/log.h"

void LevelLoader::start() {
  invoke("xD", 0.1, [this] { start_sequence(LoadAsynchronously(1)); });
}

void LevelLoader::ShowProgress(float raw_progress) {
  // Stretches 0..0.9 to the full bar: 0.45 shows as 50%, and anything past 0.9 stays at 100%.
  float p = core::clamp01(raw_progress / 0.9f);
  if (auto* o = slider.get())
    if (auto* s = o->get_component<core::UiSlider>()) s->set_value(p);
  if (auto* o = progressTxt.get())
    if (auto* t = o->get_component<core::UiText>()) t->text = std::to_string(std::lround(p * 100.0f)) + "%";
  core::log_debug(std::to_string(p));
}

core::Sequence LevelLoader::LoadAsynchronously(int scene_index) {
  engine().load_scene_async(scene_index);
  for (;;) {
    const core::SceneLoad* load = engine().pending_load();
    if (!load || load->done()) break;
    ShowProgress(load->progress());
    co_await core::next_frame();
  }
}
