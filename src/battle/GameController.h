#pragma once
// The spine of a battle: the level, the coin purse, the kills that fill the level bar, the shot
// tally, the head-shot streak and the flags every battle component reads.
#include <optional>
#include <string>
#include <vector>

#include "core/animator.h"
#include "core/object.h"
#include "core/sequence.h"
#include "core/ui.h"

class ads_basic;
class PRELOAD_SCENE_MINI;
class Fade_Head;

class GameController : public core::Component {
 public:
  std::string_view type_name() const override { return "GameController"; }
  static GameController* instance;

  core::UiText* demo_kills = nullptr;
  int shoots_x_play = 0;
  core::Ref<core::GameObject> bossclone;
  core::Ref<core::Animator> BossAniClone;  // the boss may be gone: read it only while it lives
  core::Ref<core::GameObject> miniclone;
  core::GameObject* posBoss = nullptr;
  core::GameObject* posMini = nullptr;
  ads_basic* ad = nullptr;
  int primergame = 0;
  core::UiText* cost_revieme = nullptr;
  std::vector<int> Cost_Revive;
  bool BOSSDEATH_ENDGAME = false;
  PRELOAD_SCENE_MINI* preload_mini = nullptr;
  Fade_Head* fhead = nullptr;
  int Coins = 0;
  // The purse is held within 0..kMaxCoins: on every change and when it is read from the store.
  static constexpr int kMaxCoins = 999999999;
  static int held_coins(long long coins) { return int(coins < 0 ? 0 : coins > kMaxCoins ? kMaxCoins : coins); }
  core::UiText* Coins_init = nullptr;
  core::UiText* Coins_resultados = nullptr;
  std::vector<int> GiftCoinsPassLevel;
  int level = 1;
  core::UiText* level_txt = nullptr;
  int enemy_deaths = 0;
  std::vector<int> LifeEnemyForNextLevel;
  std::vector<int> EnemyMagiaForNextLevel;
  std::vector<int> PointsForNextLevel;
  std::vector<float> LifeBossForLevels;
  float lifebosstemporal = 0;
  bool Boss_Active = false;
  float boss_timer = 0;
  core::UiImage* BARRALEVEL = nullptr;
  float normalizeBarralevel = 0;
  std::vector<std::string> Bosses;
  std::vector<bool> ActivateBoss;
  std::vector<bool> ActivateMiniBoss;
  std::vector<std::string> MiniBosses;
  core::GameObject* PLAYER = nullptr;
  float TimeSetSkill = 0;
  bool skill_true = false;
  bool GAMESTART = false;
  bool gamedeath = false;
  int deathead = 0, kills = 0;
  core::GameObject* GiftSkill = nullptr;
  std::vector<bool> GetLevelBonnus;
  bool Victory_active = false;
  std::vector<bool> Victory;
  std::vector<int> disparos;
  float t_count_shoot_points = 0;
  // Victory fields.
  std::vector<core::GameObject*> points_level;
  core::UiText* Estado_Win = nullptr;
  std::vector<int> coin_ads;
  core::UiText* coins_ads_txt = nullptr;
  core::UiImage* barra_points = nullptr;
  float cargar_barra = 0;
  bool bad = false, good = false, excelent = false;
  // The result bar (par over shots) a victory must pass to grade excellent, and good.
  static constexpr float kExcellentBar = 0.7f, kGoodBar = 0.25f;
  core::GameObject* ads = nullptr;
  core::UiImage* ButtonAdsCoins = nullptr;
  core::UiImage* ButtonShop = nullptr;
  core::UiImage* ButtonBack = nullptr;
  core::UiImage* ButtonContinue = nullptr;
  core::UiText* nexts = nullptr;
  core::GameObject* v1 = nullptr;
  core::GameObject* v2 = nullptr;
  core::GameObject* v3 = nullptr;

  bool _comprar = false;
  bool textMini = false;
  bool head_again = false;
  std::string DESTROYPLAYER, MINIEXPLOSION;
  core::UiText* Head = nullptr;
  int headshoots = 0;
  int level_actual = 0;

