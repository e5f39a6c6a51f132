#include "missions/MisionComponets.h"

MisionComponets* MisionComponets::instance = nullptr;

void MisionComponets::awake() { instance = this; }

MisionComponets::~MisionComponets() {
  if (instance == this) instance = nullptr;
}

void MisionComponets::DesAvisar() {}
void MisionComponets::set_kill_enemy() {}
void MisionComponets::set_kill_bird() {}
void MisionComponets::set_kill_aracnide() {}
void MisionComponets::set_kill_tank() {}
