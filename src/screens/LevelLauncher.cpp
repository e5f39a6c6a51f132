#include "screens/LevelLauncher.h"

#include "battle/GameController.h"
#include "screens/Botones.h"

void LevelLauncher::start() {
  invoke("Launch", 0.3, [this] { PlayLevel(level); });
}

void LevelLauncher::PlayLevel(int level) {
  GameController::instance->level = level;
  Botones::instance->PlayLevels();
}
