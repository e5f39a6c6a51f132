#pragma once
// An entry of the shop's suit list: selecting it equips or previews the suit, dresses the display
// figure and opens the item panel.
#include "core/object.h"
#include "equipment/ShopScriptable.h"

class Change_Items;

class Shop_items_info : public core::Component {
 public:
  std::string_view type_name() const override { return "Shop_items_info"; }
  ShopScriptable SSP;
  Change_Items* Citems = nullptr;
  void ClickItemRopa();
};
