#pragma once
// An entry of the shop's hat list: selecting it equips or previews the hat, dresses the display
// figure and opens the item panel.
#include "equipment/ShopListEntry.h"
#include "equipment/ShopScriptable_HAT.h"

class Change_Items;

class Shop_hat_info : public ShopListEntry {
 public:
  std::string_view type_name() const override { return "Shop_hat_info"; }
  ShopScriptable_HAT SSH;
  Change_Items* Citems = nullptr;
  void ClickItemHat();
};
