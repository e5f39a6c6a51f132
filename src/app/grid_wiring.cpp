/*
 * Gives the grid scene two empty hooks that ignore their arguments.
 */
#include "app/grid_wiring.h"

namespace app {
void register_grid_templates(core::Engine&) {}
void build_grid(core::Scene&, GameContext&) {}
}  // namespace app
