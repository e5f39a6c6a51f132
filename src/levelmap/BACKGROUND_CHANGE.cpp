#include "levelmap/BACKGROUND_CHANGE.h"

BACKGROUND_CHANGE* BACKGROUND_CHANGE::instance = nullptr;

void BACKGROUND_CHANGE::start() { instance = this; }

BACKGROUND_CHANGE::~BACKGROUND_CHANGE() {
  if (instance == this) instance = nullptr;
}

void BACKGROUND_CHANGE::NEXT_BACKGROUND() {}
