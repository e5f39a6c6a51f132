#include "equipment/Shop_Controller.h"

Shop_Controller* Shop_Controller::instance = nullptr;

void Shop_Controller::awake() { instance = this; }

Shop_Controller::~Shop_Controller() {
  if (instance == this) instance = nullptr;
}
void Shop_Controller::SETEARSTATS_OPENSHOP() {}
