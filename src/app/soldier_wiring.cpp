/*
 * Both functions are empty: calling them changes neither engine nor scene.
 */
#include "app/soldier_wiring.h"

namespace app {
void register_soldier_templates(core::Engine&) {}
void build_soldier(core::Scene&, GameContext&) {}
}  // namespace app
