/*
 * Moves the level map between season pages and keeps the season number, page indexes and backdrop
 * in step. Seasons count from 1 and pages from 0, so season 3 is page 2. The arrow methods shift
 * the values, then show_changed_season clamps them, updates the screen and saves.
 */
#include "levelmap/lc_data.h"

#include <algorithm>
#include <string>

#include "audio/SOUND_CONTROLLER.h"
#include "levelmap/BACKGROUND_CHANGE.h"
#include "levelmap/LevelController.h"
#include "save/ManagerSave.h"

lc_data* lc_data::instance = nullptr;

void lc_data::awake() {
  instance = this;
  season = 1;
  min = 0;
  max = 7;
}

lc_data::~lc_data() {
  if (instance == this) instance = nullptr;
}

void lc_data::ChangeSeasonPositive() {
  if (season > 7) {
    SOUND_CONTROLLER::instance->ActivateSonido("error_skill_pos", 1.0f);
    return;
  }
  SOUND_CONTROLLER::instance->ActivateSonido("click", 0.5f);
  season += 1;
  desactive = active;
  active += 1;
  show_changed_season();
}

void lc_data::ChangeSeasonNegative() {
  if (season <= min) {
    SOUND_CONTROLLER::instance->ActivateSonido("error_skill_pos", 1.0f);
    return;
  }
  SOUND_CONTROLLER::instance->ActivateSonido("click", 0.5f);
  season -= 1;
  desactive = active;
  active -= 1;
  show_changed_season();
}

void lc_data::show_changed_season() {
  active = std::clamp(active, 0, kSeasons - 1);
  desactive = std::clamp(desactive, 0, kSeasons - 1);
  season = std::clamp(season, 1, kSeasons);
  LevelController& lc = *LevelController::instance;
  // Hiding must come before showing: stepping back from season 1 with min at 0 clamps both indexes
  // to 0, and that page has to end up visible.
  lc.Level_Seasons[size_t(desactive)]->set_active(false);
  lc.Level_Seasons[size_t(active)]->set_active(true);
  lc.Season->text = "SEASON " + std::to_string(season);
  BACKGROUND_CHANGE::instance->set_back(lc.TemporalMap[size_t(active)]);
  ManagerSave::Guardar("levelcontroller", this);
}

void lc_data::SetSeason(int seasons, int /*cual*/) {
  LevelController::instance->Season->text = "SEASON " + std::to_string(seasons);
  season = seasons;
}

void lc_data::ResetActive(int act) { active = act; }

void lc_data::InitializedMap() {
  LevelController& lc = *LevelController::instance;
  // Every reached season overrides the one before: the highest stays on show.
  for (int k = 1; k <= kSeasons; ++k) {
    // Season k counts as reached when entry 20 * (k - 1) is won: entry 0 for season 1, 20 for
    // season 2, 140 for season 8.
    if (!Ya_Lo_Pase[size_t(20 * (k - 1))]) continue;
    for (int p = 0; p < kSeasons; ++p) lc.Level_Seasons[size_t(p)]->set_active(p == k - 1);
    SetSeason(k, 0);
    active = k - 1;
    BACKGROUND_CHANGE::instance->updateMapOutCode(maxLevel);
  }
  ManagerSave::Guardar("levelcontroller", this);
}
