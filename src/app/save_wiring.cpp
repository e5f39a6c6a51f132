/*
 * Both functions are empty: calling them changes neither engine nor scene.
 */
#include "app/save_wiring.h"

namespace app {
void register_save_templates(core::Engine&) {}
void build_save(core::Scene&, GameContext&) {}
}  // namespace app
