#include "rewards/Avances_data.h"

Avances_data* Avances_data::instance = nullptr;

Avances_data::Avances_data() {
  // A skill gift in the middle of every half season, clear of the mini-boss and boss levels.
  for (int level = 5; level < kLevels; level += 10) GetGifSkill[size_t(level)] = true;
  // The rating panel is offered after a few early wins and then ever more rarely.
  for (int level : {4, 12, 30, 60, 100, 140}) GETRATEGAME[size_t(level)] = true;
}

void Avances_data::awake() { instance = this; }

Avances_data::~Avances_data() {
  if (instance == this) instance = nullptr;
}
