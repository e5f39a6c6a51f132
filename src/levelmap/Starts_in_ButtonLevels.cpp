/*
 * Refreshes the gift mark on each enable; a level outside the gift list shows none.
 */
#include "levelmap/Starts_in_ButtonLevels.h"

#include "rewards/Avances_data.h"

void Starts_in_ButtonLevels::on_enable() {
  if (!regalo) return;
  const std::vector<bool>& gifts = Avances_data::instance->GetGifSkill;
  bool gift = level >= 0 && size_t(level) < gifts.size() && gifts[size_t(level)];
  regalo->set_active(gift);
}
