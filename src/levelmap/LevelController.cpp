/*
 * Opens and closes the level map and its chosen-level popup, and applies a victory to the progress
 * record. The progress itself lives in lc_data; this class turns it into locks, stars and bar
 * widths. Choosing a level writes its number into GameController, and UpdatearStatsLevels later
 * reads that number to know which entry to fill. LevelController, lc_data and the other singletons
 * must exist before a button is pressed, since their instances are used without a check.
 */
#include "levelmap/LevelController.h"

#include <string>

#include "audio/SOUND_CONTROLLER.h"
#include "battle/GameController.h"
#include "core/log.h"
#include "core/tween.h"
#include "enemies/Intanciate_grid.h"
#include "levelmap/Starts_in_ButtonLevels.h"
#include "levelmap/lc_data.h"
#include "rewards/Avances_data.h"
#include "save/ManagerSave.h"
#include "screens/ScreenLock.h"
#include "screens/TUTORIAL_CONTROLLER.h"

LevelController* LevelController::instance = nullptr;

namespace {
// Anchor x of the map panel in view and slid away; Button_ChooseLevels and Close_Screen move it
// between the two.
constexpr float kMapInX = -80.0f;
constexpr float kMapOutX = 790.0f;
}  // namespace

void LevelController::awake() { instance = this; }

LevelController::~LevelController() {
  // Cleared only while it still points here, so a newer controller that has taken over stays
  // registered.
  if (instance == this) instance = nullptr;
}

core::GameObject* LevelController::candado(int i) const {
  if (i < 0 || size_t(i) >= candados.size()) return nullptr;
  return candados[size_t(i)];
}

void LevelController::Button_ChooseLevels() {
  lc_data& lc = *lc_data::instance;
  // Selects the season page before the map becomes visible.
  lc.InitializedMap();
  Intanciate_grid::instance->DesactivateBooleans();
  if (Avances_data::instance->TUTORIAL_LEVEL) {
    core::log_debug("OK");
    TUTORIAL_CONTROLLER::instance->UpdateMano(true);
  }
  SOUND_CONTROLLER::instance->ActivateSonido("button_level", 1.0f);
  Screen_Chosse_Level->set_active(true);
  for (int i = 0; i < lc.maxLevel; ++i)
    if (core::GameObject* c = candado(i)) c->set_active(false);
  // Stars are only switched on: the record's star counts only rise.
  for (int j = 1; j < lc.maxLevel && size_t(j) < starts_levels.size() && size_t(j) < lc.starts.size(); ++j) {
    int n = lc.starts[size_t(j)];
    if (n < 1 || n > 3) continue;
    Starts_in_ButtonLevels& holder = *starts_levels[size_t(j)];
    for (int s = 0; s < n; ++s) holder.Starts[size_t(s)]->set_active(true);
  }
  core::tween::anchor_pos_x(screen_chosse->game_object(), kMapInX, 0.5);
}

