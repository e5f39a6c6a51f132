#include "enemies/NewEnemysController.h"

NewEnemysController* NewEnemysController::instance = nullptr;

void NewEnemysController::awake() { instance = this; }

NewEnemysController::~NewEnemysController() {
  if (instance == this) instance = nullptr;
}

void NewEnemysController::InitializeAttacks() {}
void NewEnemysController::bounceshoot(core::Vec2) {}
void NewEnemysController::CancelAll() {}
