#include "skills/SoulBarrier.h"

#include "core/engine.h"
#include "core/tween.h"
#include "skills/SkillButton_info.h"
#include "skills/Skills_set_info.h"

void SoulBarrier::on_enable() {
  if (col) col->set_enabled(true);
}

void SoulBarrier::Active() {
  // A hide still pending from the last break must not take the new barrier away.
  cancel_invokes();
  core::GameObject& o = game_object();
  core::tween::kill(o);
  if (col) col->set_enabled(true);
  core::tween::scale(o, core::Vec2{1.5f, 1.5f}, 0.15);
  core::tween::scale(o, core::Vec2{1.3f, 1.3f}, 0.15).set_delay(0.15);
}

void SoulBarrier::desapear() {
  // Two hits in one moment break it once: the second finds the collider off.
  if (col && !col->enabled()) return;
  core::GameObject& o = game_object();
  if (!exp_barrier.empty()) scene().spawn(exp_barrier, o.position());
  if (skillbuton) skillbuton->DesactivatePorFuera();
  if (skillset0) skillset0->barrier_active = false;
  if (col) col->set_enabled(false);
  core::tween::kill(o);
  core::tween::scale(o, core::Vec2{0, 0}, 0.15);
  invoke("Desaparecer", 0.15, [this] { Desaparecer(); });
}

void SoulBarrier::Desaparecer() { game_object().set_active(false); }

void SoulBarrier::on_trigger_enter(core::Collider& other) {
  if (other.game_object().tag != "_shootEnemy") return;
  if (col && !col->enabled()) return;
  desapear();
  other.game_object().destroy();
}
