/*
 * Swaps the icon's picture and schedules its own next call, so one start on enabling keeps the
 * cycle going.
 */
#include "equipment/img_items.h"

#include "core/engine.h"

void img_items::on_enable() {
  // Drops a call still pending from an earlier enabling; otherwise two chains would run and the
  // pictures change too often.
  cancel_invokes();
  invoke("Change", 2.0, [this] { Change(); });
}

void img_items::Change() {
  // i counts 0, 1, 2, and a 3 wraps to 0.
  if (i > 2) i = 0;
  if (icon && size_t(i) < items.size()) {
    icon->sprite = items[size_t(i)];
    // At the picture's own size.
    if (auto* r = icon->game_object().get_component<core::UiRect>(); r && items[size_t(i)] != core::kNoSprite)
      r->size_delta = engine().sprites().get(items[size_t(i)]).size_units();
  }
  ++i;
  invoke("Change", 2.0, [this] { Change(); });
}
