#pragma once
// One suit of the catalogue, as prepared with the scene; the live game never changes it.
struct ShopScriptable {
  int type_item = 0;  // 0: selecting it fills the item panel
  bool comprado = false;  // not used by the live game
  int Ropa_numero = 0;    // its index in the catalogue
  int precio = 0;         // price in coins
  int life_info = 0;      // life bonus
  int coins_info = 0;     // not used
  int magia_info = 0;     // magic bonus
};
