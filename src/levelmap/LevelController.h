#pragma once
#include <vector>

#include "core/object.h"
#include "core/ui.h"

class Starts_in_ButtonLevels;

// Filled in when the level map lands.
class LevelController : public core::Component {
 public:
  std::string_view type_name() const override { return "LevelController"; }
  static LevelController* instance;

  core::GameObject* Screen_Chosse_Level = nullptr;
  core::UiRect* screen_chosse = nullptr;
  core::GameObject* Level_elegido = nullptr;
  core::UiRect* level_elegido_transform = nullptr;
  std::vector<Starts_in_ButtonLevels*> starts_levels;
  std::vector<core::GameObject*> Level_Seasons;
  core::UiText* Season = nullptr;
  std::vector<core::SpriteId> TemporalMap;  // per season
  core::UiText* TITLE_LEVEL = nullptr;
  core::UiText* Porcentaje = nullptr;
  core::UiRect* barrita_scalable = nullptr;
  std::vector<core::GameObject*> candados;
  std::vector<core::GameObject*> starts_in_level_elegido;

  void awake() override;
  ~LevelController() override;

  void DesbloquearLevelInit();
  void Button_ChooseLevels();
  void Close_Screen();
};
