#include "bosses/ShootBoss.h"

void ShootBoss::Aguantando() {}
