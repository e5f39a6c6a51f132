#include "screens/Continue_Pantalla.h"

Continue_Pantalla* Continue_Pantalla::instance = nullptr;

void Continue_Pantalla::awake() { instance = this; }

Continue_Pantalla::~Continue_Pantalla() {
  if (instance == this) instance = nullptr;
}

core::Sequence Continue_Pantalla::ActivateContinuePantalla() { co_return; }
