#include "levelmap/LevelController.h"

LevelController* LevelController::instance = nullptr;

void LevelController::awake() { instance = this; }

LevelController::~LevelController() {
  if (instance == this) instance = nullptr;
}

void LevelController::DesbloquearLevelInit() {}
void LevelController::Button_ChooseLevels() {}
void LevelController::Close_Screen() {}
