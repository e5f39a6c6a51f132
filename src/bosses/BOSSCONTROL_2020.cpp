#include "bosses/BOSSCONTROL_2020.h"

#include <algorithm>

#include "battle/GameController.h"
#include "bosses/Boss_Damage_Control.h"
#include "core/engine.h"
#include "core/log.h"
#include "screens/Botones.h"

BOSSCONTROL_2020* BOSSCONTROL_2020::instance = nullptr;

void BOSSCONTROL_2020::awake() { instance = this; }

BOSSCONTROL_2020::~BOSSCONTROL_2020() {
  if (instance == this) instance = nullptr;
}

namespace {
bool mini_level(const GameController& gc) {
  return gc.level >= 0 && size_t(gc.level) < gc.ActivateMiniBoss.size() && gc.ActivateMiniBoss[size_t(gc.level)];
}
}  // namespace

void BOSSCONTROL_2020::set_state(int s) {
  // Only while the boss exists: a return to idle may fall due after its removal.
  GameController& gc = *GameController::instance;
  if (auto* a = gc.BossAniClone.get()) a->set_int("States", s);
}

bool BOSSCONTROL_2020::TakesHits() const {
  const GameController& gc = *GameController::instance;
  return gc.Boss_Active && !gc.BOSSDEATH_ENDGAME && !died_ && !ending_;
}

void BOSSCONTROL_2020::update() {
  GameController& gc = *GameController::instance;
  if (!gc.Boss_Active || atacando || mini_level(gc)) return;
  random_attack += delta_time();
  if (random_attack > kAttackEvery && !dañado && gc.GAMESTART) {
    random = std::clamp(engine().random().range(0, 5), 0, 4);
    Attack();
    atacando = true;
  }
}

void BOSSCONTROL_2020::AnimationStart() {
  died_ = false;
  ending_ = false;
  dañado = false;
  set_state(kEntrance);
  invoke("init_to_idle", 0.95, [this] { init_to_idle(); });
}

void BOSSCONTROL_2020::init_to_idle() {
  set_state(kIdle);
  dañado = false;
}

void BOSSCONTROL_2020::Attack() {
  switch (random) {
    case 0: start_sequence(abc->shot_top()); break;
    case 1: start_sequence(abc->shot_bounce()); break;
    case 2: start_sequence(abc->shot_pua()); break;
    case 3: start_sequence(abc->shot_top_multiply()); break;
    default: start_sequence(abc->shot_bounce_multiply()); break;
  }
  // Only the pending return to idle: the removal of an ended fight must stay due.
  cancel_invoke("init_to_idle");
  if (!mini_level(*GameController::instance)) {
    set_state(kAttacking);
    invoke("init_to_idle", 3.0, [this] { init_to_idle(); });
  }
}

void BOSSCONTROL_2020::ResivoDaño() {
  if (!dañado) {
    // A hit cancels only the return to idle: a removal already due must still come.
    cancel_invoke("init_to_idle");
    set_state(kHurt);
    dañado = true;
  }
  GameController::instance->boss_timer -= 0.2f;
  invoke("init_to_idle", 0.7, [this] { init_to_idle(); });
}

void BOSSCONTROL_2020::Death() {
  // Once per fight: a later hit must not win the level a second time.
  if (died_) return;
  died_ = true;
  core::log_debug("boss death");
  cancel_invokes();
  GameController& gc = *GameController::instance;
  gc.BOSSDEATH_ENDGAME = true;
  // The per-level life table is left as the data gave it, so a replay meets a boss at full life.
  set_state(kDying);
  gc.PasarAlSiguienteNivel();
  gc.ActualizarLevelAfterBoss();
  invoke("ENDBOSSTIME", 1.0, [this] { ENDBOSSTIME(); });
}

void BOSSCONTROL_2020::ENDBOSSTIME() {
  GameController& gc = *GameController::instance;
  if (valor_State >= 0 && size_t(valor_State) < bdc.size() && bdc[size_t(valor_State)])
    bdc[size_t(valor_State)]->desactivatePoints();
  // The battle music follows a won fight only: a quit has already gone back to the menu music.
  if (died_) Botones::instance->CambiarCancionDesdeOtroScript(1);
  gc.Boss_Active = false;
  random_attack = 0;
  set_state(kEntrance);
  cancel_invoke("init_to_idle");
  if (gc.bossclone)
    if (auto* d = gc.bossclone->get_component<Boss_Damage_Control>()) d->End();
}

void BOSSCONTROL_2020::desativateboss() {
  // The end of a fight runs once, however many of the quitting buttons ask for it.
  if (ending_) return;
  ending_ = true;
  invoke("ENDBOSSTIME", 1.0, [this] { ENDBOSSTIME(); });
}

void BOSSCONTROL_2020::Death_player() {
  desativateboss();
  set_state(kGloating);
}
