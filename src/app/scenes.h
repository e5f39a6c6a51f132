#pragma once
// The scenes as an editor would have built them: scene 0 loads, scene 1 is the game.
#include <functional>
#include <memory>

#include "app/data.h"
#include "core/engine.h"

namespace app {

struct GameContext {
  GameData data;
  bool data_loaded = false;
};

void register_scenes(core::Engine& engine, GameContext& context);

// The hero drawn from its parts under `parent` (feet at the parent's origin), facing right.
core::GameObject& build_hero_figure(core::Scene& scene, core::GameObject& parent, int hat, int suit, int weapon,
                                    int base_order);

// A looping music channel for screens that play one track (until the sound controller exists).
class MusicPlayer : public core::Component {
 public:
  std::string_view type_name() const override { return "MusicPlayer"; }
  std::string clip_name;
  float volume = 0.5f;
  void start() override;
  ~MusicPlayer() override;

 private:
  std::unique_ptr<core::AudioChannel> channel_;
};

}  // namespace app
