/*
 * Takes the touch away from a screen's buttons and later gives it back to the same ones. lock
 * notes each button it switches off in held_, and unlock restores from that list alone, so a
 * button that was already off stays off.
 */
#include "screens/ScreenLock.h"

#include "core/ui.h"

namespace {
ScreenLock* lock_of(core::GameObject* screen) { return screen ? screen->get_component<ScreenLock>() : nullptr; }
}  // namespace

void ScreenLock::closing(core::GameObject* screen) {
  if (ScreenLock* l = lock_of(screen)) l->lock();
}

void ScreenLock::opening(core::GameObject* screen) {
  if (ScreenLock* l = lock_of(screen)) l->unlock();
}

void ScreenLock::lock() {
  std::vector<core::UiButton*> buttons;
  game_object().get_components_in_children(buttons, true);
  for (core::UiButton* b : buttons) {
    if (!b->interactable) continue;  // already held here, or switched off for a reason of its own
    b->interactable = false;
    held_.push_back(b->game_object().ref());
  }
}

void ScreenLock::unlock() {
  for (auto& o : held_)
    if (o)
      if (auto* b = o->get_component<core::UiButton>()) b->interactable = true;
  // Emptied so that the next lock starts a new list.
  held_.clear();
}
