/*
 * Breaks a weapon into its fragments. Destruido does the work: it frees the container, hands it
 * the fragments and pushes them. With activame set, start calls it after copying the equipped
 * icon; otherwise the owner must, as Enemigo_Controller does when its soldier dies.
 */
#include "enemies/ArmaEnemy.h"

#include "core/engine.h"
#include "core/ui.h"
#include "enemies/End_destroy_pizas.h"
#include "enemies/rotate_destroy.h"
#include "equipment/Change_Items.h"
#include "equipment/shop_data.h"

void ArmaEnemy::start() {
  if (!activame) return;
  spr = game_object().get_component<core::SpriteRenderer>();
  const auto& icons = Change_Items::instance->t_arma;
  const int equipped = shop_data::instance->Tengo_puesto_Arma;
  // An equipped index past the icon table keeps the fragment's own picture.
  if (spr && equipped >= 0 && size_t(equipped) < icons.size() && icons[size_t(equipped)])
    if (auto* image = icons[size_t(equipped)]->get_component<core::UiImage>()) spr->sprite = image->sprite;
  Destruido();
}

void ArmaEnemy::Destruido() {
  if (ENDCONTENEDOR) {
    // Must leave the owner first, or the fragments would be destroyed along with it.
    ENDCONTENEDOR->set_parent(nullptr, true);
    if (auto* end = ENDCONTENEDOR->get_component<End_destroy_pizas>()) end->set_enabled(true);
  }
  core::Random& random = engine().random();
  for (size_t i = 0; i < piezas.size(); ++i) {
    core::GameObject* piece = piezas[i];
    if (auto* turn = piece->get_component<rotate_destroy>()) turn->set_enabled(true);
    if (ENDCONTENEDOR) piece->set_parent(ENDCONTENEDOR, true);
    // A fragment without a body still spins and changes parent, but gets no gravity or push.
    if (i >= rb.size() || !rb[i]) continue;
    rb[i]->set_gravity_scale(100);
    rb[i]->add_impulse(core::Vec2{0, 1} * random.range(-450.0f, 450.0f));
    rb[i]->add_impulse(core::Vec2{1, 0} * random.range(-300.0f, 300.0f));
  }
}
