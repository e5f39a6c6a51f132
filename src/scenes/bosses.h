#pragma once
// Wiring of the boss fights into the game scene: the eight boss templates, their stones, spike
// and effects, the patterns' markers, the damage table and the HUD's boss panel.
#include "scenes/scenes.h"
#include "core/engine.h"

namespace core {
class GameObject;
}

namespace scenes {
void register_boss_templates(core::Engine& engine);
void build_bosses(core::Scene& scene, GameContext& ctx);
// The mini-boss's dialogue panel, with a portrait and a voice for each mini-boss.
void build_miniboss_panel(core::Scene& scene, GameContext& ctx);
// The HUD's boss panel under the level plate.
void build_boss_hud(core::Scene& scene, core::GameObject& hud);
}  // namespace scenes
