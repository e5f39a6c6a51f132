/*
 * Runs the continue countdown as a sequence: fade in, one Tick per second, then fade out and the
 * end of the battle. A revival or a refusal stops that sequence from outside and starts
 * CancelContinue, which closes the screen without ending anything. The code indexes buttons up to
 * 4 and the first text directly, so the scene must supply at least five buttons and one text.
 */
#include "screens/Continue_Pantalla.h"

#include "audio/SOUND_CONTROLLER.h"
#include "battle/CamaraController.h"
#include "core/tween.h"
#include "screens/Botones.h"
#include "screens/ScreenLock.h"

Continue_Pantalla* Continue_Pantalla::instance = nullptr;

namespace {
void fade(core::Component* c, float to, double s) {
  if (c) core::tween::fade(c->game_object(), to, s);
}
void touchable(core::UiImage* i, bool on) {
  if (i) i->raycast_target = on;
}
}  // namespace

void Continue_Pantalla::awake() { instance = this; }

Continue_Pantalla::~Continue_Pantalla() {
  if (instance == this) instance = nullptr;
}

// One heartbeat: camera shake, sound, and the number lowered by one. Without a first text the
// count does not move.
void Continue_Pantalla::Tick() {
  CamaraController::instance->_temblor(0.25f);
  SOUND_CONTROLLER::instance->ActivateSonido("latido", 1.0f);
  if (!textitos.empty() && textitos[0]) {
    core::tween::punch_scale(textitos[0]->game_object(), {0.2f, 0.2f}, 1.0, 5, 0.5f);
    time_to_continue -= 1;
    textitos[0]->text = std::to_string(time_to_continue);
  }
}

core::Sequence Continue_Pantalla::ActivateContinuePantalla() {
  if (pantalla_continuar) pantalla_continuar->set_active(true);
  ScreenLock::opening(pantalla_continuar);
  time_to_continue = 10;
  for (auto* t : textitos) fade(t, 1.0f, 0.5);
  for (size_t i = 1; i <= 3 && i < buttons.size(); ++i) fade(buttons[i], 1.0f, 0.5);
  fade(buttons[0], 0.5f, 0.5);
  // Slightly longer than the fade, so buttons 1 and 2 become touchable once they are fully
  // visible.
  co_await core::wait(0.6);
  touchable(buttons[1], true);
  fade(buttons[2], 1.0f, 0.5);
  touchable(buttons[2], true);
  SOUND_CONTROLLER::instance->ActivateSonido("latido", 1.0f);
  textitos[0]->text = std::to_string(time_to_continue);
  co_await core::wait(1.0);
  // The count runs 10, then 9 and 8 here, 7 as button 4 appears, 6 down to 1 in the next loop, and
  // 0 at the end.
  for (int i = 0; i < 2; ++i) {
    Tick();
    co_await core::wait(1.0);
  }
  Tick();
  fade(buttons[4], 1.0f, 0.5);
  touchable(buttons[4], true);
  co_await core::wait(1.0);
  for (int i = 0; i < 6; ++i) {
    Tick();
    co_await core::wait(1.0);
  }
  SOUND_CONTROLLER::instance->ActivateSonido("lose", 1.0f);
  time_to_continue -= 1;
  textitos[0]->text = std::to_string(time_to_continue);
  ScreenLock::closing(pantalla_continuar);
  // Touch is cut before the fade, so nobody can continue during the last half second.
  touchable(buttons[1], false);
  touchable(buttons[2], false);
  touchable(buttons[4], false);
  for (auto* t : textitos) fade(t, 0.0f, 0.5);
  for (size_t i = 0; i < buttons.size(); ++i) fade(buttons[i], 0.0f, 0.5);
  co_await core::wait(0.5);
  if (pantalla_continuar) pantalla_continuar->set_active(false);
  Botones::instance->ENDGAMEPARTIDA();
}

// Same closing without ENDGAMEPARTIDA; the caller decides what follows.
core::Sequence Continue_Pantalla::CancelContinue() {
  ScreenLock::closing(pantalla_continuar);
  touchable(buttons[1], false);
  touchable(buttons[2], false);
  touchable(buttons[4], false);
  for (auto* t : textitos) fade(t, 0.0f, 0.5);
  for (size_t i = 0; i < buttons.size() && i <= 4; ++i) fade(buttons[i], 0.0f, 0.5);
  co_await core::wait(0.5);
  if (pantalla_continuar) pantalla_continuar->set_active(false);
}
