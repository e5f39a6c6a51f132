#pragma once
// The level map: one page of level buttons per season, the locks, the stars of won levels and the
// chosen-level popup. It also owns the two ways a victory changes the progress record.
#include <vector>

#include "core/object.h"
#include "core/render.h"
#include "core/ui.h"

class Starts_in_ButtonLevels;

class LevelController : public core::Component {
 public:
  std::string_view type_name() const override { return "LevelController"; }
  static LevelController* instance;

  core::GameObject* Screen_Chosse_Level = nullptr;
  core::UiRect* screen_chosse = nullptr;
  core::GameObject* Level_elegido = nullptr;
  core::UiRect* level_elegido_transform = nullptr;
  std::vector<Starts_in_ButtonLevels*> starts_levels;  // per level number
  std::vector<core::GameObject*> Level_Seasons;        // index = season - 1
  core::UiText* Season = nullptr;
  std::vector<core::SpriteId> TemporalMap;  // per season
  core::UiText* TITLE_LEVEL = nullptr;
  core::UiText* Porcentaje = nullptr;
  core::UiRect* barrita_scalable = nullptr;
  std::vector<core::GameObject*> candados;  // per level number
  std::vector<core::GameObject*> starts_in_level_elegido;

  void awake() override;
  ~LevelController() override;

  void Button_ChooseLevels();
  void ActivateLevelElegidoScreen(int level);
  void DesactivateLevelElegidoScreen();
  void Close_Screen();
  void Desactivame();
  void DesbloquearLevel(int level);
  void UpdatearStatsLevels(float scalarbarra, int get_starts);
  void DesbloquearLevelInit();

 private:
  // The lock of a level number, or null past the end of the list (the unlock after the last
  // level names 161).
  core::GameObject* candado(int i) const;
};
