#include "equipment/Change_Items.h"

Change_Items* Change_Items::instance = nullptr;

void Change_Items::awake() { instance = this; }

Change_Items::~Change_Items() {
  if (instance == this) instance = nullptr;
}

