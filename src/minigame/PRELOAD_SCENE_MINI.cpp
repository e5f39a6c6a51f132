/*
 * Loads a scene in the background while FADE fades in, and holds the switch until avance sets
 * avanza one second later. LoadAsync checks that flag once per frame.
 */
#include "minigame/PRELOAD_SCENE_MINI.h"

#include "core/engine.h"
#include "core/log.h"
#include "core/tween.h"
#include "core/ui.h"

PRELOAD_SCENE_MINI* PRELOAD_SCENE_MINI::instance = nullptr;

void PRELOAD_SCENE_MINI::awake() { instance = this; }

PRELOAD_SCENE_MINI::~PRELOAD_SCENE_MINI() {
  if (instance == this) instance = nullptr;
}

void PRELOAD_SCENE_MINI::LoadLevel(int level) {
  start_sequence(LoadAsync(level));
  if (FADE) {
    FADE->set_active(true);
    core::set_ui_alpha(*FADE, 0.0f);
    core::tween::fade(*FADE, 1.0f, 1.0);
  }
  invoke("avance", 1.0, [this] { avance(); });
}

void PRELOAD_SCENE_MINI::avance() {
  core::log_debug("xD");
  avanza = true;
}

core::Sequence PRELOAD_SCENE_MINI::LoadAsync(int level) {
  core::SceneLoad& load = engine().load_scene_async(level);
  // Without this hold, a load that finishes within the second could switch scenes in the middle of
  // the fade.
  load.allow_switch = false;
  for (;;) {
    const core::SceneLoad* pending = engine().pending_load();
    if (pending != &load) co_return;  // another load took its place
    if (avanza) {
      load.allow_switch = true;
      co_return;
    }
    co_await core::next_frame();
  }
}
