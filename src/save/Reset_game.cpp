/*
 * Erases through ManagerSave, so writes held by an open batch are dropped too.
 */
#include "save/Reset_game.h"

#include "core/engine.h"
#include "save/ManagerSave.h"

void Reset_game::update() {
  if (engine().input().key_down('i')) ManagerSave::instance->resetgame();
}
