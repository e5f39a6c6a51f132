#include "skills/Skills_Controller.h"

Skills_Controller* Skills_Controller::instance = nullptr;

void Skills_Controller::start() { instance = this; }

Skills_Controller::~Skills_Controller() {
  if (instance == this) instance = nullptr;
}

void Skills_Controller::BlackShooter(core::GameObject*) {}
void Skills_Controller::ShootWithParticleIce(core::GameObject*) {}
void Skills_Controller::ShootWithParticleFire(core::GameObject*) {}
void Skills_Controller::InstantFire(core::GameObject*) {}
void Skills_Controller::InstantIce(core::GameObject*) {}
void Skills_Controller::InstantIceNewEnemys(core::GameObject*, int) {}
void Skills_Controller::InstantFireNewEnemys(core::GameObject*, int) {}
