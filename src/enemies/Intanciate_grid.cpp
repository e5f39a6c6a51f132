#include "enemies/Intanciate_grid.h"

Intanciate_grid* Intanciate_grid::instance = nullptr;

void Intanciate_grid::awake() { instance = this; }

Intanciate_grid::~Intanciate_grid() {
  if (instance == this) instance = nullptr;
}

void Intanciate_grid::DesactivateBooleans() {}
void Intanciate_grid::Intance_in_grid() {}
