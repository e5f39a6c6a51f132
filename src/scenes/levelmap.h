#pragma once
// Wiring of the level map screens into the game scene.
#include "scenes/scenes.h"
#include "core/engine.h"

namespace scenes {
void build_levelmap(core::Scene& scene, GameContext& ctx);
}  // namespace scenes
