#include "skills/SoulBarrier.h"

void SoulBarrier::desapear() {}
