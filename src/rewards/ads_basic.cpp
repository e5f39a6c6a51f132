#include "rewards/ads_basic.h"

ads_basic* ads_basic::instance = nullptr;

void ads_basic::awake() { instance = this; }

ads_basic::~ads_basic() {
  if (instance == this) instance = nullptr;
}

void ads_basic::GetCoinsLv() {}
void ads_basic::GetCoinsAds() {}
