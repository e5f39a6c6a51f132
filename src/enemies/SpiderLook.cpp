/*
 * Each frame turns the spider's animator state and leap timer into a sprite, a sway and a thread
 * position.
 */
#include "enemies/SpiderLook.h"

#include <cmath>

#include "enemies/aracnide.h"

void SpiderLook::update() {
  if (!spider || !body) return;
  t_ += delta_time();
  const int state = spider->anim ? spider->anim->get_int("state") : 0;
  // With a leap due at 10.0 s the crouch starts at 9.55 s; a postponed leap moves leap_due and
  // ends it.
  const bool crouching = !spider->attacking && time() >= spider->leap_due() - kCrouch;
  body->sprite = state == 1 ? leap : crouching ? crouch : hang;
  // A gentle sway on the thread; still while crouched.
  float sway = spider->attacking || crouching ? 0.0f : 4.0f * std::sin(t_ * 2.6f);
  body->game_object().set_local_rotation(sway);
  if (thread) {
    thread->set_enabled(!spider->attacking);
    thread->a = game_object().position();
    thread->b = {thread->a.x, thread_top};
  }
}
