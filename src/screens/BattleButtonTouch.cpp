/*
 * Passes press and release on to Botones, whose instance must already exist.
 */
#include "screens/BattleButtonTouch.h"

#include "screens/Botones.h"

void BattleButtonTouch::on_pointer_down(const core::Pointer&) { Botones::instance->PointDown(); }
void BattleButtonTouch::on_pointer_up(const core::Pointer&) { Botones::instance->PointUp(); }
