#include "enemies/SoldierPose.h"

#include <cmath>

#include "core/animator.h"
#include "enemies/Enemigo_Controller.h"

void SoldierPose::update() {
  if (!ec->Anim || !ec->Anim->enabled()) return;
  // The tabard and the shatter's pieces go with the weapon kind drawn at creation.
  if (ec->SetArma != dressed_) {
    dressed_ = ec->SetArma;
    if (dress) dress(dressed_);
  }
  const float dt = delta_time();
  t_ += dt;
  bool hurt = ec->Anim->get_bool("daño");
  hurt_ = core::move_towards(hurt_, hurt ? 1.0f : 0.0f, dt * 8.0f);
  // Leans back into the wind-up and forward into the throw; a hit knocks the head back.
  float lean = ec->initrotate * 0.22f - 9.0f * hurt_ + (hurt ? 2.5f * std::sin(t_ * 45.0f) : 0.0f);
  // Parts are only touched when they change: a moved part makes the physics rebuild the
  // zones and carry the shatter's pieces along.
  if (lean != lean_) {
    lean_ = lean;
    upper->set_local_rotation(lean);
    // The throwing arm stays on the leaning shoulder; its angle is the controller's.
    ec->ARMA->set_local_position(hip + core::rotate(shoulder - hip, lean));
  }
  float back = arm_back_rest - ec->initrotate * 0.5f;
  if (back != arm_back->local_rotation()) arm_back->set_local_rotation(back);
  head->sprite = hurt ? head_hurt : head_normal;
  if (star->active_self() != hurt) star->set_active(hurt);
  if (hurt) star->set_local_rotation(t_ * 240.0f);

  if (burn->active_self() != ec->quemado) burn->set_active(ec->quemado);
  if (frozen->active_self() != ec->congelado) frozen->set_active(ec->congelado);
  core::Color tint;
  if (ec->congelado) tint = core::Color(170, 214, 255);
  if (ec->quemado) {
    float f = 0.5f + 0.5f * std::sin(t_ * 17.0f) * std::sin(t_ * 7.3f);
    tint = core::lerp(tint, core::Color(255, 168, 120), 0.35f + 0.4f * f);
    burn->set_local_scale(core::Vec2{1.0f + 0.06f * std::sin(t_ * 23.0f), 1.0f + 0.1f * f});
  }
  for (auto* r : skin) r->color = tint;
}
