#pragma once
// The equipment as an editor would have laid it out: the hero's parts (one routine for the hero
// in the world and the shop's display figure), the shop's item lists, the item panel, the shown
// statistics, and the catalogue handed to the shop controller.
#include <vector>

#include "scenes/scenes.h"
#include "core/object.h"

namespace scenes {

struct FigureParts {
  core::GameObject* body = nullptr;    // the upper body, turned while aiming (world figure)
  core::GameObject* arm = nullptr;     // the weapon arm (world figure)
  core::GameObject* weapon = nullptr;  // holds the weapon pictures (world figure)
  std::vector<core::GameObject*> hats, suits, weapons;  // one part per item number, item 0 shown
};

// The hero in the world under `root` (feet at its origin, facing right).
FigureParts build_world_figure(core::Scene& scene, core::GameObject& root);
// The same figure as UI images under a UI rect (feet at its bottom centre), `scale` canvas units
// per world unit, the weapon arm raised a little.
FigureParts build_ui_figure(core::Scene& scene, core::GameObject& root, float scale);

// The shop controller, the item screens on the shop's hat, weapon and suit panels, and the
// links of the dresser. After the menus and the save manager.
void build_equipment(core::Scene& scene, GameContext& ctx);

}  // namespace scenes
