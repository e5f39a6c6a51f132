#include "bosses/ui_miniboss.h"

ui_miniboss* ui_miniboss::instance = nullptr;

void ui_miniboss::awake() { instance = this; }

ui_miniboss::~ui_miniboss() {
  if (instance == this) instance = nullptr;
}
