#pragma once
// Waits for the start-up, then starts the level asked for on the command line, or opens the
// level map when the game comes back from the mini game.
#include "core/object.h"

class LevelLauncher : public core::Component {
 public:
  std::string_view type_name() const override { return "LevelLauncher"; }
  int level = 1;
  bool open_map = false;  // back from the mini game: the level map instead of a level
  void start() override;

  // Plays `level` as the popup's play button would, locks ignored.
  static void PlayLevel(int level);
};
