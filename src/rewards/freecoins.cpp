#include "rewards/freecoins.h"

freecoins* freecoins::instance = nullptr;

void freecoins::awake() { instance = this; }

freecoins::~freecoins() {
  if (instance == this) instance = nullptr;
}

void freecoins::getCoins() {}
void freecoins::getCoinsRate() {}
