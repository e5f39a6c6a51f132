/*
 * Carries a level from its reset to its payout. Kill reports fill the bar until the quota is met,
 * which either wins the level or brings out a boss or mini-boss, whose hits then come through
 * ActualizarVidaBoss. PasarAlSiguienteNivel lets one win through per level and starts
 * Victory_Scene, a sequence that grades, pays, saves and raises the level number; IniciarNextLevel
 * clears the flags and tallies for the level then held. Per-level tables are read through a
 * bounds-checked helper. The other controllers are reached through their static instances, mostly
 * without a null check, so they must be awake first.
 */
#include "battle/GameController.h"

#include <algorithm>
#include <string>

#include "audio/SOUND_CONTROLLER.h"
#include "battle/GENERAL_INFO.h"
#include "bosses/BOSSCONTROL_2020.h"
#include "bosses/Boss_Damage_Control.h"
#include "bosses/MiniBoss_control.h"
#include "core/engine.h"
#include "core/tween.h"
#include "enemies/Intanciate_grid.h"
#include "enemies/NewEnemysController.h"
#include "hero/New_Player_Controller.h"
#include "levelmap/BACKGROUND_CHANGE.h"
#include "levelmap/LevelController.h"
#include "levelmap/lc_data.h"
#include "minigame/PRELOAD_SCENE_MINI.h"
#include "missions/MisionComponets.h"
#include "missions/MisionController.h"
#include "rewards/Avances_data.h"
#include "rewards/Ruleta_Controller.h"
#include "rewards/ads_basic.h"
#include "rewards/rate_game.h"
#include "save/ManagerSave.h"
#include "screens/Botones.h"
#include "screens/TUTORIAL_CONTROLLER.h"
#include "screens/UIANIMATION.h"

GameController* GameController::instance = nullptr;

namespace {
// Labels may be left unwired in the scene: a null one is skipped, so callers can pass any field
// straight in.
void show(core::UiText* t, const std::string& s) {
  if (t) t->text = s;
}
// A negative index or one past the end gives the fallback, which defaults to 0, false or an empty
// string. Returning by value also suits vector<bool>, whose elements are proxies rather than real
// bools.
template <class T>
T at(const std::vector<T>& v, int i, T fallback = T()) {
  return i >= 0 && size_t(i) < v.size() ? v[size_t(i)] : fallback;
}

// ---- the victory panel's pieces ----
void fade_to(core::Component* c, float alpha, double s) {
  if (c) core::tween::fade(c->game_object(), alpha, s);
}
void touchable(core::UiImage* i, bool on) {
  if (i) i->raycast_target = on;
}
void anchor_x(core::UiImage* i, float x, double s) {
  if (i) core::tween::anchor_pos_x(i->game_object(), x, s);
}
void show_star(const std::vector<core::GameObject*>& stars, size_t i, bool on) {
  if (i < stars.size() && stars[i]) stars[i]->set_active(on);
}
// A star burst plays each time its object becomes active, and stops when it is hidden.
void play_burst(core::GameObject* o) {
  if (!o) return;
  // An object that is already active would see no change from set_active(true) alone; hiding it
  // first forces a new activation.
  o->set_active(false);
  o->set_active(true);
}
void stop_burst(core::GameObject* o) {
  if (o) o->set_active(false);
}

void question_missions(MisionController* m) { m->QuestionMisionComplete(); }
void boss_and_mini_missions(MisionController* m) {
  m->set_boss_misions();
  m->Set_Mini_Misions();
}
}  // namespace

void GameController::awake() { instance = this; }

GameController::~GameController() {
  // A controller destroyed after a newer one has awakened must not wipe the newer one's pointer.
  if (instance == this) instance = nullptr;
}

// ---- level flow ----

