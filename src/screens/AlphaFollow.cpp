/*
 * Copies the alpha of source onto its own object; without a source, nothing changes.
 */
#include "screens/AlphaFollow.h"

#include "core/ui.h"

void AlphaFollow::update() {
  if (source) core::set_ui_alpha(game_object(), core::ui_alpha(*source));
}
