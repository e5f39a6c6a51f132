#pragma once
// The numbers that decide a fight: the hero's totals built from base values, equipment and stat
// skills, the shop's preview bonuses, and the enemy statistics of the current level.
#include <string>
#include <type_traits>

#include "core/record.h"
#include "core/object.h"

class UIANIMATION;

class GENERAL_INFO : public core::Component {
 public:
  // Bounds of stored figures: a sum of a few of them never overflows.
  static constexpr int kMaxStat = 100000000;
  static constexpr float kMaxFactor = 1000.0f;
  static constexpr int kMaxShots = 5;  // shots per firing
  std::string_view type_name() const override { return "GENERAL_INFO"; }

  UIANIMATION* ui_anim = nullptr;
  static GENERAL_INFO* instance;
  int real_life = 0;
  int real_coins = 0;
  int real_magia = 0;
  int life_generic = 0;
  int magic_generic = 0;
  int _life_ropa = 0;
  int _magic_ropa = 0;
  int _life_arma = 0;
  int _life_hat = 0;
  int _magic_hat = 0;
  int _magic_arma = 0;
  int _Add_life_Skill = 0;
  int _Add_magic_Skill = 0;
  float _multiply_damage = 1;  // neutral until double damage runs
  int _false_life_hat = 0;
  int _false_magia_hat = 0;
  int _false_life_ropa = 0;
  int _false_magia_ropa = 0;
  int _false_life_arma = 0;
  int _false_magia_arma = 0;
  int count_shoot = 1;
  int Evasion = 0;
  int enemy_life = 0;
  int enemy_magia = 0;
  int enemy_magia_random = 0;
  int enemy_magia_final = 0;

  void awake() override;
  void start() override;
  ~GENERAL_INFO() override;

  void SetLifeAndMagic_Real();
  void SetOnlyMagicReal();
  void SetLifeAndMagic_False();
  void UpdateStatsEnemy();
  void Calculate_a_RandomDamage();
  void UpdatestatsPlayer();

  // The stored record "generalinfo".
  template <class V>
  void fields(V& v) {
    v.ref("ui_anim");
    v("real_life", real_life, 0, kMaxStat);
    v("real_coins", real_coins, 0, kMaxStat);
    v("real_magia", real_magia, 0, kMaxStat);
    v("life_generic", life_generic, 0, kMaxStat);
    v("magic_generic", magic_generic, 0, kMaxStat);
    v("_life_ropa", _life_ropa, 0, kMaxStat);
    v("_magic_ropa", _magic_ropa, 0, kMaxStat);
    v("_life_arma", _life_arma, 0, kMaxStat);
    v("_life_hat", _life_hat, 0, kMaxStat);
    v("_magic_hat", _magic_hat, 0, kMaxStat);
    v("_magic_arma", _magic_arma, 0, kMaxStat);
    v("_Add_life_Skill", _Add_life_Skill, 0, kMaxStat);
    v("_Add_magic_Skill", _Add_magic_Skill, 0, kMaxStat);
    if constexpr (std::is_same_v<V, core::RecordWriter> || std::is_same_v<V, core::RecordReader>) {
      // Double damage lives only while it runs: the record always holds 1 and never sets it.
      float stored = 1;
      v("_multiply_damage", stored, 0.0f, kMaxFactor);
    } else {
      v("_multiply_damage", _multiply_damage, 0.0f, kMaxFactor);
    }
    v("_false_life_hat", _false_life_hat, 0, kMaxStat);
    v("_false_magia_hat", _false_magia_hat, 0, kMaxStat);
    v("_false_life_ropa", _false_life_ropa, 0, kMaxStat);
    v("_false_magia_ropa", _false_magia_ropa, 0, kMaxStat);
    v("_false_life_arma", _false_life_arma, 0, kMaxStat);
    v("_false_magia_arma", _false_magia_arma, 0, kMaxStat);
    v("count_shoot", count_shoot, 0, kMaxShots);
    v("Evasion", Evasion, 0, kMaxStat);
    v("enemy_life", enemy_life, 0, kMaxStat);
    v("enemy_magia", enemy_magia, 0, kMaxStat);
    v("enemy_magia_random", enemy_magia_random, 0, kMaxStat);
    v("enemy_magia_final", enemy_magia_final, 0, kMaxStat);
  }

 private:
  // Magic terms are summed as whole numbers, then scaled and cut toward zero.
  int scaled_magic(int sum) const { return static_cast<int>(_multiply_damage * static_cast<float>(sum)); }
  void hand_totals_to_hero();
};
