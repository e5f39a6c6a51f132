/*
 * Switches a chest display between its closed and opened pictures by polling its animator's flag,
 * and acts only when the flag changes.
 */
#include "rewards/ChestLook.h"

#include "core/tween.h"

void ChestLook::on_enable() {
  show_open(false);
  if (prize) {
    // Back to full size first, in case an earlier punch was cut short.
    prize->set_local_scale(1.0f);
    core::tween::punch_scale(*prize, {0.35f, 0.35f}, 0.5, 6, 0.6f);
  }
}

void ChestLook::update() {
  bool open = anim && anim->get_bool("cofre_active");
  if (open != open_) show_open(open);
}

void ChestLook::show_open(bool open) {
  open_ = open;
  if (chest) chest->sprite = open ? opened : closed;
  if (claim) claim->set_active(!open);
  if (open && chest) core::tween::punch_scale(chest->game_object(), {0.15f, 0.15f}, 0.35, 6, 0.5f);
}