void GameController::IniciarNextLevel() {
  TUTORIAL_CONTROLLER::instance->MoveTower();
  MisionComponets::instance->DesAvisar();
  ResetShoots();
  // Winning raises this flag on every kind of level, and while it is up ActualizarKills brings out
  // no mini-boss.
  BOSSDEATH_ENDGAME = false;
  // PasarAlSiguienteNivel returns at once while this is true, so without the reset the new level
  // could not be won.
  won_this_level_ = false;
  // A dialogue cut short (a quit while the mini-boss spoke) must not freeze the next level.
  textMini = false;
  Intanciate_grid::instance->DesactivateBooleans();
  NewEnemysController::instance->NewActives = 0;
  NewEnemysController::instance->waves_releazed = 0;
  NewEnemysController::instance->InitializeAttacks();
  CostReviveInit();
  New_Player_Controller::instance->InitializeComponentsPlayer();
  SOUND_CONTROLLER::instance->ActivateSonido("open_level", 1.0f);
  UI_INFO_LEVELPASS();
  level_actual = level;
  // The two tables choose between three starts: straight into the fight, a skill gift first, or
  // the bonus scene. A gift wins over a bonus when both are set, and a level past the tables reads
  // false for both and starts normally.
  bool gift = at(Avances_data::instance->GetGifSkill, level);
  bool bonus = at(GetLevelBonnus, level);
  if (!gift && !bonus) {
    UIANIMATION::instance->VictoryClose();
    invoke("activatePlayerAgain", 0.5, [this] { activatePlayerAgain(); });
    Intanciate_grid::instance->enemy_activados = 0;
    BACKGROUND_CHANGE::instance->NEXT_BACKGROUND();
    GENERAL_INFO::instance->UpdateStatsEnemy();
    enemy_deaths = 0;
    Intanciate_grid::instance->Intance_in_grid();
  } else if (gift) {
    UIANIMATION::instance->VictoryClose();
    // The enemy grid, the enemy stats and the kill count are not touched on this branch;
    // reclamagift_and_init_level sets them up once the gift is claimed.
    invoke("Activate_Skill_Gift", 0.5, [this] { Activate_Skill_Gift(); });
    // Cleared and saved so that a replay of the level offers no second gift. Plain indexing is in
    // range here, because gift can only be true for an index that at() found in the table.
    Avances_data::instance->GetGifSkill[size_t(level)] = false;
    ManagerSave::Guardar("avances", Avances_data::instance);
  } else {
    SOUND_CONTROLLER::instance->ChangedMusicInScenes(5);
    preload_mini->LoadLevel(PRELOAD_SCENE_MINI::kScene);
  }
}

void GameController::UI_INFO_LEVELPASS() {
  Intanciate_grid::instance->enemy_activados = 0;
  // The bar is drawn by its horizontal scale, so 0 empties it; ActualizarBarraLevel widens it
  // again as kills come in.
  if (BARRALEVEL) BARRALEVEL->game_object().set_local_scale(core::Vec2{0, 1});
  show(level_txt, std::to_string(level));
  BACKGROUND_CHANGE::instance->NEXT_BACKGROUND();
}

// With New true the death count is left alone, but the bar is still redrawn and the quota still
// tested, so such a call can win the level or bring out the boss.
void GameController::ActualizarKills(int death, bool New) {
  if (!New) enemy_deaths += death;
  ActualizarBarraLevel();
  // The fallback is 1 and not 0, because a quota of 0 would already be met with no enemy killed.
  int need = at(PointsForNextLevel, level, 1);
  if (enemy_deaths < need) return;
  bool boss = at(ActivateBoss, level), mini = at(ActivateMiniBoss, level);
  if (!boss && !mini) {
    PasarAlSiguienteNivel();
  } else if (boss) {
    // The quota stays met during the fight, so every further kill report gets this far; the flag
    // keeps it from spawning a second boss.
    if (!Boss_Active) {
      Intanciate_grid::instance->cancel_invokes();
      AparecerBoss();
    }
  } else if (!Boss_Active && !BOSSDEATH_ENDGAME) {
    // Boss_Active drops again when the mini-boss is beaten, so it is BOSSDEATH_ENDGAME that stops
    // a late kill report from spawning another one.
    Intanciate_grid::instance->cancel_invokes();
    lifebosstemporal = at(LifeBossForLevels, level);
    core::Vec2 p = posMini ? posMini->position() : core::Vec2{};
    core::GameObject& m = scene().spawn(at(MiniBosses, level), p);
    m.set_active(true);
    if (auto* mc = m.get_component<MiniBoss_control>()) {
      mc->Clone = true;
      if (std::find(mini_second_time_.begin(), mini_second_time_.end(), at(MiniBosses, level)) != mini_second_time_.end())
        mc->secondtime = 1;
    }
    Boss_Active = true;
    miniclone = m.ref();
  }
}

