#include "screens/TUTORIAL_CONTROLLER.h"

TUTORIAL_CONTROLLER* TUTORIAL_CONTROLLER::instance = nullptr;

void TUTORIAL_CONTROLLER::awake() { instance = this; }

TUTORIAL_CONTROLLER::~TUTORIAL_CONTROLLER() {
  if (instance == this) instance = nullptr;
}

void TUTORIAL_CONTROLLER::MoveTower() {}
void TUTORIAL_CONTROLLER::UpdateMano(bool) {}
void TUTORIAL_CONTROLLER::StartedHand() {}
void TUTORIAL_CONTROLLER::TutoRuleta() {}
void TUTORIAL_CONTROLLER::TutoRopa() {}
void TUTORIAL_CONTROLLER::TutoSkill() {}
void TUTORIAL_CONTROLLER::desactivetutos() {}

void TUTORIAL_CONTROLLER::TutoStart() {}