// A level opens once the one before it is won: level 5 needs entry 4, and level 1 needs the start
// entry 0.
void LevelController::ActivateLevelElegidoScreen(int level) {
  if (Avances_data::instance->TUTORIAL_LEVEL) TUTORIAL_CONTROLLER::instance->UpdateMano(true);
  lc_data& lc = *lc_data::instance;
  // Only the buttons of levels 1..160 call this; any other number has no entry to open.
  if (level < 1 || size_t(level) >= lc.Ya_Lo_Pase.size() || !lc.Ya_Lo_Pase[size_t(level - 1)]) {
    SOUND_CONTROLLER::instance->ActivateSonido("error_skill_pos", 1.0f);
    core::log_debug("NO PUEDES ENTRAR AQUI DEBERIAMOS PPONER SONIDO MALO");
    return;
  }
  SOUND_CONTROLLER::instance->ActivateSonido("select_level", 1.0f);
  // Set only after the check above, so a refused press keeps the earlier choice.
  GameController::instance->level = level;

  core::GameObject& bar = barrita_scalable->game_object();
  // The reset takes 0.01 s and the growth waits 0.02 s, so the two tweens do not overlap and the
  // bar grows from zero.
  core::tween::scale_x(bar, 0.0f, 0.01);
  TITLE_LEVEL->text = "LEVEL " + std::to_string(level);
  core::tween::scale_x(bar, lc.barra_scaler[size_t(level)], 0.2).set_delay(0.02);

  int shown = -1;
  switch (lc.starts[size_t(level)]) {
    case 0: Porcentaje->text = ""; shown = 0; break;
    case 1: Porcentaje->text = "NICE"; shown = 1; break;
    case 2: Porcentaje->text = "GREAT"; shown = 2; break;
    case 3: Porcentaje->text = "FANTASTIC"; shown = 3; break;
    default: break;  // any other count leaves the popup as it was
  }
  // A count of 2 lights stars 0 and 1 and hides star 2; -1 skips the loop and keeps the stars as
  // they were.
  if (shown >= 0)
    for (int s = 0; s < 3; ++s) starts_in_level_elegido[size_t(s)]->set_active(s < shown);

  Level_elegido->set_active(true);
  ScreenLock::opening(Level_elegido);
  core::tween::scale(level_elegido_transform->game_object(), 1.0f, 0.25);
}

void LevelController::DesactivateLevelElegidoScreen() {
  SOUND_CONTROLLER::instance->ActivateSonido("back", 1.0f);
  Level_elegido->set_active(false);
  // Shrunk to nothing, so the next opening grows it again.
  core::tween::scale(level_elegido_transform->game_object(), 0.0f, 0.1);
}

void LevelController::Close_Screen() {
  SOUND_CONTROLLER::instance->ActivateSonido("back", 1.0f);
  ScreenLock::closing(Level_elegido);  // the popup goes with the map
  core::tween::anchor_pos_x(screen_chosse->game_object(), kMapOutX, 0.5);
  // The delay equals the length of the slide, so the map is hidden only once it has moved out.
  invoke("Desactivame", 0.5, [this] { Desactivame(); });
}

void LevelController::Desactivame() {
  Screen_Chosse_Level->set_active(false);
  Level_elegido->set_active(false);
}

void LevelController::DesbloquearLevel(int level) {
  lc_data& lc = *lc_data::instance;
  // The highest level only rises: winning level 3 with maxLevel 10 changes nothing, while winning
  // level 10 makes it 11.
  if (lc.maxLevel < level + 1) {
    lc.maxLevel = level + 1;
    // After the last level this names 161, which has no lock.
    if (core::GameObject* c = candado(level + 1)) c->set_active(false);
  }
  ManagerSave::Guardar("levelcontroller", &lc);
}

void LevelController::UpdatearStatsLevels(float scalarbarra, int get_starts) {
  lc_data& lc = *lc_data::instance;
  int n = GameController::instance->level;
  // Called inside a victory, before the level number advances; a number past the table records nothing.
  if (n < 0 || size_t(n) >= lc.Ya_Lo_Pase.size() || size_t(n) >= lc.starts.size() || size_t(n) >= lc.barra_scaler.size())
    return;
  // The bar keeps the best result: 0.7 stays after a later 0.5. These changes are in memory only;
  // DesbloquearLevel is the method here that hands the record to ManagerSave.
  if (scalarbarra > lc.barra_scaler[size_t(n)]) lc.barra_scaler[size_t(n)] = scalarbarra;
  lc.starts[size_t(n)] = get_starts;
  lc.Ya_Lo_Pase[size_t(n)] = true;
}

void LevelController::DesbloquearLevelInit() {
  // Includes maxLevel itself: with 5, locks 0 to 5 are hidden.
  for (int i = 0; i <= lc_data::instance->maxLevel; ++i)
    if (core::GameObject* c = candado(i)) c->set_active(false);
}
