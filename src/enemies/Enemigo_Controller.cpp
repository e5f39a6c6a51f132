#include "enemies/Enemigo_Controller.h"

void Enemigo_Controller::DanoHead(int) {}
void Enemigo_Controller::DanoBody(int, bool) {}
