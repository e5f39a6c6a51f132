#include "levelmap/lc_data.h"

lc_data* lc_data::instance = nullptr;

void lc_data::awake() {
  instance = this;
  season = 1;
  min = 0;
  max = 7;
}

lc_data::~lc_data() {
  if (instance == this) instance = nullptr;
}

// Filled in when the level map lands.
void lc_data::InitializedMap() {}
