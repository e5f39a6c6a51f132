#include "missions/MisionController.h"

MisionController* MisionController::instance = nullptr;

// The starting targets come from the data files (the game scene copies them in).
void MisionController::awake() { instance = this; }

MisionController::~MisionController() {
  if (instance == this) instance = nullptr;
}

// Filled in when the missions land.
void MisionController::QuestionMisionComplete() {}
void MisionController::set_boss_misions() {}
void MisionController::Set_Mini_Misions() {}
void MisionController::QuestionAfterGift() {}
