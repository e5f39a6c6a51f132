#pragma once
// An entry of the shop's suit list: selecting it equips or previews the suit, dresses the display
// figure and opens the item panel.
#include "equipment/ShopListEntry.h"
#include "equipment/ShopScriptable.h"

class Change_Items;

class Shop_items_info : public ShopListEntry {
 public:
  std::string_view type_name() const override { return "Shop_items_info"; }
  ShopScriptable SSP;
  Change_Items* Citems = nullptr;
  void ClickItemRopa();
};
