/*
 * Publishes the last awakened component as `instance`; destroying an earlier one leaves it set.
 */
#include "rewards/ruleta_data.h"

ruleta_data* ruleta_data::instance = nullptr;

void ruleta_data::awake() { instance = this; }

ruleta_data::~ruleta_data() {
  if (instance == this) instance = nullptr;
}
