/*
 * Publishes the awakened component through a static pointer that its own destruction clears.
 */
#include "battle/GENERAL_TEXT.h"

GENERAL_TEXT* GENERAL_TEXT::instance = nullptr;

void GENERAL_TEXT::awake() { instance = this; }

GENERAL_TEXT::~GENERAL_TEXT() {
  if (instance == this) instance = nullptr;
}
