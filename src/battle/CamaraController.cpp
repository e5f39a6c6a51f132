/*
 * Each update eases the camera channel's volume toward a level chosen by the menu state, then
 * places the camera at a random shake offset or back at its rest position.
 */
#include "battle/CamaraController.h"

#include "core/engine.h"
#include "screens/Botones.h"

CamaraController* CamaraController::instance = nullptr;

void CamaraController::awake() {
  instance = this;
  channel_ = std::make_unique<core::AudioChannel>(engine().audio(), "camera");
  au = channel_.get();
  posInit = game_object().position();
}

CamaraController::~CamaraController() {
  if (instance == this) instance = nullptr;
}

void CamaraController::_temblor(float tempo) {
  Temblor = true;
  // Overlapping shakes each add a reset; the earliest one ends the shake.
  invoke("reseTemblor", tempo, [this] { reseTemblor(); });
}

void CamaraController::reseTemblor() { Temblor = false; }

void CamaraController::update() {
  if (Botones* menu = Botones::instance) {
    const float v = au->volume();
    if (menu->GameStart) {
      // Falls by 1 per second, so from 1.0 it needs half a second; the last step may overshoot by
      // one frame's worth.
      if (v > 0.5f) au->set_volume(v - delta_time());
    } else if (v < 1.0f) {
      au->set_volume(v + delta_time());
    }
  }
  if (Temblor) {
    // Around the world origin: the camera rests at (0, 0).
    core::Random& r = engine().random();
    const float x = r.range(-kShake, kShake);
    const float y = r.range(-kShake, kShake);
    game_object().set_position({x, y});
  } else {
    // Written every frame, so a position set elsewhere lasts only until the next update.
    game_object().set_position(posInit);
  }
}