// The fill is kills over quota, held to 0..1: 5 of 20 gives 0.25, and 25 of 20 stays at 1. A quota
// of 0 or less shows a full bar, which also avoids the division.
void GameController::ActualizarBarraLevel() {
  int need = at(PointsForNextLevel, level, 1);
  normalizeBarralevel = std::clamp(need > 0 ? float(enemy_deaths) / float(need) : 1.0f, 0.0f, 1.0f);
  if (BARRALEVEL) BARRALEVEL->game_object().set_local_scale(core::Vec2{normalizeBarralevel, 1});
}

void GameController::AparecerBoss() {
  Boss_Active = true;
  BOSSCONTROL_2020::instance->valor_State = level;
  boss_timer = 0;
  lifebosstemporal = at(LifeBossForLevels, level);
  core::Vec2 p = posBoss ? posBoss->position() : core::Vec2{};
  core::GameObject& b = scene().spawn(at(Bosses, level), p);
  bossclone = b.ref();
  if (auto* d = b.get_component<Boss_Damage_Control>()) d->clone = true;
  if (auto* a = b.get_component<core::Animator>()) BossAniClone = core::Ref<core::Animator>(a, b.token());
  // The references and the clone flag are set before the object is activated and its animation
  // started, so code that runs in either step already finds them.
  b.set_active(true);
  BOSSCONTROL_2020::instance->AnimationStart();
}

void GameController::ActualizarVidaBoss(int daño) {
  bool mini = at(ActivateMiniBoss, level);
  // A boss hit counts only while the fight is on and not yet won: a shot landing in the second
  // before the boss is removed must not win the level again.
  if (!mini && !BOSSCONTROL_2020::instance->TakesHits()) return;
  // Nor a mini-boss's once it is beaten: a second shot landing in the same step must not end
  // the fight again.
  if (mini && (!Boss_Active || BOSSDEATH_ENDGAME)) return;
  lifebosstemporal -= float(daño);
  if (!mini) BOSSCONTROL_2020::instance->ResivoDaño();
  if (at(LifeBossForLevels, level) < 1.0f && at(ActivateBoss, level)) {
    BOSSDEATH_ENDGAME = true;
    if (!mini) BOSSCONTROL_2020::instance->Death();
    return;
  }
  // Life is a float but damage is whole, and anything under 1 counts as beaten: from 2.5, hits of
  // 1 leave 1.5 and then 0.5, so the second one ends the fight.
  if (lifebosstemporal < 1.0f && mini) {
    SOUND_CONTROLLER::instance->ActivateSonido("death_sound", 1.0f);
    Botones::instance->CambiarCancionDesdeOtroScript(1);
    BOSSDEATH_ENDGAME = true;
    Boss_Active = false;
    // The level's template remembers that its mini-boss was met, once however often it is beaten.
    const std::string met = at(MiniBosses, level);
    if (std::find(mini_second_time_.begin(), mini_second_time_.end(), met) == mini_second_time_.end())
      mini_second_time_.push_back(met);
    // The position is read before End() runs on the mini-boss, so both effects appear where it
    // stood; if the object is already gone they use a default position.
    core::Vec2 p = miniclone ? miniclone->position() : core::Vec2{};
    scene().spawn(MINIEXPLOSION, p);
    scene().spawn(DESTROYPLAYER, p);
    if (miniclone)
      if (auto* mc = miniclone->get_component<MiniBoss_control>()) mc->End();
    PasarAlSiguienteNivel();
  }
}

