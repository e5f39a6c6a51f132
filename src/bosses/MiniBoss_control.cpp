#include "bosses/MiniBoss_control.h"

void MiniBoss_control::End() {}
void MiniBoss_control::Daname() {}
