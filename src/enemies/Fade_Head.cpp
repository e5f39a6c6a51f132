#include "enemies/Fade_Head.h"

Fade_Head* Fade_Head::instance = nullptr;

void Fade_Head::awake() { instance = this; }

Fade_Head::~Fade_Head() {
  if (instance == this) instance = nullptr;
}