// The flag goes up before anything else, so further kill reports or hits return here until
// IniciarNextLevel lowers it. Slow motion and the winning sound come with every win, while the
// victory sequence plays only where the Victory table holds true.
void GameController::PasarAlSiguienteNivel() {
  if (won_this_level_) return;
  won_this_level_ = true;
  BOSSDEATH_ENDGAME = true;
  CamaraLenta();
  SOUND_CONTROLLER::instance->ActivateSonido("ganando", 1.0f);
  if (at(Victory, level)) {
    // activatePlayerAgain or reclamagift_and_init_level puts this back to 0 when the next level
    // begins.
    New_Player_Controller::instance->states = 10;
    // The number is handed over by value because the sequence raises level before it looks up the
    // advert bonus of the level just won.
    start_sequence(Victory_Scene(level));
    Intanciate_grid::instance->cancel_invokes();
  }
}

void GameController::ActualizarLevelAfterBoss() {
  Boss_Active = false;
  BACKGROUND_CHANGE::instance->NEXT_BACKGROUND();
  enemy_deaths = 0;
}

// Half speed lasts until the invoked CamaraNormal runs; nothing else in this class restores the
// time scale, so cancelling that invoke would leave the game slow.
void GameController::CamaraLenta() {
  engine().clock().time_scale = 0.5f;
  invoke("CamaraNormal", 0.5, [this] { CamaraNormal(); });
}

void GameController::CamaraNormal() { engine().clock().time_scale = 1.0f; }

void GameController::Activate_Skill_Gift() {
  skill_true = true;
  Ruleta_Controller::instance->SetRandomSkill();
  if (GiftSkill) GiftSkill->set_active(true);
}

// Finishes the start that IniciarNextLevel left open for a gift level: the attacks are initialized
// again, the player's state returns to 0, and the grid, stats and kill count are set.
void GameController::reclamagift_and_init_level() {
  skill_true = false;
  NewEnemysController::instance->InitializeAttacks();
  New_Player_Controller::instance->states = 0;
  Intanciate_grid::instance->enemy_activados = 0;
  Intanciate_grid::instance->Intance_in_grid();
  BACKGROUND_CHANGE::instance->NEXT_BACKGROUND();
  GENERAL_INFO::instance->UpdateStatsEnemy();
  enemy_deaths = 0;
}

void GameController::activatePlayerAgain() { New_Player_Controller::instance->states = 0; }

void GameController::ENDGAMEPLAY() { GAMESTART = false; }

void GameController::BossKillPlayer() {
  if (!Boss_Active) return;
  // Only the opponent on the field: a mini-boss ends here, and the boss controller, which may
  // still hold an earlier boss's level, is left alone.
  if (auto* m = miniclone.get()) {
    if (auto* mc = m->get_component<MiniBoss_control>()) mc->End();
    Boss_Active = false;
    return;
  }
  // The flag can outlast the boss object. With nothing left on the field to end, lowering it is
  // enough and the boss controller is not called.
  if (!bossclone) {
    Boss_Active = false;
    return;
  }
  BOSSCONTROL_2020::instance->Death_player();
  BOSSCONTROL_2020::instance->desativateboss();
}

// Despite the name no level is reset: the number is held to 1..1000 and shown again, so 0 becomes
// 1 and 12 stays 12.
void GameController::CastigoResetLevels() {
  level = std::clamp(level, 1, 1000);
  show(level_txt, std::to_string(level));
}

// ---- shots and head shots ----

void GameController::agreeShoot() {
  // The tally rises before UpdateShoots compares it with the par, so the shot just fired is
  // included.
  shoots_x_play += 1;
  show(demo_kills, "shoots = " + std::to_string(shoots_x_play));
  UpdateShoots();
}

