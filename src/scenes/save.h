#pragma once
// Wiring of the save subsystem into the game scene: its templates and its scene objects.
#include "scenes/scenes.h"
#include "core/engine.h"

namespace scenes {
void register_save_templates(core::Engine& engine);
void build_save(core::Scene& scene, GameContext& ctx);
}  // namespace scenes
