/*
 * Copies what source returns into its own object's UiText on each update.
 */
#include "screens/LiveText.h"

#include "core/ui.h"

void LiveText::update() {
  auto* t = game_object().get_component<core::UiText>();
  if (t && source) t->text = source();
}
