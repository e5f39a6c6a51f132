/*
 * Ends the spin when the object touched is tagged "number/0".
 */
#include "rewards/Collider_roulette.h"

#include "rewards/Ruleta_Controller.h"

void Collider_roulette::touched(const core::GameObject& other) {
  if (other.tag == "number/0") Ruleta_Controller::instance->End_rulete();
}
