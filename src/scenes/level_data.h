#pragma once
// data/levels.json: every per-level value of the game, one entry per level number 0..160
// (entry 0 is the start entry, no playable level). Read and checked at start-up, then unpacked
// into the parallel arrays of the managers that own them.
#include <string>
#include <vector>

#include "scenes/data.h"

class GameController;

namespace scenes {

inline constexpr int kLevelEntries = 161;  // level numbers 0..160
inline constexpr int kMostWeakPoints = 12;  // the HUD has room for this many

// One vector per field, kLevelEntries long, indexed by the level number; grouped and named as
// the owning classes declare them.
struct LevelTable {
  struct {
    std::vector<int> Cost_Revive;
    std::vector<int> GiftCoinsPassLevel;
    std::vector<int> LifeEnemyForNextLevel;
    std::vector<int> EnemyMagiaForNextLevel;
    std::vector<int> PointsForNextLevel;
    std::vector<float> LifeBossForLevels;
    std::vector<std::string> Bosses;  // template names, empty on levels without a boss
    std::vector<bool> ActivateBoss;
    std::vector<bool> ActivateMiniBoss;
    std::vector<std::string> MiniBosses;  // template names, empty on levels without a mini-boss
    std::vector<bool> GetLevelBonnus;
    std::vector<bool> Victory;
    std::vector<int> disparos;
    std::vector<int> coin_ads;
  } game_controller;

  struct {
    std::vector<bool> active_new_enemys;
    std::vector<float> velocityTank;
    std::vector<int> life_basic_enemy;
    std::vector<int> life_tank_enemy;
    std::vector<int> ataque_basic;
    std::vector<int> ataque_pro;
    std::vector<int> max_waves_for_level;
    std::vector<int> max_count_enemy;
    std::vector<float> time_to_call;
    std::vector<bool> ActiveSkills;
  } new_enemys_controller;

  struct {
    std::vector<int> max;
    std::vector<float> time_to_call_enemy;
    std::vector<int> min_toattack;
    std::vector<int> max_toattack;
  } intanciate_grid;

  struct {
    std::vector<int> list_damage_for_level;
  } ui_miniboss;

  // The weak points of the level's boss (its template's list), in groups of three.
  struct {
    std::vector<int> points_to_damage;
  } boss_damage_control;

  // Starting values of the progress flags record.
  struct {
    std::vector<bool> GetGifSkill;
    std::vector<bool> GETADS;
    std::vector<bool> GETCOIN_LEVEL;
    std::vector<bool> GETRATEGAME;
  } avances_data;

  struct {
    std::vector<std::string> backgrounds;  // background picture names ("bg.<season>")
    std::vector<bool> change;
  } background_change;

  // Starting values of the level-map record (the first run's progress).
  struct {
    std::vector<bool> Ya_Lo_Pase;
    std::vector<float> barra_scaler;
    std::vector<int> starts;
  } lc_data;
};

// Every field of an entry, as "Class.field", in file order.
const std::vector<std::string>& level_field_names();

// Reads <data_dir>/levels.json. A bad file throws DataError with one message naming the file,
// the level and the field.
LevelTable load_levels(const std::string& data_dir);

// Copies the battle controller's per-level arrays into it.
void apply_levels(const LevelTable& table, GameController& gc);

}  // namespace scenes
