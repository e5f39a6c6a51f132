#include "bosses/MiniBossLook.h"

#include <algorithm>
#include <cmath>

#include "battle/GameController.h"
#include "bosses/MiniBoss_control.h"
#include "core/animator.h"
#include "enemies/Enemigo_Controller.h"

void MiniBossLook::update() {
  if (!ec || !ec->Anim || !ec->Anim->enabled()) return;
  core::Animator& a = *ec->Anim;
  const float dt = delta_time();
  t_ += dt;
  // The clip plays on the trigger of a super attack and on the boast that opens the dialogue;
  // at its end it clears the pose, as its animation event would.
  if (a.consume_trigger("super") || (a.get_bool("super") && super_ <= 0)) super_ = kSuperClip;
  if (super_ > 0) {
    super_ -= dt;
    if (super_ <= 0 && mbc) mbc->desactivate_super();
  }
  const bool on = super_ > 0;
  if (aura) {
    if (aura->active_self() != on) aura->set_active(on);
    if (on) {
      float k = std::min(1.0f, (kSuperClip - super_) / 0.2f);
      aura->set_local_scale(k * (1.0f + 0.08f * std::sin(t_ * 14.0f)));
      aura->set_local_rotation(t_ * 40.0f);
    }
  }
  if (on) {
    if (arm_back) arm_back->set_local_rotation(-70.0f + 8.0f * std::sin(t_ * 18.0f));
    float g = 0.5f + 0.5f * std::sin(t_ * 12.0f);
    for (auto* r : skin) r->color = core::lerp(core::Color(255, 255, 255), core::Color(255, 226, 140), 0.3f + 0.4f * g);
  }
  // Its life on the bar over its head, out of the battle controller's count.
  const GameController& gc = *GameController::instance;
  const size_t lv = size_t(std::max(0, gc.level));
  float full = lv < gc.LifeBossForLevels.size() ? gc.LifeBossForLevels[lv] : 0.0f;
  float k = full > 0 ? std::clamp(gc.lifebosstemporal / full, 0.0f, 1.0f) : 0.0f;
  if (ec->barra_vida) ec->barra_vida->set_local_scale(core::Vec2{k, 1});
}
