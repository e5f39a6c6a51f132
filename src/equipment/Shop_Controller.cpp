#include "equipment/Shop_Controller.h"

#include <string>

#include "battle/GENERAL_INFO.h"
#include "core/tween.h"
#include "equipment/Change_Items.h"
#include "equipment/shop_data.h"
#include "hero/New_Player_Controller.h"
#include "rewards/Ruleta_Controller.h"
#include "save/ManagerSave.h"

Shop_Controller* Shop_Controller::instance = nullptr;

struct Shop_Controller::KindRefs {
  std::vector<bool>& owned;
  int& puesto;
  int& life;  // the worn item's bonuses on GENERAL_INFO
  int& magic;
  int& false_life;  // the preview's
  int& false_magic;
  int& count_life;
  int& count_magic;
  bool& preview;
  std::vector<core::GameObject*>& locks;
  std::vector<core::GameObject*>& worn;
};

namespace {

bool owned_in(const std::vector<bool>& flags, int c) { return c >= 0 && size_t(c) < flags.size() && flags[size_t(c)]; }

void show_number(core::UiText* t, int v) {
  if (t) t->text = std::to_string(v);
}

template <class R>
const R& entry(const std::vector<R>& list, int n) {
  static const R none{};
  if (n >= 0 && size_t(n) < list.size()) return list[size_t(n)];
  return list.empty() ? none : list[0];
}

void set_shown(std::vector<core::GameObject*>& objs, int i, bool on) {
  if (i >= 0 && size_t(i) < objs.size() && objs[size_t(i)]) objs[size_t(i)]->set_active(on);
}

}  // namespace

void Shop_Controller::awake() { instance = this; }

void Shop_Controller::start() { DesbloquearItems(); }

Shop_Controller::~Shop_Controller() {
  if (instance == this) instance = nullptr;
}

Shop_Controller::KindRefs Shop_Controller::refs(Kind k) {
  shop_data& sd = *shop_data::instance;
  GENERAL_INFO& gi = *GENERAL_INFO::instance;
  switch (k) {
    case Kind::Hat:
      return {sd.candado_hat,     sd.Tengo_puesto_Hat, gi._life_hat, gi._magic_hat, gi._false_life_hat,
              gi._false_magia_hat, count_life_hat,     count_magia_hat, hat_false,  bloqueado_hat, puesto_hat};
    case Kind::Ropa:
      return {sd.candado_ropa,     sd.Tengo_puesto_Ropa, gi._life_ropa, gi._magic_ropa, gi._false_life_ropa,
              gi._false_magia_ropa, count_life_ropa,      count_magia_ropa, ropa_false, bloqueado_ropa, puesto_ropa};
    case Kind::Arma:
      break;
  }
  return {sd.candado_arma,     sd.Tengo_puesto_Arma, gi._life_arma, gi._magic_arma, gi._false_life_arma,
          gi._false_magia_arma, count_life_arma,      count_magia_arma, arma_false, bloqueado_arma, puesto_arma};
}

int Shop_Controller::items_of(Kind k) const {
  switch (k) {
    case Kind::Hat: return int(sshat.size());
    case Kind::Ropa: return int(ssropa.size());
    case Kind::Arma: return int(ssarma.size());
  }
  return 0;
}

int Shop_Controller::life_of(Kind k, int n) const {
  switch (k) {
    case Kind::Hat: return entry(sshat, n).life_hat_info;
    case Kind::Ropa: return entry(ssropa, n).life_info;
    case Kind::Arma: return entry(ssarma, n).life_arma_info;
  }
  return 0;
}

int Shop_Controller::magic_of(Kind k, int n) const {
  switch (k) {
    case Kind::Hat: return entry(sshat, n).magia_hat_info;
    case Kind::Ropa: return entry(ssropa, n).magia_info;
    case Kind::Arma: return entry(ssarma, n).magia_arma_info;
  }
  return 0;
}

int Shop_Controller::price_of(Kind k, int n) const {
  switch (k) {
    case Kind::Hat: return entry(sshat, n).precio;
    case Kind::Ropa: return entry(ssropa, n).precio;
    case Kind::Arma: return entry(ssarma, n).precio;
  }
  return 0;
}

// ---- equip or preview

void Shop_Controller::update_skills(Kind k, int life, int magia, int number, int shots) {
  GENERAL_INFO& gi = *GENERAL_INFO::instance;
  KindRefs r = refs(k);
  r.count_life = life;
  r.count_magic = magia;
  if (!owned_in(r.owned, number)) {
    r.false_life = life;
    r.false_magic = magia;
    r.preview = true;
    gi.SetLifeAndMagic_False();
    show_number(_b_life, cantidad_vida);
    show_number(_b_magia, cantidad_magia);
    return;
  }
  r.puesto = number;
  r.life = life;
  r.magic = magia;
  // What is worn is what the other kinds' previews count with.
  r.false_life = life;
  r.false_magic = magia;
  if (k == Kind::Arma) {
    New_Player_Controller::instance->ChooseShoot = number;
    gi.count_shoot = shots;
  }
  gi.SetLifeAndMagic_Real();
  show_number(_b_life, gi.real_life);
  show_number(_b_magia, gi.real_magia);
  // The hero wears it at once, whichever way the shop is left afterwards.
  Change_Items& ci = *Change_Items::instance;
  switch (k) {
    case Kind::Hat: ci.CHANGE_ITEMS_HATS(number); break;
    case Kind::Ropa: ci.CHANGE_ITEMS_ROPA(number); break;
    case Kind::Arma: ci.CHANGE_ITEMS_ARMA(number); break;
  }
  MarcarPuestos();
  // The start-up reads the bonuses back from here, for every kind.
  ManagerSave::Guardar("generalinfo", &gi);
}

