#pragma once
// The mission screen as an editor would have laid it out: its three tabs of rows with their
// texts, bars and claim buttons, the badge on the title's mission button and the victory notice.
#include "scenes/scenes.h"
#include "core/engine.h"

namespace scenes {
void build_missions(core::Scene& scene, GameContext& ctx);
}  // namespace scenes
