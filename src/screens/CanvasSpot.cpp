/*
 * Maps the canvas centre to world units, flipping y: (640, 360) becomes (0, 0).
 */
#include "screens/CanvasSpot.h"

#include "core/ui.h"

void CanvasSpot::update() {
  auto* r = game_object().get_component<core::UiRect>();
  if (!r) return;
  core::Vec2 c = r->canvas_rect().center();
  game_object().set_position({1.5f * c.x - 960.0f, 540.0f - 1.5f * c.y});
}
