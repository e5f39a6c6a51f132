/*
 * Leaves x alone when the object lacks a rectangle or test.
 */
#include "screens/UiShiftWhen.h"

#include "core/ui.h"

void UiShiftWhen::update() {
  auto* r = game_object().get_component<core::UiRect>();
  if (r && when) r->anchored_position.x = when() ? x_when : x_otherwise;
}
