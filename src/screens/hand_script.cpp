/*
 * One start keeps the pulse going, as each beat books the next itself.
 */
#include "screens/hand_script.h"

#include "core/tween.h"

void hand_script::start() { Repeating(); }

void hand_script::Repeating() {
  if (ps) ps->set_trigger("play");
  core::tween::punch_scale(game_object(), {0.2f, 0.2f}, 1.0, 5, 0.5f);
  invoke("Repeating", 2.0, [this] { Repeating(); });
}
