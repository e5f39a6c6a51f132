#include "bosses/AttackBoss_Controller.h"

AttackBoss_Controller* AttackBoss_Controller::instance = nullptr;

void AttackBoss_Controller::awake() { instance = this; }

AttackBoss_Controller::~AttackBoss_Controller() {
  if (instance == this) instance = nullptr;
}

void AttackBoss_Controller::CANCELARTODO() {}
