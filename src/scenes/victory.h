#pragma once
// Wiring of the victory screens into the game scene: their templates and their scene objects.
#include "scenes/scenes.h"
#include "core/engine.h"

namespace scenes {
void register_victory_templates(core::Engine& engine);
void build_victory(core::Scene& scene, GameContext& ctx);
}  // namespace scenes
