/*
 * Queues the destruction at start, so the delay counts from then.
 */
#include "enemies/End_destroy_pizas.h"

void End_destroy_pizas::start() { game_object().destroy(5.0); }
