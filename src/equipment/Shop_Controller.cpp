#include "equipment/Shop_Controller.h"

#include "battle/GENERAL_INFO.h"

Shop_Controller* Shop_Controller::instance = nullptr;

void Shop_Controller::awake() { instance = this; }

Shop_Controller::~Shop_Controller() {
  if (instance == this) instance = nullptr;
}
// Until the equipment lands: the totals follow the stat skills.
void Shop_Controller::SETEARSTATS_OPENSHOP() { GENERAL_INFO::instance->SetLifeAndMagic_Real(); }
void Shop_Controller::Not_Enought_Money() {}