// The counted shots start at the par and grow only once the real tally passes it. With a par of
// 10, shots 1 to 10 leave the count at 10 and shot 11 makes it 11, so staying within par keeps the
// result bar full.
void GameController::UpdateShoots() {
  if (shoots_x_play > at(disparos, level)) t_count_shoot_points = std::clamp(t_count_shoot_points + 1.0f, 1.0f, 9999.0f);
}

void GameController::ResetShoots() {
  shoots_x_play = 0;
  t_count_shoot_points = float(at(disparos, level));
  show(demo_kills, "shoots = 0");
}

void GameController::HeatShootCount(bool cual) {
  if (!Head) return;
  core::GameObject& banner = Head->game_object();
  // Captured once, on the first call and before any punch has run here; taken later, it could
  // record a half-grown banner as the resting size.
  if (!head_rest_scale_) head_rest_scale_ = banner.local_scale();
  if (!cual) {
    headshoots = 0;
    rest_head_banner(banner);
    banner.set_active(false);
    return;
  }
  // A punch cut short would leave the banner larger: the next one would grow it further.
  rest_head_banner(banner);
  banner.set_active(true);
  headshoots += 1;
  std::string streak = "x";  // built in two steps: g++ 12 warns falsely on literal + string at -O2
  streak += std::to_string(headshoots);
  Head->text = streak;
  SOUND_CONTROLLER::instance->ActivateSonido("heads", 1.0f);
  // Only a head shot that finds this flag down starts the punch and the fade. One that follows
  // before headreset runs, a second later, just updates the number and plays the sound.
  if (!head_again) {
    // An earlier fade may have left the banner transparent, so it is made opaque before the new
    // fade is scheduled.
    core::set_ui_alpha(banner, 1.0f);
    core::tween::punch_scale(banner, {1, 1}, 0.5, 1, 0.5f);
    core::tween::fade(banner, 0.0f, 0.25).set_delay(1.0);
    invoke("headreset", 1.0, [this] { headreset(); });
    head_again = true;
  }
}

void GameController::headreset() { head_again = false; }

void GameController::rest_head_banner(core::GameObject& banner) {
  // The tweens go first, since a running punch would write over the scale set next. That scale
  // must already have been captured, which HeatShootCount does before calling here.
  core::tween::kill(banner);
  banner.set_local_scale(*head_rest_scale_);
}

// A head shot counts in deathead alone, so the total number of kills is the sum of both fields.
void GameController::actualizarkillstemporal(bool headshoot) {
  if (headshoot)
    deathead += 1;
  else
    kills += 1;
}

// ---- coins ----

void GameController::InitCoins() {
  show(Coins_init, std::to_string(Coins));
  show(Coins_resultados, std::to_string(Coins));
}

void GameController::AddCoins(int getCoin) {
  // The sum is made in long long so that it cannot overflow before it is held to the cap:
  // 999999999 + 2000000000 does not fit a 32-bit int, but here it simply becomes 999999999.
  Coins = held_coins((long long)Coins + getCoin);
  InitCoins();
  ManagerSave::instance->SaveData("coins");
}

// Changes the purse and its labels but, unlike AddCoins, does not save; the new amount reaches the
// store only with a later save.
void GameController::GetCoins(int Count) {
  Coins = held_coins((long long)Coins + Count);
  InitCoins();
}

void GameController::Comprar(int costo, bool ruleta) {
  // A price the purse cannot cover changes nothing, _comprar included. That flag goes up only
  // after a paid purchase with ruleta false.
  if (Coins < costo) return;
  Coins = held_coins((long long)Coins - costo);
  InitCoins();
  if (!ruleta) _comprar = true;
  ManagerSave::instance->SaveData("coins");
}

void GameController::FreeCoinsInit() {
  // Replaces the purse instead of adding to it, so whatever was held before is lost.
  Coins = 150;
  InitCoins();
  ManagerSave::instance->SaveData("coins");
}

