#include "battle/Coins_Movement.h"

#include "audio/SOUND_CONTROLLER.h"
#include "battle/GENERATOR_COINS.h"
#include "battle/GameController.h"
#include "core/engine.h"
#include "core/tween.h"
#include "hero/New_Player_Controller.h"
#include "save/ManagerSave.h"

void Coins_Movement::Started() {
  rb = game_object().get_component<core::Rigidbody>();
  core::Random& r = engine().random();
  // A pooled coin keeps the speed of its last flight; every jump starts from rest.
  rb->set_velocity({0, 0});
  rb->add_impulse(core::Vec2{0, 1} * r.range(100.0f, 450.0f));
  rb->add_impulse(core::Vec2{1, 0} * r.range(-300.0f, 300.0f));
  invoke("Movement", 0.5, [this] { Movement(); });
  invoke("Comprobador", 1.6, [this] { Comprobador(); });
}

void Coins_Movement::Movement() {
  core::Vec2 hero = New_Player_Controller::instance->game_object().position();
  core::tween::move(game_object(), hero, engine().random().range(0.9f, 1.2f));
}

void Coins_Movement::Comprobador() {
  GENERATOR_COINS& gen = *GENERATOR_COINS::instance;
  gen.ActualizarValores();
  game_object().set_position(gen.game_object().position());
  GameController::instance->GetCoins(1);
  core::tween::kill(game_object());
  game_object().set_active(false);
}

void Coins_Movement::on_trigger_enter(core::Collider& other) {
  if (other.game_object().tag != "pecho_player") return;
  GENERATOR_COINS& gen = *GENERATOR_COINS::instance;
  SOUND_CONTROLLER::instance->ActivateSonido("coin_point", 1.0f);
  GameController::instance->AddCoins(1);
  gen.ActualizarValores();
  game_object().set_position(gen.game_object().position());
  GameController::instance->GetCoins(1);
  ManagerSave::instance->SaveData("coins");
  // The coin is collected: its pending time-out would pay it (and lower the pool counter) a
  // second time, and a pending flight would move the parked coin.
  cancel_invoke("Comprobador");
  cancel_invoke("Movement");
  core::tween::kill(game_object());
  game_object().set_active(false);
}
