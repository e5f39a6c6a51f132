#pragma once
// Locks a screen's buttons from the moment the screen starts to close until it opens again. The
// buttons that start a level, end a battle or pay close their screen, so a second tap a frame
// later, on the same button or on another one of the screen still sliding away, finds it locked
// and the action happens once.
#include <vector>

#include "core/object.h"

class ScreenLock : public core::Component {
 public:
  std::string_view type_name() const override { return "ScreenLock"; }

  // Called by the code that closes and opens a screen, with the screen's object; a screen
  // without a lock is left alone.
  static void closing(core::GameObject* screen);
  static void opening(core::GameObject* screen);

 private:
  void lock();
  void unlock();

  std::vector<core::Ref<core::GameObject>> held_;  // the buttons this lock made untouchable
};
