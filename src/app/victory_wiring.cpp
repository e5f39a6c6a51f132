/*
 * Both functions are empty: calling them changes neither engine nor scene.
 */
#include "app/victory_wiring.h"

namespace app {
void register_victory_templates(core::Engine&) {}
void build_victory(core::Scene&, GameContext&) {}
}  // namespace app
