#include "rewards/Avances_data.h"

Avances_data* Avances_data::instance = nullptr;

// The per-level starting values come from the level data (the game scene copies them in).
Avances_data::Avances_data() = default;

void Avances_data::awake() { instance = this; }

Avances_data::~Avances_data() {
  if (instance == this) instance = nullptr;
}
