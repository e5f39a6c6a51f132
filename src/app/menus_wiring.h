#pragma once
// The menus as an editor would have laid them out: the title, the shop with its tabs, the coin
// panel, the pause/options panel, the information screen and the continue screen.
#include "app/scenes.h"
#include "core/engine.h"

namespace app {
void register_menus_templates(core::Engine& engine);
void build_menus(core::Scene& scene, GameContext& ctx);
}  // namespace app
