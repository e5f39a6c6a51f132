/*
 * Switches the shared panel between its pause and options groups, changing the caption and
 * unlocking the pause buttons as they appear and locking them as they go.
 */
#include "screens/PAUSE_VAR.h"

#include "screens/ScreenLock.h"

void PAUSE_VAR::ActivePause() {
  if (tittle) tittle->text = "PAUSE";
  if (pause_buttons) pause_buttons->set_active(true);
  ScreenLock::opening(pause_buttons);
  if (options_buttons) options_buttons->set_active(false);
}

void PAUSE_VAR::DesactivePause() {
  if (tittle) tittle->text = "OPTIONS";
  ScreenLock::closing(pause_buttons);
  if (pause_buttons) pause_buttons->set_active(false);
  if (options_buttons) options_buttons->set_active(true);
}
