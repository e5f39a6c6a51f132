/*
 * Plays one half-sine hop of the rect per trigger, with t_ as both the clock and the resting flag.
 */
#include "equipment/ShopFigure.h"

#include <cmath>

void ShopFigure::start() {
  if (rect) base_y_ = rect->anchored_position.y;
}

void ShopFigure::update() {
  if (!anim || !rect) return;
  // A hit on SHOP skips the second call, so a RULETA set in the same frame stays unconsumed here.
  if (anim->consume_trigger("SHOP") || anim->consume_trigger("RULETA")) t_ = 0;
  if (t_ < 0) return;
  t_ += delta_time();
  float k = t_ / hop_seconds;
  if (k >= 1) {
    t_ = -1;
    rect->anchored_position.y = base_y_;
    return;
  }
  rect->anchored_position.y = base_y_ + hop_height * std::sin(3.14159265f * k);
}
