/*
 * Draws a direction once at the start, then turns its object by time-scaled steps.
 */
#include "enemies/rotate_destroy.h"

#include "core/engine.h"

void rotate_destroy::start() { sentido = engine().random().range(0, 2); }

void rotate_destroy::update() {
  const float step = 500.0f * delta_time();
  game_object().set_rotation(game_object().rotation() + (sentido == 0 ? -step : step));
}
