/*
 * Makes one delayed call at start, to the level map or to PlayLevel, which stores the level in
 * GameController before PlayLevels, as that takes no argument.
 */
#include "screens/LevelLauncher.h"

#include "battle/GameController.h"
#include "levelmap/LevelController.h"
#include "screens/Botones.h"

void LevelLauncher::start() {
  if (open_map) {
    invoke("Launch", 0.3, [] { LevelController::instance->Button_ChooseLevels(); });
    return;
  }
  invoke("Launch", 0.3, [this] { PlayLevel(level); });
}

void LevelLauncher::PlayLevel(int level) {
  GameController::instance->level = level;
  Botones::instance->PlayLevels();
}
