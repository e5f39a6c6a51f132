#include "screens/UIANIMATION.h"

UIANIMATION* UIANIMATION::instance = nullptr;

void UIANIMATION::start() { instance = this; }

UIANIMATION::~UIANIMATION() {
  if (instance == this) instance = nullptr;
}

void UIANIMATION::VictoryClose() {}
void UIANIMATION::VictoryIntro() {}
