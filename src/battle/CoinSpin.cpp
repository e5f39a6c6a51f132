/*
 * Elapsed time times fps, modulo the frame count, selects the sprite.
 */
#include "battle/CoinSpin.h"

void CoinSpin::update() {
  if (frames.empty()) return;
  t_ += delta_time();
  auto* sr = game_object().get_component<core::SpriteRenderer>();
  if (sr) sr->sprite = frames[size_t(int(t_ * fps)) % frames.size()];
}
