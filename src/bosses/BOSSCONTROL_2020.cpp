#include "bosses/BOSSCONTROL_2020.h"

BOSSCONTROL_2020* BOSSCONTROL_2020::instance = nullptr;

void BOSSCONTROL_2020::awake() { instance = this; }

BOSSCONTROL_2020::~BOSSCONTROL_2020() {
  if (instance == this) instance = nullptr;
}

void BOSSCONTROL_2020::AnimationStart() {}
void BOSSCONTROL_2020::ResivoDaño() {}
void BOSSCONTROL_2020::Death() {}
void BOSSCONTROL_2020::Death_player() {}
void BOSSCONTROL_2020::desativateboss() {}
