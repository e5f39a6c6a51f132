#pragma once
// Switches the backdrop that the level map and the battle show, per level number.
#include <string>
#include <vector>

#include "core/object.h"
#include "core/renderable.h"

class BACKGROUND_CHANGE : public core::Component {
 public:
  std::string_view type_name() const override { return "BACKGROUND_CHANGE"; }
  static BACKGROUND_CHANGE* instance;

  std::vector<core::SpriteId> backgrounds;  // per level number: the sky picture ("bg.<k>.sky")
  std::vector<bool> change;                 // per level number
  core::SpriteRenderer* back = nullptr;     // the sky of the world backdrop

  // The other layers of the backdrop follow the sky's season: "bg.<k>.far", ".ground", ".prop.N".
  core::SpriteRenderer* far = nullptr;
  core::SpriteRenderer* ground = nullptr;
  std::vector<core::SpriteRenderer*> props;
  std::vector<core::Vec2> prop_stand_spots, prop_fly_spots;  // per prop

  void start() override;
  ~BACKGROUND_CHANGE() override;

  void updateMapOutCode(int mapcount);
  void NEXT_BACKGROUND();
  // Puts up the backdrop whose sky is `sky`, every layer of it.
  void set_back(core::SpriteId sky);
};
