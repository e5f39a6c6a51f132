/*
 * Watches the wheel's turn and calls touched() once each time a switched-on arc comes under the
 * pointer.
 */
#include "rewards/SectorTrigger.h"

#include <cmath>

#include "rewards/Collider_roulette.h"
#include "rewards/Ruleta_Controller.h"

void SectorTrigger::set_on(bool on) {
  on_ = on;
  inside_ = false;  // a trigger switched on over the pointer reports it at once
}

void SectorTrigger::update() {
  if (!on_ || !wheel || !pointer) return;
  // The remainder lies within -180..180, so a difference of 356 degrees counts as -4.
  float off = std::remainder(wheel->local_rotation() - Ruleta_Controller::sector_turn(sector), 360.0f);
  bool inside = std::fabs(off) <= half_width;
  bool entered = inside && !inside_;
  inside_ = inside;
  if (entered)
    if (auto* c = game_object().get_component<Collider_roulette>()) c->touched(*pointer);
}
