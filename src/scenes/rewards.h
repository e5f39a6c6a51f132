#pragma once
// The prize wheel on the shop's roulette panel with its sector triggers, pointer and coin prize;
// the chest displays of the roulette, the skill gift and the missions; the prize pictures.
#include "scenes/scenes.h"

namespace scenes {

// After the menus and the equipment (the shop's panels and the hero figure exist).
void build_rewards(core::Scene& scene, GameContext& ctx);

}  // namespace scenes
