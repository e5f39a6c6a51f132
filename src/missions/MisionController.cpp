#include "missions/MisionController.h"

MisionController* MisionController::instance = nullptr;

// The starting targets come from the data files (the game scene copies them in).
void MisionController::awake() { instance = this; }

MisionController::~MisionController() {
  if (instance == this) instance = nullptr;
}
