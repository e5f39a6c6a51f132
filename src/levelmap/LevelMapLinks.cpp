/*
 * Runs the link callback once on the controller, then drops it.
 */
#include "levelmap/LevelMapLinks.h"

#include "levelmap/LevelController.h"

void LevelMapLinks::start() {
  if (link) link(*LevelController::instance);
  link = nullptr;
}
