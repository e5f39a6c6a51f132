#include "equipment/shop_data.h"

shop_data* shop_data::instance = nullptr;

// The starting owned flags and equipped items come from the data files (the game scene copies
// them in).
void shop_data::awake() { instance = this; }

shop_data::~shop_data() {
  if (instance == this) instance = nullptr;
}
