#include "screens/PAUSE_VAR.h"

void PAUSE_VAR::ActivePause() {
  if (tittle) tittle->text = "PAUSE";
  if (pause_buttons) pause_buttons->set_active(true);
  if (options_buttons) options_buttons->set_active(false);
}

void PAUSE_VAR::DesactivePause() {
  if (tittle) tittle->text = "OPTIONS";
  if (pause_buttons) pause_buttons->set_active(false);
  if (options_buttons) options_buttons->set_active(true);
}
