#include "screens/TUTORIAL_CONTROLLER.h"

TUTORIAL_CONTROLLER* TUTORIAL_CONTROLLER::instance = nullptr;

void TUTORIAL_CONTROLLER::awake() { instance = this; }

TUTORIAL_CONTROLLER::~TUTORIAL_CONTROLLER() {
  if (instance == this) instance = nullptr;
}

void TUTORIAL_CONTROLLER::MoveTower() {}