void Shop_Controller::UpdateSkillsHats(int life_h, int, int magia_h, int numberhat) {
  update_skills(Kind::Hat, life_h, magia_h, numberhat, 0);
}

void Shop_Controller::UpdateSkillsRopa(int life, int, int magia, int numberopa) {
  update_skills(Kind::Ropa, life, magia, numberopa, 0);
}

void Shop_Controller::UpdateSkillsArma(int life_m, int, int magia_m, int numberarma, int countshoot) {
  Ruleta_Controller::instance->init_anim_tienda();
  Ruleta_Controller::instance->reset_anim_tienda();
  update_skills(Kind::Arma, life_m, magia_m, numberarma, countshoot);
}

void Shop_Controller::UpdateSkillAfterBuyHat() {
  const ShopScriptable_HAT& h = entry(sshat, shop_data::instance->Tengo_puesto_Hat);
  UpdateSkillsHats(h.life_hat_info, 0, h.magia_hat_info, h.hat_numero);
}

void Shop_Controller::UpdateSkillAfterBuyRopa() {
  const ShopScriptable& s = entry(ssropa, shop_data::instance->Tengo_puesto_Ropa);
  UpdateSkillsRopa(s.life_info, 0, s.magia_info, s.Ropa_numero);
}

void Shop_Controller::UpdateSkillAfterBuyArma() {
  const ShopScriptable_ARMA& a = entry(ssarma, shop_data::instance->Tengo_puesto_Arma);
  UpdateSkillsArma(a.life_arma_info, 0, a.magia_arma_info, a.arma_numero, a.count_shoots);
}

// ---- the shop's figure and statistics

void Shop_Controller::SETEARSTATS_OPENSHOP() {
  shop_data& sd = *shop_data::instance;
  Change_Items& ci = *Change_Items::instance;
  ci.TIENDA_CHANGE_ITEMS_ROPA(sd.Tengo_puesto_Ropa);
  if (ropa_false) ci.CHANGE_ITEMS_ROPA(sd.Tengo_puesto_Ropa);
  ci.TIENDA_CHANGE_ITEMS_HATS(sd.Tengo_puesto_Hat);
  if (hat_false) ci.CHANGE_ITEMS_HATS(sd.Tengo_puesto_Hat);
  ci.TIENDA_CHANGE_ITEMS_ARMA(sd.Tengo_puesto_Arma);
  if (arma_false) ci.CHANGE_ITEMS_ARMA(sd.Tengo_puesto_Arma);
  // The figure wears the equipped items again, so a preview counts with them.
  for (Kind k : {Kind::Ropa, Kind::Hat, Kind::Arma}) {
    KindRefs r = refs(k);
    r.false_life = r.life;
    r.false_magic = r.magic;
  }
  show_real();
  MarcarPuestos();
}

void Shop_Controller::show_real() {
  GENERAL_INFO& gi = *GENERAL_INFO::instance;
  gi.SetLifeAndMagic_Real();
  show_number(_b_life, gi.real_life);
  show_number(_b_magia, gi.real_magia);
  show_number(_b_Evasion, gi.Evasion);
}

void Shop_Controller::MarcarPuestos() {
  for (Kind k : {Kind::Hat, Kind::Ropa, Kind::Arma}) {
    KindRefs r = refs(k);
    for (size_t i = 0; i < r.worn.size(); ++i) set_shown(r.worn, int(i), int(i) == r.puesto);
  }
}

// ---- locks

void Shop_Controller::DesbloquearItems() {
  for (Kind k : {Kind::Hat, Kind::Ropa, Kind::Arma}) {
    KindRefs r = refs(k);
    for (size_t i = 0; i < r.owned.size(); ++i)
      if (r.owned[i]) set_shown(r.locks, int(i), false);
  }
}

void Shop_Controller::unlock(Kind k, int cual) {
  KindRefs r = refs(k);
  if (cual < 0 || size_t(cual) >= r.owned.size()) return;
  r.owned[size_t(cual)] = true;
  set_shown(r.locks, cual, false);
}

void Shop_Controller::DesbloquearRuletaHat(int cual) { unlock(Kind::Hat, cual); }
void Shop_Controller::DesbloquearRuletaRopa(int cual) { unlock(Kind::Ropa, cual); }
void Shop_Controller::DesbloquearRuletaArma(int cual) { unlock(Kind::Arma, cual); }

void Shop_Controller::Not_Enought_Money() {
  if (!not_enought) return;
  core::GameObject& o = not_enought->game_object();
  core::tween::kill(o);
  core::tween::fade(o, 1.0f, 0.25);
  core::tween::fade(o, 0.0f, 0.25).set_delay(1.0);
}
