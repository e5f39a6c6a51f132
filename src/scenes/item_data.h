#pragma once
// data/items.json: the catalogue of hats, suits and weapons, read and checked when the game
// scene is built. A bad file throws DataError naming the file, the entry and the field.
#include <string>
#include <string_view>
#include <vector>

namespace scenes {

struct ItemEntry {
  std::string name, description;
  int price = 0, life = 0, magic = 0;
  int shots = 1;       // weapons: projectiles per firing
  int projectile = 0;  // weapons: the shot picture and its hit burst
};

struct ItemCatalogue {
  std::vector<ItemEntry> hats, suits, weapons;
};

ItemCatalogue load_items(const std::string& data_dir);
ItemCatalogue read_items(std::string_view text);  // the file's text (tests)

}  // namespace scenes
