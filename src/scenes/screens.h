#pragma once
// The menus as an editor would have laid them out: the title, the shop with its tabs, the coin
// panel, the pause/options panel, the information screen and the continue screen.
#include "scenes/scenes.h"
#include "core/engine.h"

namespace scenes {
void register_menus_templates(core::Engine& engine);
void build_menus(core::Scene& scene, GameContext& ctx);
// The tutorial's hands, dim layer and hint bubbles, over the screens they point into; built last.
void build_tutorial(core::Scene& scene);
}  // namespace scenes
