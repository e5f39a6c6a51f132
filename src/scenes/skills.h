#pragma once
// The skills: the shop's skills tab, the three battle slots with their buttons, the hero's soul
// barrier and double-damage aura, the rain markers and the skills' effect templates.
#include "core/engine.h"
#include "core/scene.h"

namespace scenes {

struct GameContext;

void register_skill_templates(core::Engine& engine);
// After the hero, the battle's HUD and the shop exist.
void build_skills(core::Scene& s, GameContext& ctx);
// An enemy's own barrier on a soldier template.
void add_enemy_barrier(core::GameObject& soldier);

}  // namespace scenes
