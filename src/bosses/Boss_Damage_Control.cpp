#include "bosses/Boss_Damage_Control.h"

