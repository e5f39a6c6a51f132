#pragma once
// The mini game's scene (scene 2) and the fade that covers the battle while it loads.
#include "core/engine.h"

namespace scenes {

struct GameContext;

inline constexpr int kMiniGameScene = 2;

void register_minigame(core::Engine& engine, GameContext& context);
// In the game scene: the loader's black cover, over every screen.
void build_minigame_loader(core::Scene& scene);

}  // namespace scenes
