#pragma once
// The battle as an editor would have laid it out in the game scene: the managers in their
// creation order, the world (tower, hero, markers), the battle screen and the templates.
#include <optional>

#include "scenes/scenes.h"
#include "core/engine.h"

namespace scenes {

// World layout the battle's fixed numbers assume.
namespace layout {
inline constexpr float kGroundY = -400.0f;    // the walkable line
inline constexpr float kTowerX = -760.0f;     // the hero stands here
inline constexpr float kTowerFloorY = -200.0f;  // top of the tower: its floor rests here
// Where the backdrop's three props go: standing on the ground, or flying for clouds and rocks.
inline constexpr core::Vec2 kPropStand[3] = {{-380, kGroundY + 6}, {420, kGroundY + 4}, {820, kGroundY + 8}};
inline constexpr core::Vec2 kPropFly[3] = {{-330, 330}, {360, 250}, {640, 230}};
}  // namespace layout

void register_battle_templates(core::Engine& engine);
void build_battle(core::Scene& scene, GameContext& ctx);

// Starts level N as the play action does (the testing aid behind --level).
void start_level(core::Scene& scene, int level);

}  // namespace scenes
