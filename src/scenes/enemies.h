#pragma once
// Wiring of the soldier subsystem into the game scene: its templates and its scene objects.
#include "scenes/scenes.h"
#include "core/engine.h"

namespace scenes {
void register_soldier_templates(core::Engine& engine);
void build_soldier(core::Scene& scene, GameContext& ctx);
}  // namespace scenes
