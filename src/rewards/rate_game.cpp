#include "rewards/rate_game.h"

void rate_game::ActiveRatePanel() {}
