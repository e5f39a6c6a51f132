#pragma once
// Wiring of the victory screens into the game scene: their templates and their scene objects.
#include "app/scenes.h"
#include "core/engine.h"

namespace app {
void register_victory_templates(core::Engine& engine);
void build_victory(core::Scene& scene, GameContext& ctx);
}  // namespace app
