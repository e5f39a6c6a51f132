#include "minigame/PlayerMiniGame.h"

#include "core/engine.h"
#include "core/physics.h"
#include "minigame/MiniGameController.h"

void PlayerMiniGame::start() {
  if (!rb) rb = game_object().get_component<core::Rigidbody>();
}

void PlayerMiniGame::derecha() { speed = kSpeed; }
void PlayerMiniGame::izquierda() { speed = -kSpeed; }
void PlayerMiniGame::Soltar() { speed = 0; }

void PlayerMiniGame::fixed_update() {
  if (!rb) return;
  const MiniGameController* mc = MiniGameController::instance;
  float vx = 0;
  // A held button steers at its own speed: on a touch screen there is no axis to multiply it
  // by. Without one the keys steer.
  if (mc && mc->MiniGame_Start) vx = speed != 0 ? speed : engine().input().horizontal_axis() * kSpeed;
  // The catcher stays between the ends of the rain.
  const float x = game_object().position().x;
  if ((x <= min_x && vx < 0) || (x >= max_x && vx > 0)) vx = 0;
  core::Vec2 v = rb->velocity();
  rb->set_velocity({vx, v.y});
}

void PlayerMiniGame::on_trigger_enter(core::Collider& other) {
  if (other.game_object().tag != "Bonnus_Coin" || other.game_object().destroyed()) return;
  MiniGameController* mc = MiniGameController::instance;
  if (!mc) return;
  mc->Coins_Obtenidas += mc->valor_moneda_level.empty() ? 0 : mc->valor_moneda_level[0];
  core::Vec2 at = posparticle ? posparticle->position() : game_object().position();
  if (!mc->ParticleCol.empty()) scene().spawn(mc->ParticleCol, at);
  other.game_object().destroy();
}
