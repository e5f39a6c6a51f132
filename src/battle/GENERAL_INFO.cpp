/*
 * Sums base values, equipment and skill bonuses into the hero's life and magic totals, and looks
 * up the enemy's figures by level. start() computes the totals before handing them to the hero,
 * and UpdatestatsPlayer() repeats that pair. The preview totals go to the shop only and leave the
 * real ones alone.
 */
#include "battle/GENERAL_INFO.h"

#include <string>

#include "battle/GENERAL_TEXT.h"
#include "battle/GameController.h"
#include "core/engine.h"
#include "core/ui.h"
#include "equipment/Shop_Controller.h"
#include "hero/New_Player_Controller.h"

GENERAL_INFO* GENERAL_INFO::instance = nullptr;

void GENERAL_INFO::awake() {
  instance = this;
  life_generic = 100;
  magic_generic = 100;
}

void GENERAL_INFO::start() {
  SetLifeAndMagic_Real();
  UpdateStatsEnemy();
  hand_totals_to_hero();
}

GENERAL_INFO::~GENERAL_INFO() {
  if (instance == this) instance = nullptr;
}

void GENERAL_INFO::SetLifeAndMagic_Real() {
  real_life = life_generic + _life_ropa + _life_arma + _Add_life_Skill + _life_hat;
  SetOnlyMagicReal();
  // The shot count reaches the hero here, not through InitializeSkills.
  New_Player_Controller::instance->countingshots = count_shoot;
}

// Recomputes magic alone, leaving life untouched; a sum of 150 at a factor of 2 gives 300.
void GENERAL_INFO::SetOnlyMagicReal() {
  real_magia = scaled_magic(magic_generic + _magic_ropa + _magic_arma + _Add_magic_Skill + _magic_hat);
}

void GENERAL_INFO::SetLifeAndMagic_False() {
  Shop_Controller* shop = Shop_Controller::instance;
  shop->cantidad_vida = life_generic + _false_life_ropa + _false_life_arma + _Add_life_Skill + _false_life_hat;
  shop->cantidad_magia =
      scaled_magic(_false_magia_ropa + magic_generic + _false_magia_arma + _Add_magic_Skill + _false_magia_hat);
}

void GENERAL_INFO::UpdateStatsEnemy() {
  const GameController* gc = GameController::instance;
  // A level outside the tables keeps the last statistics rather than reading past the end.
  const size_t level = size_t(gc->level);
  // A negative level becomes a huge size_t, so this one comparison rejects it too.
  if (level < gc->LifeEnemyForNextLevel.size()) enemy_life = gc->LifeEnemyForNextLevel[level];
  if (level < gc->EnemyMagiaForNextLevel.size()) enemy_magia = gc->EnemyMagiaForNextLevel[level];
  // The "/500" is fixed text, whatever the values.
  GENERAL_TEXT::instance->txt_enemy_life->text = std::to_string(enemy_life) + "/500";
  GENERAL_TEXT::instance->txt_enemy_magia->text = std::to_string(enemy_magia) + "/500";
}

void GENERAL_INFO::Calculate_a_RandomDamage() {
  enemy_magia_random = enemy_magia / 2;
  // The upper bound is excluded: for 101 the draw runs from 50 to 100.
  enemy_magia_final = engine().random().range(enemy_magia / 2, enemy_magia);
}

void GENERAL_INFO::UpdatestatsPlayer() {
  SetLifeAndMagic_Real();
  hand_totals_to_hero();
}

void GENERAL_INFO::hand_totals_to_hero() {
  New_Player_Controller::instance->InitializeSkills(real_life, real_coins, real_magia, Evasion);
}
