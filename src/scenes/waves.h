#pragma once
// Wiring of the wave director into the game scene: the bird, spider and tank templates, their
// effects, the entry points, the "out" zones and the tanks' marker.
#include "scenes/scenes.h"
#include "core/engine.h"

namespace scenes {
void register_wave_templates(core::Engine& engine);
void build_waves(core::Scene& scene, GameContext& ctx);
}  // namespace scenes
