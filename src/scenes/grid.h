#pragma once
// Wiring of the grid subsystem into the game scene: its templates and its scene objects.
#include "scenes/scenes.h"
#include "core/engine.h"

namespace scenes {
void register_grid_templates(core::Engine& engine);
void build_grid(core::Scene& scene, GameContext& ctx);
}  // namespace scenes
