#pragma once
// The scenes as an editor would have built them: scene 0 loads, scene 1 is the game.
#include <functional>
#include <memory>
#include <optional>

#include "scenes/data.h"
#include "scenes/dialogue_data.h"
#include "scenes/item_data.h"
#include "scenes/level_data.h"
#include "core/engine.h"

namespace scenes {

struct GameContext {
  GameData data;
  LevelTable levels;
  ItemCatalogue items;
  std::vector<MiniBossDialogue> dialogue;
  bool data_loaded = false;
  std::optional<int> start_level;  // --level: start this level once the game is up
  bool back_to_map = false;        // the game scene comes back from the mini game: open the map
};

void register_scenes(core::Engine& engine, GameContext& context);

// Starts reading and checking the data files on another thread (once), so that the game scene's
// data step, which takes them in its fixed place, does not wait on them; a bad file still stops
// the start at that step. Without threads the step reads them itself.
void prefetch_game_data();
// Waits for that reader. A run that ends before the data step must call it before it returns from
// main: the reader's own function-local statics are destroyed at exit before the reader's handle.
void finish_game_data_prefetch();

// Sky, far layer, ground and props of one season, in the world behind everything.
void build_backdrop(core::Scene& scene, int season);

}  // namespace scenes
