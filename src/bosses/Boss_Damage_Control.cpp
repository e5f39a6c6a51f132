/*
 * Counts a boss's weak points down to its death. Enabling schedules the counter reset before the
 * first group appears; each hit then comes through actualizarDamage, which shows further groups
 * and finally calls Death on the boss controller.
 */
#include "bosses/Boss_Damage_Control.h"

#include "bosses/BOSSCONTROL_2020.h"
#include "screens/Botones.h"

void Boss_Damage_Control::on_enable() {
  Botones::instance->CambiarCancionDesdeOtroScript(4);
  invoke("renacer", 0.1, [this] { renacer(); });
  invoke("activarNewPoints", 1.0, [this] { activarNewPoints(); });
}

void Boss_Damage_Control::start() {
  // The boss of the fight registers its points with the controller, by level.
  if (!clone) return;
  BOSSCONTROL_2020& bc = *BOSSCONTROL_2020::instance;
  size_t i = size_t(std::max(0, bc.valor_State));
  if (bc.bdc.size() <= i) bc.bdc.resize(i + 1, nullptr);
  bc.bdc[i] = this;
}

Boss_Damage_Control::~Boss_Damage_Control() {
  if (!BOSSCONTROL_2020::instance) return;
  // Clears its entry, so the controller's null check works and it never calls a destroyed
  // component.
  for (auto*& d : BOSSCONTROL_2020::instance->bdc)
    if (d == this) d = nullptr;
}

void Boss_Damage_Control::renacer() {
  activando = 0;
  destruidos = 0;
  count = 0;
}

void Boss_Damage_Control::activarNewPoints() {
  // Only points that exist: a list cut short shows what it has.
  for (int i = 0; i < kGroup; ++i)
    if (count < int(points_to_damage.size()) - 1 && activando < int(points_to_damage.size())) {
      if (auto* p = points_to_damage[size_t(activando)]) p->set_active(true);
      activando += 1;
    }
}

void Boss_Damage_Control::actualizarDamage() {
  destruidos += 1;
  // With seven points, the third hit shows indexes 3 to 5, the sixth shows index 6, and the
  // seventh raises count to 7, above 6, which is death.
  if (destruidos >= kGroup) {
    activarNewPoints();
    destruidos = 0;
  }
  count += 1;
  if (count > int(points_to_damage.size()) - 1) BOSSCONTROL_2020::instance->Death();
}

void Boss_Damage_Control::desactivatePoints() {
  // Every one, the last included.
  for (auto* p : points_to_damage)
    if (p) p->set_active(false);
}

void Boss_Damage_Control::End() {
  if (clone) game_object().destroy();
}