  void awake() override;
  ~GameController() override;

  // Level flow.
  void IniciarNextLevel();
  void UI_INFO_LEVELPASS();
  void ActualizarKills(int death, bool New);
  void ActualizarBarraLevel();
  void AparecerBoss();
  void ActualizarVidaBoss(int daño);
  void PasarAlSiguienteNivel();
  void ActualizarLevelAfterBoss();
  void CamaraLenta();
  void CamaraNormal();
  void Activate_Skill_Gift();
  void reclamagift_and_init_level();
  void activatePlayerAgain();
  void ENDGAMEPLAY();
  void BossKillPlayer();
  void CastigoResetLevels();
  // Shots and head shots.
  void agreeShoot();
  void UpdateShoots();
  void ResetShoots();
  void HeatShootCount(bool cual);
  void headreset();
  void actualizarkillstemporal(bool headshoot);
  // Coins.
  void AddCoins(int getCoin);
  void GetCoins(int Count);
  void Comprar(int costo, bool ruleta);
  void InitCoins();
  void FreeCoinsInit();
  void FullForTest();
  void CostReviveInit();
  // Victory.
  core::Sequence Victory_Scene(int save_level);
  // The mini-boss templates met so far.
  const std::vector<std::string>& met_mini_bosses() const { return mini_second_time_; }

  // The dump's view of this class: its number, bool and string fields and arrays of them.
  template <class V>
  void fields(V& v) {
    v("shoots_x_play", shoots_x_play);
    v("primergame", primergame);
    v("Cost_Revive", Cost_Revive);
    v("BOSSDEATH_ENDGAME", BOSSDEATH_ENDGAME);
    v("Coins", Coins);
    v("GiftCoinsPassLevel", GiftCoinsPassLevel);
    v("level", level);
    v("enemy_deaths", enemy_deaths);
    v("LifeEnemyForNextLevel", LifeEnemyForNextLevel);
    v("EnemyMagiaForNextLevel", EnemyMagiaForNextLevel);
    v("PointsForNextLevel", PointsForNextLevel);
    v("LifeBossForLevels", LifeBossForLevels);
    v("lifebosstemporal", lifebosstemporal);
    v("Boss_Active", Boss_Active);
    v("boss_timer", boss_timer);
    v("normalizeBarralevel", normalizeBarralevel);
    v("Bosses", Bosses);
    v("ActivateBoss", ActivateBoss);
    v("ActivateMiniBoss", ActivateMiniBoss);
    v("MiniBosses", MiniBosses);
    v("TimeSetSkill", TimeSetSkill);
    v("skill_true", skill_true);
    v("GAMESTART", GAMESTART);
    v("gamedeath", gamedeath);
    v("deathead", deathead);
    v("kills", kills);
    v("GetLevelBonnus", GetLevelBonnus);
    v("Victory_active", Victory_active);
    v("Victory", Victory);
    v("disparos", disparos);
    v("t_count_shoot_points", t_count_shoot_points);
    v("coin_ads", coin_ads);
    v("cargar_barra", cargar_barra);
    v("bad", bad);
    v("good", good);
    v("excelent", excelent);
    v("_comprar", _comprar);
    v("textMini", textMini);
    v("head_again", head_again);
    v("DESTROYPLAYER", DESTROYPLAYER);
    v("MINIEXPLOSION", MINIEXPLOSION);
    v("headshoots", headshoots);
    v("level_actual", level_actual);
  }

 private:
  // Set by the first victory of a level: a kill report after it starts no second victory.
  bool won_this_level_ = false;
  // Mini-boss templates already met once, each listed once: their clones start with secondtime = 1.
  std::vector<std::string> mini_second_time_;
  // The head-shot banner's scale as the scene built it: every punch starts from it.
  std::optional<core::Vec2> head_rest_scale_;
  void rest_head_banner(core::GameObject& banner);
};
