#pragma once
// Wiring of the levelmap screens into the game scene: their templates and their scene objects.
#include "scenes/scenes.h"
#include "core/engine.h"

namespace scenes {
void register_levelmap_templates(core::Engine& engine);
void build_levelmap(core::Scene& scene, GameContext& ctx);
}  // namespace scenes
