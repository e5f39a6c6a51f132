/*
 * Both level map hooks are empty and leave their arguments untouched.
 */
#include "app/levelmap_wiring.h"

namespace app {
void register_levelmap_templates(core::Engine&) {}
void build_levelmap(core::Scene&, GameContext&) {}
}  // namespace app
