/*
 * Boss attack patterns written as sequences. Each plays the attack sound, holds for a one-second
 * wind-up, spawns its projectiles at fixed intervals and finishes in end_pattern, which clears the
 * boss controller's attack state. The spike row also picks its side and shows its dust before the
 * wind-up, passing the choice on through pos_sadness and invertir. Once _death is set the loops
 * launch nothing more.
 */
#include "bosses/AttackBoss_Controller.h"

#include <algorithm>

#include "audio/SOUND_CONTROLLER.h"
#include "core/scene.h"
#include "battle/CamaraController.h"
#include "bosses/BOSSCONTROL_2020.h"
#include "bosses/PUA.h"
#include "bosses/ShootBoss.h"
#include "core/engine.h"
#include "core/physics.h"
#include "hero/PISO_CONTROLLER.h"

AttackBoss_Controller* AttackBoss_Controller::instance = nullptr;

void AttackBoss_Controller::awake() { instance = this; }

AttackBoss_Controller::~AttackBoss_Controller() {
  if (instance == this) instance = nullptr;
}

// Only what runs on this component itself: the patterns run on the boss controller and go on.
void AttackBoss_Controller::CANCELARTODO() { stop_sequences(); }

// The marker is the right end of the drop zone: with it at x = 300, stones start between -200 and
// 300.
core::Vec2 AttackBoss_Controller::above_the_field() {
  core::Vec2 up = Pos_De_Up ? Pos_De_Up->position() : core::Vec2{};
  return {up.x + engine().random().range(-500.0f, 0.0f), up.y};
}

// Gives null when no template is listed, so callers must test it. The pointer leads into
// chosse_bala and is good only until that vector changes.
const std::string* AttackBoss_Controller::any_multiply() {
  if (chosse_bala.empty()) return nullptr;
  int k = engine().random().range(0, int(chosse_bala.size()) - 1);
  return &chosse_bala[size_t(k)];
}

// Every pattern must reach this call, or atacando stays set on the boss controller after the last
// projectile.
void AttackBoss_Controller::end_pattern() {
  BOSSCONTROL_2020& bc = *BOSSCONTROL_2020::instance;
  bc.atacando = false;
  bc.random_attack = 0;
}

namespace {
void shake(float s) { CamaraController::instance->_temblor(s); }
void attack_sound() { SOUND_CONTROLLER::instance->ActivateSonido("attack", 1.0f); }
ShootBoss* launched(core::GameObject& o) { return o.get_component<ShootBoss>(); }
void gravity(ShootBoss* sb, float g) {
  if (sb && sb->rb) sb->rb->set_gravity_scale(g);
}
}  // namespace

core::Sequence AttackBoss_Controller::shot_top() {
  attack_sound();
  co_await core::wait(1.0);
  for (int i = 0; i < 3; ++i) {
    // Skipping the round also skips its wait, so while _death holds the remaining rounds pass at
    // once and end_pattern still runs; a return here would miss it.
    if (_death) continue;
    shake(0.25f);
    if (auto* sb = launched(scene().spawn(Piedra, above_the_field()))) sb->Shot(1000);
    co_await core::wait(0.75);
  }
  end_pattern();
}

core::Sequence AttackBoss_Controller::shot_bounce() {
  attack_sound();
  co_await core::wait(1.0);
  for (int i = 0; i < 4; ++i) {
    if (_death) continue;
    shake(0.25f);
    core::Vec2 at = Pos_De_Back ? Pos_De_Back->position() : core::Vec2{};
    ShootBoss* sb = launched(scene().spawn(Piedra, at));
    if (sb) sb->bouncingshot();
    gravity(sb, 75);
    co_await core::wait(1.0);
  }
  end_pattern();
}

// The side is fixed before the wind-up, so the spikes rise where the dust showed even if the
// player changes floor meanwhile. Without a pc_player the top row is used.
void AttackBoss_Controller::choose_row() {
  bool low = pc_player && pc_player->game_object().position().y < kHighFloor;
  if (low) {
    shake(0.15f);
    pos_sadness = Derecho ? Derecho->position() : core::Vec2{};
    invertir = false;
  } else {
    pos_sadness = derecho_top ? derecho_top->position() : core::Vec2{};
    invertir = true;
  }
  // The wind-up's warning: dust where each spike of the row will come out.
  if (!dust.empty() && !_death)
    for (int i = 0; i < kSpikes; ++i) {
      // A row hanging from above the view shows its dust along the top edge.
      core::Vec2 at = pos_sadness - core::Vec2{kSpikeStep * float(i), 0};
      core::GameObject& d = scene().spawn(dust, {at.x, std::min(at.y, kDustCeiling)});
      if (invertir) d.set_local_scale(core::Vec2{1, -1});
    }
}

core::Sequence AttackBoss_Controller::shot_pua() {
  attack_sound();
  choose_row();
  co_await core::wait(1.0);
  for (int i = 0; i < kSpikes; ++i) {
    if (_death) continue;
    core::GameObject& o = scene().spawn(Pua, pos_sadness);
    if (auto* p = o.get_component<PUA>()) p->INVERTIDO = invertir;
    // Moves the shared start itself, so spike i comes out i steps to the left, matching its dust.
    // The row is used up afterwards, and choose_row must set it again.
    pos_sadness.x -= kSpikeStep;
    co_await core::wait(0.05);
  }
  end_pattern();
}

// A plain function that hands back volley's own sequence, with no extra coroutine around it.
core::Sequence AttackBoss_Controller::shot_top_multiply() { return volley(false); }

core::Sequence AttackBoss_Controller::shot_bounce_multiply() { return volley(true); }

// Twenty small stones, dropped from above the field or bounced from behind the boss.
core::Sequence AttackBoss_Controller::volley(bool bounce) {
  attack_sound();
  co_await core::wait(1.0);
  shake(2.0f);
  for (int i = 0; i < 20; ++i) {
    if (_death) continue;
    // With no templates nothing is thrown, but the twenty waits of 0.1 still run, so the attack
    // lasts its usual two seconds.
    if (const std::string* t = any_multiply()) {
      core::Vec2 at = !bounce ? above_the_field() : Pos_De_Back ? Pos_De_Back->position() : core::Vec2{};
      ShootBoss* sb = launched(scene().spawn(*t, at));
      if (sb && bounce) sb->bouncingshot_multiply();
      else if (sb) sb->Multiplier_Shot(750);
      // Dropped stones get a gravity scale of 0, so gravity adds nothing to their launch; bounced
      // ones get the same 75 as in shot_bounce.
      gravity(sb, bounce ? 75 : 0);
    }
    co_await core::wait(0.1);
  }
  end_pattern();
}
