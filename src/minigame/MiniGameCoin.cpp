/*
 * Cycles the coin's pictures at 12 per second and destroys it below the bottom limit.
 */
#include "minigame/MiniGameCoin.h"

#include "core/renderable.h"

void MiniGameCoin::update() {
  t_ += delta_time();
  if (!frames.empty())
    if (auto* r = game_object().get_component<core::SpriteRenderer>()) r->sprite = frames[size_t(t_ * 12.0f) % frames.size()];
  if (game_object().position().y < kBottomY) game_object().destroy();
}
