/*
 * Poses the boss afresh each frame from the animator's integer "States". The update first works
 * out angles, height, tint and face as local values, starting from the idle pose, and writes them
 * to the parts at the end, so nothing of one state's pose lingers in the next. Two clocks drive
 * the motion: one runs from the start, the other restarts whenever the state changes.
 */
#include "bosses/BossLook.h"

#include <algorithm>
#include <cmath>

#include "battle/GameController.h"
#include "bosses/BOSSCONTROL_2020.h"

void BossLook::start() {
  if (figure) figure->set_local_position({0, -kRise});
}

void BossLook::update() {
  float dt = delta_time();
  t_ += dt;
  int s = anim ? anim->get_int("States") : 0;
  // Over a fallen hero the idle boss already gloats, before the fight is ended.
  const GameController& gc = *GameController::instance;
  if (s == BOSSCONTROL_2020::kIdle && gc.PLAYER && !gc.PLAYER->active_self()) s = BOSSCONTROL_2020::kGloating;
  // Swapping idle for gloating above counts as a change too, so the laughter starts from its own
  // zero.
  if (s != last_) in_state_ = 0;
  last_ = s;
  in_state_ += dt;

  using B = BOSSCONTROL_2020;
  float y = 0, tilt = 0, front = 8 * std::sin(t_ * 2.2f), back = -6 * std::sin(t_ * 2.2f + 1);
  float breathe = 1 + 0.02f * std::sin(t_ * 3.0f);
  core::Color tint(255, 255, 255);
  int look = 0;
  switch (s) {
    case B::kEntrance: {
      // Up out of the ground within the entrance's 0.95 s.
      float k = std::clamp(t_ / 0.95f, 0.0f, 1.0f);
      // Fast at first, then settling: halfway through, y is -460 * 0.25 = -115. The clock here is
      // t_, so a later return to kEntrance finds k at 1 and the boss stands instead of rising
      // again.
      y = -kRise * (1 - k) * (1 - k);
      front = -30, back = 30;
      look = 1;
      break;
    }
    case B::kAttacking: {
      // The throw: both arms go up over the head during the wind-up, then swing.
      float k = std::clamp(in_state_ / 0.5f, 0.0f, 1.0f);
      front = -150 * k + (in_state_ > 1.0f ? 40 * std::sin(in_state_ * 14) : 0);
      back = 140 * k;
      tilt = -4 * k;
      y = 6 * std::sin(in_state_ * 30) * (in_state_ < 1.0f ? 1.0f : 0.3f);
      look = 1;
      break;
    }
    case B::kHurt: {
      float blink = std::fmod(in_state_, 0.2f) < 0.1f ? 1.0f : 0.4f;
      // The blink switches every 0.1 s between green and blue at 130 and at 190.
      tint = core::Color(255, uint8_t(130 + 100 * (1 - blink)), uint8_t(130 + 100 * (1 - blink)));
      tilt = -8 * std::exp(-in_state_ * 4);
      front = 40, back = -40;
      look = 2;
      break;
    }
    case B::kDying: {
      float k = std::clamp(in_state_ / 1.0f, 0.0f, 1.0f);
      tilt = -28 * k;
      y = -120 * k * k;
      front = 60 * k, back = -50 * k;
      tint = core::Color(uint8_t(255 - 90 * k), uint8_t(200 - 80 * k), uint8_t(200 - 60 * k), uint8_t(255 - 60 * k));
      look = 3;
      break;
    }
    case B::kGloating:
      y = 22 * std::fabs(std::sin(in_state_ * 9));
      front = -120 + 20 * std::sin(in_state_ * 9), back = 110;
      look = 4;
      break;
    default:
      break;
  }
  if (figure) {
    figure->set_local_position({0, y});
    figure->set_local_rotation(tilt);
    figure->set_local_scale(core::Vec2{1, breathe});
  }
  if (arm_front) arm_front->set_local_rotation(front);
  if (arm_back) arm_back->set_local_rotation(back);
  // With no sprite for this look, the face keeps its last one.
  if (face && size_t(look) < faces.size()) face->sprite = faces[size_t(look)];
  for (auto* r : skin) r->color = tint;
  float pulse = 1 + 0.18f * std::sin(t_ * 7);
  for (auto* g : glows) g->set_local_scale(pulse);
}
