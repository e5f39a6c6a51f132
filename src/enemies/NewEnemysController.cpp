/*
 * Sends waves of extra enemies, one sequence at a time. InitializeAttacks draws a kind and starts
 * its sequence, which counts the wave, waits, spawns, waits again and calls InitializeAttacks for
 * the next. The chain ends when the level's wave limit is reached, the level's tables rule waves
 * out, or CancelAll stops it.
 */
#include "enemies/NewEnemysController.h"

#include "battle/GameController.h"
#include "core/engine.h"
#include "core/log.h"
#include "hero/New_Player_Controller.h"
#include "rewards/Avances_data.h"

NewEnemysController* NewEnemysController::instance = nullptr;

void NewEnemysController::awake() { instance = this; }

NewEnemysController::~NewEnemysController() {
  if (instance == this) instance = nullptr;
}

// A level outside the table reads as 0 or false. The cast to T turns the proxy that a vector of
// bool returns into a plain value.
template <class T>
T NewEnemysController::at_level(const std::vector<T>& table) {
  const int level = GameController::instance->level;
  return level >= 0 && size_t(level) < table.size() ? T(table[size_t(level)]) : T();
}
// The template's body is in this file, so another table type used from elsewhere needs its own
// line here.
template int NewEnemysController::at_level(const std::vector<int>&);
template float NewEnemysController::at_level(const std::vector<float>&);
template bool NewEnemysController::at_level(const std::vector<bool>&);

void NewEnemysController::InitializeAttacks() {
  if (at_level(Avances_data::instance->GetGifSkill) || !at_level(active_new_enemys)) return;
  // Drawn before the limit test, so a refused wave still uses up a draw; moving it would shift the
  // later random results.
  const int kind = engine().random().range(0, 3);
  if (waves_releazed >= float(at_level(max_waves_for_level))) {
    core::log_debug("RAAA");
    stop_sequences();
    return;
  }
  switch (kind) {
    case 0: start_sequence(ActiveBirds()); break;
    case 1: start_sequence(ActiveAracnides()); break;
    default: start_sequence(ActiveTanks()); break;
  }
}

void NewEnemysController::spawn(size_t kind, const core::GameObject* at) {
  if (kind >= enemys.size()) return;
  scene().spawn(enemys[kind], at ? at->position() : core::Vec2{});
}

core::Sequence NewEnemysController::ActiveBirds() {
  waves_releazed += 1;
  co_await core::wait(engine().random().range(1.0f, at_level(time_to_call)));
  // The upper bound is left out: a table value of 4 gives 1 to 3 birds, each at an entry drawn
  // anew.
  const int n = engine().random().range(1, at_level(max_count_enemy));
  const core::GameObject* entries[3] = {posTop, posMiddle, posDown};
  for (int i = 0; i < n; ++i) {
    spawn(0, entries[engine().random().range(0, 3)]);
    co_await core::wait(1.0);
  }
  co_await core::wait(at_level(time_to_call));
  InitializeAttacks();
}

core::Sequence NewEnemysController::ActiveAracnides() {
  waves_releazed += 1;
  // With a time_to_call of 8, the first wait is 1 to 4 s and the one after the spawn is 4 s.
  co_await core::wait(engine().random().range(1.0f, at_level(time_to_call) / 2.0f));
  spawn(1, posAracnide);
  co_await core::wait(at_level(time_to_call) / 2.0f);
  InitializeAttacks();
}

core::Sequence NewEnemysController::ActiveTanks() {
  waves_releazed += 1;
  co_await core::wait(engine().random().range(1.0f, at_level(time_to_call)));
  const int n = engine().random().range(1, 4);
  for (int i = 0; i < n; ++i) {
    spawn(2, posMiddle);
    co_await core::wait(3.0);
  }
  co_await core::wait(at_level(time_to_call));
  InitializeAttacks();
}

void NewEnemysController::CancelAll() { stop_sequences(); }

void NewEnemysController::bounceshoot(core::Vec2 colpos) {
  New_Player_Controller::instance->BounceDisparo(colpos);
  New_Player_Controller::instance->BounceDisparo(colpos);
}

void NewEnemysController::Reestablecer_Stados() {
  // Lets the wave limit count from zero again.
  NewActives = 0;
  waves_releazed = 0;
}
