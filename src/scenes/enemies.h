#pragma once
// Wiring of the soldier subsystem into the game scene: its templates and its scene objects.
#include <string>

#include "scenes/scenes.h"
#include "core/engine.h"

namespace scenes {
void register_soldier_templates(core::Engine& engine);
void build_soldier(core::Scene& scene, GameContext& ctx);
// A foot soldier on `o` with weapon look `look`; a dress ("miniboss.3") gives it that head and
// tabard in place of the soldier's.
void build_soldier_body(core::GameObject& o, int look, const std::string& dress = {});
}  // namespace scenes
