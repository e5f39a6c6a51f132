#pragma once
// An entry of the shop's weapon list: selecting it equips or previews the weapon, dresses the display
// figure and opens the item panel.
#include "equipment/ShopListEntry.h"
#include "equipment/ShopScriptable_ARMA.h"

class Change_Items;

class shop_arma_info : public ShopListEntry {
 public:
  std::string_view type_name() const override { return "shop_arma_info"; }
  ShopScriptable_ARMA SSA;
  Change_Items* Citems = nullptr;
  void ClickItemArma();
};