void GameController::FullForTest() {
  Coins = 99990;
  InitCoins();
  ManagerSave::instance->SaveData("coins");
}

void GameController::CostReviveInit() { show(cost_revieme, std::to_string(at(Cost_Revive, level))); }

// ---- victory ----

core::Sequence GameController::Victory_Scene(int save_level) {
  // Both references are used across the waits below, so these objects must outlive the sequence.
  Avances_data& av = *Avances_data::instance;
  lc_data& lc = *lc_data::instance;
  // Everything the victory stores up to its payout (the unlock, the coins, the stars) reaches
  // the store in one transaction: a game closed half way through keeps the old progress whole.
  ManagerSave::Batch win;

  // Opening (still inside the slow motion).
  ads_basic::instance->GetCoinsLv();
  NewEnemysController::instance->CancelAll();
  Victory_active = true;
  if (av.TUTORIAL_LEVEL) {
    if (auto* mano = TUTORIAL_CONTROLLER::instance->mano) mano->set_active(false);
    av.TUTORIAL_LEVEL = false;
    ManagerSave::Guardar("avances", &av);
  }
  co_await core::wait(0.5);

  // The panel, with the stars earned before.
  SOUND_CONTROLLER::instance->ActivateSonido("victory", 1.0f);
  UIANIMATION::instance->VictoryIntro();
  // level is still the one just won and rises only after the payout, so the stars, par and gift
  // coins read below belong to the finished level.
  LevelController::instance->DesbloquearLevel(level);
  show(Estado_Win, "");
  stop_burst(v1);
  stop_burst(v2);
  stop_burst(v3);
  fade_to(nexts, 0.0f, 0.1);
  // The bar is emptied now so that its later one-second growth starts from zero.
  if (barra_points) core::tween::scale_x(barra_points->game_object(), 0.0f, 0.01);
  // A level passed before shows the stars it already has. A stored count outside 1..3 leaves the
  // star objects as they were.
  if (at(lc.Ya_Lo_Pase, level)) {
    switch (at(lc.starts, level)) {
      case 3:
        for (size_t i = 0; i < 3; ++i) show_star(points_level, i, true);
        break;
      case 2:
        show_star(points_level, 0, true);
        show_star(points_level, 1, true);
        show_star(points_level, 2, false);
        break;
      case 1:
        show_star(points_level, 0, true);
        show_star(points_level, 1, false);
        show_star(points_level, 2, false);
        break;
      default:
        break;
    }
  } else {
    for (size_t i = 0; i < 3; ++i) show_star(points_level, i, false);
  }
  // These buttons take no touches until the payout has been committed, so none of them can
  // interrupt it.
  touchable(ButtonAdsCoins, false);
  touchable(ButtonBack, false);
  touchable(ButtonContinue, false);
  fade_to(coins_ads_txt, 0.0f, 0.01);
  fade_to(ButtonAdsCoins, 0.0f, 0.01);
  fade_to(ButtonContinue, 0.0f, 0.01);
  anchor_x(ButtonShop, 0.0f, 0.01);
  anchor_x(ButtonBack, 0.0f, 0.01);
  co_await core::wait(0.5);

  // The result bar: par over the shots counted, never above 1, never below 0.1.
  float counted = t_count_shoot_points;
  float par = float(at(disparos, level));
  // With a par of 10, 10 shots counted give 1.0, 16 give 0.625 and 50 give 0.2, while 200 would
  // give 0.05 and is raised to 0.1. A count of 0 means a full bar and avoids the division.
  cargar_barra = std::clamp(counted > 0.0f ? par / counted : 1.0f, 0.1f, 1.0f);
  if (barra_points) core::tween::scale_x(barra_points->game_object(), cargar_barra, 1.0);
  co_await core::wait(1.0);

  // The grade and the payout for stars not earned before.
  const float f = cargar_barra;
  // Both limits are exclusive: a par of 7 over 10 shots lands on 0.7 and is good, not excellent,
  // and 1 over 4 lands on 0.25 and is bad.
  excelent = f > kExcellentBar;
  good = !excelent && f > kGoodBar;
  bad = !excelent && !good;
  show(Estado_Win, excelent ? "Exelent" : good ? "Nice" : "Not Bad");
  const int G = at(GiftCoinsPassLevel, level);
  const int s = at(lc.starts, level);
  SOUND_CONTROLLER& sc = *SOUND_CONTROLLER::instance;
  // Coins are paid only when the grade beats the stored stars, in steps of G, 2G and 3G. With G =
  // 50, a first win graded excellent pays 50 + 100 + 150 = 300, and repeating it pays nothing.
  if (bad) {
    if (s < 1) {
      AddCoins(G);
      show_star(points_level, 0, true);
      sc.ActivateSonido("prize_1", 1.0f);
      play_burst(v1);
      LevelController::instance->UpdatearStatsLevels(f, 1);
    }
  } else if (good) {
    if (s <= 1) {
      AddCoins(G);
      play_burst(v1);
      show_star(points_level, 0, true);
      sc.ActivateSonido("prize_1", 1.0f);
      co_await core::wait(0.5);
      AddCoins(2 * G);
      play_burst(v2);
      sc.ActivateSonido("prize_2", 1.0f);
      show_star(points_level, 1, true);
      LevelController::instance->UpdatearStatsLevels(f, 2);
    }
  } else if (s <= 2) {
    AddCoins(G);
    play_burst(v1);
    show_star(points_level, 0, true);
    sc.ActivateSonido("prize_1", 1.0f);
    co_await core::wait(0.5);
    AddCoins(2 * G);
    show_star(points_level, 1, true);
    play_burst(v2);
    sc.ActivateSonido("prize_2", 1.0f);
    co_await core::wait(0.5);
    AddCoins(3 * G);
    play_burst(v3);
    show_star(points_level, 2, true);
    sc.ActivateSonido("prize_3", 1.0f);
    LevelController::instance->UpdatearStatsLevels(f, 3);
  }
  // Saved before the commit, so the new stars belong to the same transaction as the coins added
  // above.
  ManagerSave::Guardar("levelcontroller", &lc);
  win.commit();

  // Closing: the rating offer and the missions.
  Botones::instance->rg->ActiveRatePanel();
  question_missions(MisionController::instance);
  co_await core::wait(0.5);

  // The next level and the advert bonus. After the last level the number is one past the
  // tables (161): every per-level read from here on is guarded.
  level = std::clamp(level + 1, 0, 161);
  touchable(ButtonAdsCoins, true);
  std::string bonus = "+";  // built in two steps: g++ 12 warns falsely on literal + string at -O2
  // save_level is needed here, as level already names the next one.
  bonus += std::to_string(at(coin_ads, save_level));
  show(coins_ads_txt, bonus);
  fade_to(coins_ads_txt, 1.0f, 0.5);
  fade_to(ButtonAdsCoins, 1.0f, 0.5);
  co_await core::wait(1.0);

  // The buttons.
  if (ads) core::tween::punch_scale(*ads, {0.2f, 0.2f}, 1.0, 5, 0.5f);
  touchable(ButtonBack, true);
  // Once maxLevel is above 160 there is nothing to continue to: the button stays transparent and
  // untouchable, as the opening left it.
  if (lc.maxLevel <= 160) {
    touchable(ButtonContinue, true);
    fade_to(nexts, 1.0f, 0.5);
    fade_to(ButtonContinue, 1.0f, 0.5);
  }
  anchor_x(ButtonShop, -262.0f, 0.5);
  anchor_x(ButtonBack, -262.0f, 0.5);
  ManagerSave::Guardar("levelcontroller", &lc);
  // Runs before the mission data is written, so whatever it changes goes into that save.
  boss_and_mini_missions(MisionController::instance);
  ManagerSave::Guardar("misiondata", MisionController::instance);
  // A calm moment: fold the journal of this level's writes into the store file.
  engine().store().checkpoint();
}
