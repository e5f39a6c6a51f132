#pragma once
// Waits for the start-up, then starts the level asked for on the command line.
#include "core/object.h"

class LevelLauncher : public core::Component {
 public:
  std::string_view type_name() const override { return "LevelLauncher"; }
  int level = 1;
  void start() override;

  // Plays `level` as the popup's play button would, locks ignored.
  static void PlayLevel(int level);
};
