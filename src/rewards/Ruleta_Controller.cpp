/*
 * Runs the prize wheel and fills the chests of the wheel, the skill gift and the mission claims. A
 * spin draws its sector first; brake_delay then times the slowdown so that this sector's trigger
 * meets the pointer, and that contact calls End_rulete, which pays by the drawn number. Coins free
 * the wheel at once, while a chest keeps RULETAACTIVO set until Reclamo. The chest displays share
 * tables with one index: 0 and 1 serve the wheel, 2 the skill gift and 4 to 6 the missions.
 */
#include "rewards/Ruleta_Controller.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "audio/SOUND_CONTROLLER.h"
#include "battle/GENERAL_INFO.h"
#include "battle/GameController.h"
#include "core/engine.h"
#include "core/log.h"
#include "core/scene.h"
#include "core/tween.h"
#include "equipment/Shop_Controller.h"
#include "equipment/shop_data.h"
#include "hero/New_Player_Controller.h"
#include "missions/MisionController.h"
#include "rewards/Avances_data.h"
#include "rewards/SectorTrigger.h"
#include "rewards/ruleta_data.h"
#include "save/ManagerSave.h"
#include "screens/TUTORIAL_CONTROLLER.h"
#include "skills/Skills_set_info.h"
#include "skills/skills_variables.h"

Ruleta_Controller* Ruleta_Controller::instance = nullptr;

namespace {

constexpr float kSlowing = 200.0f;       // degrees per second lost each second while slowing
// The lower bound is above zero, so a braked wheel keeps creeping until the trigger is met.
constexpr float kSlowest = 50.0f, kFastest = 360.0f;
constexpr double kTriggerOn = 2.0;       // the drawn sector's trigger is on from this second
constexpr float kPinSpacing = 45.0f;     // a pin between every two sectors
constexpr float kTriggerHalfWidth = 6.0f;
constexpr float kCoast = 12.0f;          // degrees at the slowest pace before the trigger meets

// Gives null for an index outside the list; callers test the result before using it.
template <class T>
T* at(const std::vector<T*>& v, int i) {
  return i >= 0 && size_t(i) < v.size() ? v[size_t(i)] : nullptr;
}
void show(core::GameObject* o, bool on) {
  if (o) o->set_active(on);
}
void set_cofre(core::Animator* a, bool on) {
  if (a) a->set_bool("cofre_active", on);
}
void play(const char* effect) { SOUND_CONTROLLER::instance->ActivateSonido(effect, 1.0f); }

void store_items() { ManagerSave::Guardar("shopdata", shop_data::instance); }
// The skill gift writes both records when it is claimed and again when its chest goes away.
void store_stats() {
  ManagerSave::Guardar("skillsetinfo", Skills_set_info::instance);
  ManagerSave::Guardar("generalinfo", GENERAL_INFO::instance);
}

void after_gift(MisionController* m) { m->QuestionAfterGift(); }

}  // namespace

// The instance pointer is set in start, so other components must not use it earlier. A table of
// the wrong size is logged and then padded with null or cut to fit; later reads go through at()
// and accept null entries.
void Ruleta_Controller::start() {
  instance = this;
  // The chest displays are read by their number (0..6): a short table would be read past its end.
  const size_t n = size_t(kChests);
  if (img.size() != n || CofreAnim.size() != n || Anim.size() != n) {
    std::string m = "Ruleta_Controller: the chest displays need 7 entries each (img ";
    m += std::to_string(img.size());
    m += ", CofreAnim ";
    m += std::to_string(CofreAnim.size());
    m += ", Anim ";
    m += std::to_string(Anim.size());
    m += "); the missing ones show nothing";
    core::log_error(m);
    img.resize(n, nullptr);
    CofreAnim.resize(n, nullptr);
    Anim.resize(n, nullptr);
  }
  if (col.size() != size_t(kSectors)) {
    std::string m = "Ruleta_Controller: the wheel needs 8 sector triggers (found ";
    m += std::to_string(col.size());
    m += ")";
    core::log_error(m);
    col.resize(size_t(kSectors), nullptr);
  }
  show(free_spin, true);
}

Ruleta_Controller::~Ruleta_Controller() {
  if (instance == this) instance = nullptr;
}

// ---- the wheel

float Ruleta_Controller::sector_turn(int k) { return kPinSpacing * float(k); }

// Gives the seconds to run at full speed before braking. The trip of ahead degrees has three
// parts: full speed, slow_arc while slowing, and kCoast at the slowest pace. Taking off the last
// two and dividing by kSpinSpeed leaves the delay. The arc is the usual one for steady braking,
// the difference of the squared speeds over twice the deceleration.
double Ruleta_Controller::brake_delay(float turn_now, int sector) {
  // Slowing from full speed to the slowest pace covers a fixed arc; the wheel then coasts a
  // little before the drawn sector's trigger meets the pointer, after the trigger is on.
  const float slow_arc = (kSpinSpeed * kSpinSpeed - kSlowest * kSlowest) / (2 * kSlowing);
  const double slow_time = (kSpinSpeed - kSlowest) / kSlowing;
  // 12 degrees at 50 degrees per second take 0.24 seconds.
  const double coast_time = kCoast / kSlowest;
  // The pointer meets the near edge of the trigger, 6 degrees before the sector's centre: sector 4
  // lies at 180, so its entry is 174.
  const float entry = sector_turn(sector) - kTriggerHalfWidth;
  // fmod keeps the sign of its first argument, so a wheel already past the entry gives a negative
  // distance: from 200 to 174 gives -26, which becomes 334.
  float ahead = std::fmod(entry - turn_now, 360.0f);
  if (ahead < 0) ahead += 360.0f;
  // The delay, the slowing and the coasting together must last at least 2.05 seconds, or the
  // sector would reach the pointer while its trigger is still off. If slowing and coasting alone
  // take that long, no delay is needed.
  const double earliest = std::max(0.0, kTriggerOn + 0.05 - slow_time - coast_time);
  // The shortest trip that leaves room for that delay. Whole turns are added until the distance
  // reaches it, which does not change the sector the wheel arrives at.
  const float need = float(earliest) * kSpinSpeed + slow_arc + kCoast;
  while (ahead < need) ahead += 360.0f;
  return (ahead - slow_arc - kCoast) / kSpinSpeed;
}

// work_rulete covers the turning wheel, and RULETAACTIVO also covers a chest that still waits for
// Reclamo. Paid spins, advert spins and the request for a spin advert all ask here, so they refuse
// under the same conditions.
bool Ruleta_Controller::busy() const { return work_rulete || Shop_Controller::instance->RULETAACTIVO; }

void Ruleta_Controller::show_free_spin() { show(free_spin, !busy()); }

void Ruleta_Controller::refuse_spin() {
  play("error_skill_pos");
  Shop_Controller::instance->Not_Enought_Money();
}

// The price is taken only after the refusal test, so a refused tap costs nothing. Having exactly
// kSpinPrice coins is enough.
void Ruleta_Controller::Activar_ruelta() {
  show(TUTORIAL_CONTROLLER::instance->hand_rul, false);
  // A chest waiting for its claim holds the wheel as a running spin does.
  if (busy() || GameController::instance->Coins < kSpinPrice) {
    refuse_spin();
    return;
  }
  if (RULETEPOS) scene().spawn(skills_variables::instance->coin_particle_compra, RULETEPOS->position());
  GameController::instance->Comprar(kSpinPrice, true);
  start_spin(true);
}

// Asks busy() again although ShowRewardedVideo did so before the advert, since the wheel may have
// been started in between.
void Ruleta_Controller::Ads_Activar_Ruleta() {
  if (busy()) {
    refuse_spin();
    return;
  }
  start_spin(false);
}

// Prepares both kinds of spin: it draws the sector, schedules its trigger and schedules the brake.
// Only a paid spin can be redirected by the tutorial; an advert spin keeps its random sector.
void Ruleta_Controller::start_spin(bool paid) {
  play("spin");
  girando = kSpinSpeed;
  // Braking must be off at the start, because brake_delay counts on full speed until
  // bajar_velocidad runs.
  velocity = false;
  // Until then the drawn sector can pass the pointer without ending the spin.
  invoke("activate_col", kTriggerOn, [this] { activate_col(); });
  work_rulete = true;
  // The clamp keeps the number a valid sector for the trigger table and the brake timing.
  Number_chosse = std::clamp(engine().random().range(0, kSectors), 0, kSectors - 1);
  // The scripted first spin; set only by a spin that starts, so a refused tap never retargets.
  if (paid && Avances_data::instance->TUTORIAL_GIRO) Number_chosse = 4;
  Shop_Controller::instance->RULETAACTIVO = true;
  // The delay depends on where the wheel stands now, so the turn is read as the spin starts.
  const float turn = CENTRO_RULETE ? CENTRO_RULETE->local_rotation() : 0.0f;
  // A brake left over from an earlier spin would slow this one too soon.
  cancel_invoke("bajar_velocidad");
  invoke("bajar_velocidad", brake_delay(turn, Number_chosse), [this] { bajar_velocidad(); });
  show_free_spin();
}

void Ruleta_Controller::activate_col() {
  if (SectorTrigger* t = at(col, Number_chosse)) t->set_on(true);
}

// Only switches the braking on; update lowers the speed frame by frame. After the spin has ended
// this does nothing.
void Ruleta_Controller::bajar_velocidad() {
  if (work_rulete) velocity = true;
}

void Ruleta_Controller::update() {
  if (!work_rulete) return;
  const float dt = float(engine().clock().delta());
  if (CENTRO_RULETE) {
    const float before = CENTRO_RULETE->local_rotation();
    const float after = before + girando * dt;
    // A tick for every pin that passes the pointer (the pins sit between the sectors).
    const float half = kPinSpacing / 2;
    // The pins lie at 22.5, 67.5 and so on: a move from 66 to 69 takes the floor from 0 to 1 and
    // ticks. The comparison uses the turn before it is wrapped at 360, as the wrap itself would
    // look like a passing pin. Several pins passed in one frame give one tick.
    if (std::floor((after - half) / kPinSpacing) != std::floor((before - half) / kPinSpacing)) tick();
    CENTRO_RULETE->set_local_rotation(after >= 360.0f ? after - 360.0f : after);
  }
  // The brake acts after the move, so this frame still turned at the old speed. Contact with the
  // trigger ends the spin, not the speed.
  if (velocity) girando = std::clamp(girando - kSlowing * dt, kSlowest, kFastest);
}

// The pitch follows the speed, from 1.3 at full speed down toward 0.8. The flag named sounds means
// effects are switched off, so true gives volume 0.
void Ruleta_Controller::tick() {
  if (!tick_au || tick_clip == core::kNoClip) return;
  tick_au->clip = tick_clip;
  tick_au->set_volume(Avances_data::instance->sounds ? 0.0f : 0.35f);
  tick_au->pitch = 0.8f + girando / kSpinSpeed * 0.5f;
  tick_au->play("tick");
}

// Pays by the number drawn at the start, not by the wheel's final angle. The coin sectors 1, 3, 5
// and 7 release RULETAACTIVO here; the chest sectors leave it set, so the wheel stays held until
// the claim.
void Ruleta_Controller::End_rulete() {
  Shop_Controller& sc = *Shop_Controller::instance;
  switch (Number_chosse) {
    case 0:
    case 4:
    case 6: {
      Decide = engine().random().range(0, 4);
      Avances_data& av = *Avances_data::instance;
      // An advert spin that lands on one of these sectors while the flag is still set takes this
      // path too and uses up the tutorial.
      if (av.TUTORIAL_GIRO) {
        // The first weapon the player does not have: weapon 0 is every new player's already.
        const int w = first_weapon_not_owned();
        // Equal bounds leave only weapon w to draw.
        Random_arma(w, w, 0);
        av.TUTORIAL_GIRO = false;
        ManagerSave::Guardar("avances", &av);
      } else if (Decide == 0 || Decide == 2) {
        Random_Ropa(0, 5, 0);
      } else if (Decide == 1) {
        Random_arma(0, 5, 0);
      } else {
        Random_Skill(0, 3, 0);
      }
      show_chest(0);
      break;
    }
    case 1:
    case 3:
    case 7:
      sc.RULETAACTIVO = false;
      CoinsRandom(0);
      break;
    case 5:
      sc.RULETAACTIVO = false;
      CoinsRandom(1);
      break;
    default: {  // 2, the golden chest
      // Decide picks weapon, Ropa or Hat. Until real_random is set the prize is the next one in
      // the saved sequence; afterwards it is drawn from the higher items.
      Decide = engine().random().range(0, 3);
      if (real_random) {
        if (Decide == 2) Random_arma(9, 15, 1);
        else if (Decide == 1) Random_Ropa(9, 15, 1);
        else Random_Hat(9, 15, 1);
      } else {
        if (Decide == 2) Dorado_Random_arma();
        else if (Decide == 1) Dorado_Random_Ropa();
        else Dorado_Random_Hat();
      }
      show_chest(1);
      break;
    }
  }
  // Both flags have to be settled before show_free_spin reads them: the free spin returns after
  // coins and stays hidden while a chest waits.
  velocity = false;
  work_rulete = false;
  cancel_invoke("bajar_velocidad");
  // The wheel rests with this trigger at the pointer; left on, it could end a later spin as it
  // begins.
  if (SectorTrigger* t = at(col, Number_chosse)) t->set_on(false);
  show_free_spin();
}

// Remembers the display, because Reclamo and RepeatAnimator take no argument. The same animator
// trigger is sent a second time after 1.9 seconds.
void Ruleta_Controller::show_chest(int k) {
  cofre_anim_number = k;
  if (WIN_PLAYER_UI) WIN_PLAYER_UI->set_trigger("RULETA");
  invoke("RESETEO_ANIM_PLAYER_UI", 1.9, [this] { RESETEO_ANIM_PLAYER_UI(); });
  show(at(CofreAnim, k), true);
}

void Ruleta_Controller::RESETEO_ANIM_PLAYER_UI() {
  if (WIN_PLAYER_UI) WIN_PLAYER_UI->set_trigger("RULETA");
}

// Claims the chest shown last. An item in it was already unlocked and stored by give_item, so this
// opens the chest, frees the wheel and closes the display after 0.4 seconds.
void Ruleta_Controller::Reclamo() {
  play("recive");
  set_cofre(at(Anim, cofre_anim_number), true);
  // A new spin may start from here on, but free_spin is shown again only when RepeatAnimator runs.
  Shop_Controller::instance->RULETAACTIVO = false;
  store_items();
  invoke("RepeatAnimator", 0.4, [this] { RepeatAnimator(); });
}

void Ruleta_Controller::RepeatAnimator() {
  close_chest(cofre_anim_number);
  show_free_spin();
}

void Ruleta_Controller::close_chest(int k) {
  // Cleared so that the display does not start out opened the next time it is shown.
  set_cofre(at(Anim, k), false);
  show(at(CofreAnim, k), false);
}

void Ruleta_Controller::resetcoins() { show(TextCoins, false); }

void Ruleta_Controller::restartanitienda() { dontrepeatani = false; }

// dontrepeatani holds back further SHOP triggers for one second, until restartanitienda lifts it.
void Ruleta_Controller::init_anim_tienda() {
  if (dontrepeatani) return;
  if (WIN_PLAYER_UI) WIN_PLAYER_UI->set_trigger("SHOP");
  dontrepeatani = true;
  invoke("restartanitienda", 1.0, [this] { restartanitienda(); });
}

void Ruleta_Controller::reset_anim_tienda() {
  invoke("init_anim_tienda", 1.0, [this] { init_anim_tienda(); });
}

// ---- prizes

int Ruleta_Controller::first_weapon_not_owned() const {
  // True in this list means the player owns the weapon. If all are owned, or the list is empty,
  // the answer is weapon 0.
  const std::vector<bool>& owned = shop_data::instance->candado_arma;
  for (size_t i = 0; i < owned.size(); ++i)
    if (!owned[i]) return int(i);
  return 0;
}

// A missing display or picture only skips the picture; the item is still unlocked, remembered in
// save_number and stored.
void Ruleta_Controller::give_item(Kind k, int number, int imagen) {
  const std::vector<core::SpriteId>& pics = k == Kind::Hat ? spr_hat : k == Kind::Ropa ? spr_traje : spr_arma;
  if (core::UiImage* i = at(img, imagen); i && number >= 0 && size_t(number) < pics.size()) i->sprite = pics[size_t(number)];
  Shop_Controller& sc = *Shop_Controller::instance;
  if (k == Kind::Hat) sc.DesbloquearRuletaHat(number);
  else if (k == Kind::Ropa) sc.DesbloquearRuletaRopa(number);
  else sc.DesbloquearRuletaArma(number);
  save_number = number;
  // Stored with the payment: a game closed before the claim keeps what it has won.
  store_items();
}

void Ruleta_Controller::give_random(Kind k, int min, int max, int imagen) {
  give_item(k, engine().random().range(min, max), imagen);
}

void Ruleta_Controller::Random_Ropa(int min, int max, int imagen) { give_random(Kind::Ropa, min, max, imagen); }
void Ruleta_Controller::Random_arma(int min, int max, int imagen) { give_random(Kind::Arma, min, max, imagen); }
void Ruleta_Controller::Random_Hat(int min, int max, int imagen) { give_random(Kind::Hat, min, max, imagen); }

void Ruleta_Controller::give_skill(int min, int max, int imagen) {
  const int gift = engine().random().range(min, max);
  // A number without a picture leaves the old picture in place, and the skill is still granted.
  if (core::UiImage* i = at(img, imagen); i && gift >= 0 && size_t(gift) < spr_skills.size())
    i->sprite = spr_skills[size_t(gift)];
  Skills_set_info::instance->Get_Skill_in_Cofre(gift);
}

void Ruleta_Controller::Random_Skill(int min, int max, int imagen) { give_skill(min, max, imagen); }

// A pro of 0 draws from the basic table and any other value from the pro table. If the drawn index
// lies past the end of a short table, the win is 0 coins.
void Ruleta_Controller::CoinsRandom(int pro) {
  play(pro ? "coins_pro" : "coins_rul");
  const std::vector<int>& table = pro ? FreeCoinPro : FreeCoinBasic;
  const int i = engine().random().range(0, kCoinTable);
  random_coin = size_t(i) < table.size() ? table[size_t(i)] : 0;
  show(TextCoins, true);
  if (TextCoins) {
    TextCoins->set_local_scale(1.0f);
    core::tween::punch_scale(*TextCoins, {0.3f, 0.3f}, 0.45, 6, 0.6f);
  }
  if (TxtCoins) {
    std::string t = "+";
    t += std::to_string(random_coin);
    TxtCoins->text = t;
  }
  GameController::instance->AddCoins(random_coin);
  // A second win within 1.6 seconds restarts the wait, so the first win's timer does not hide the
  // new text early.
  cancel_invoke("resetcoins");
  invoke("resetcoins", 1.6, [this] { resetcoins(); });
}

// Each kind has its own saved counter, which is raised first and then names the item: a stored 3
// gives item 4. At kTopItem the counter stops and the last item repeats. A counter above 8 sets
// real_random, which turns the wheel's golden chest over to chance.
void Ruleta_Controller::next_golden(Kind k, int imagen) {
  ruleta_data& rd = *ruleta_data::instance;
  int& count = k == Kind::Hat ? rd.save_gift_hat : k == Kind::Ropa ? rd.save_gift_ropa : rd.save_gift_arma;
  count = std::clamp(count + 1, 0, kTopItem);
  give_item(k, count, imagen);
  if (count > 8) real_random = true;
  ManagerSave::Guardar("ruleta", &rd);
}

// Walks the purple counters in the same way. They share the "ruleta" record and real_random with
// the golden ones, so purple progress past 8 also affects the wheel's golden chest.
void Ruleta_Controller::next_purple(Kind k, int imagen) {
  ruleta_data& rd = *ruleta_data::instance;
  int& count = k == Kind::Hat ? rd.save_gift_hat_morado : k == Kind::Ropa ? rd.save_gift_ropa_morado : rd.save_gift_arma_morado;
  count = std::clamp(count + 1, 0, kTopItem);
  give_item(k, count, imagen);
  if (count > 8) real_random = true;
  ManagerSave::Guardar("ruleta", &rd);
}

void Ruleta_Controller::Dorado_Random_Hat() { next_golden(Kind::Hat, 1); }
void Ruleta_Controller::Dorado_Random_Ropa() { next_golden(Kind::Ropa, 1); }
void Ruleta_Controller::Dorado_Random_arma() { next_golden(Kind::Arma, 1); }

// Applies the threshold of next_golden to a number passed in; it never clears the flag.
void Ruleta_Controller::actualizarBoolRealRandom(int cual) {
  if (cual > 8) real_random = true;
}

// ---- the skill gift

void Ruleta_Controller::SetRandomSkill() {
  // The draw is kept, so the text, the picture and the later grant all refer to the same skill.
  // Nothing is granted until WacthAdRandomSkill runs.
  random_skill = engine().random().range(0, 3);
  static const char* const kText[3] = {"Increase your life + 10", "Increase your magic + 10",
                                       "Increase your evasion + 10"};
  if (core::UiText* t = skills_variables::instance->texto_cofre_skill) t->text = kText[random_skill];
  if (core::UiImage* i = at(img, 2); i && size_t(random_skill) < spr_skills.size()) i->sprite = spr_skills[size_t(random_skill)];
  // The offer stays open until DesactivarGift or CerrarGift clears this flag; only the first of
  // them goes on to begin the level.
  gift_pending = true;
  for (core::UiButton* b : gift_buttons) b->interactable = true;
  set_cofre(at(Anim, 2), false);
  show(at(CofreAnim, 2), true);
}

void Ruleta_Controller::WacthAdRandomSkill() {
  // Granted once, for a gift still on offer.
  if (!gift_pending) return;
  for (core::UiButton* b : gift_buttons) b->interactable = false;
  play("recive");
  Skills_set_info::instance->Get_Skill_in_Cofre(random_skill);
  New_Player_Controller::instance->InitializeComponentsPlayer();
  skills_variables& sv = *skills_variables::instance;
  // Both arrays follow the order of the offer's texts: 0 life, 1 magic, 2 evasion.
  const std::string* fx[3] = {&sv.heart, &sv.More, &sv.Escudo};
  core::GameObject* where[3] = {pos_life, pos_magic, pos_escudo};
  // Spawned on the place itself: the places are on the gift's screen, and so is the effect.
  if (where[random_skill] && !fx[random_skill]->empty())
    scene().spawn(*fx[random_skill], where[random_skill]->position(), where[random_skill]);
  ReclamoGiftSkill();
}

// Marks the gift of the running level as no longer on offer, provided the game has started and the
// level has an entry. The chest opens now, and DesactivarGift closes it 0.4 seconds later and
// begins the level.
void Ruleta_Controller::ReclamoGiftSkill() {
  GameController& gc = *GameController::instance;
  std::vector<bool>& gifts = Avances_data::instance->GetGifSkill;
  if (gc.GAMESTART && gc.level >= 0 && size_t(gc.level) < gifts.size()) gifts[size_t(gc.level)] = false;
  set_cofre(at(Anim, 2), true);
  invoke("DesactivarGift", 0.4, [this] { DesactivarGift(); });
  store_stats();
}

void Ruleta_Controller::DesactivarGift() {
  for (core::UiButton* b : gift_buttons) b->interactable = false;
  // Whichever way out acts first begins the level; the other one finds it begun.
  if (gift_pending) {
    // Cleared before the level begins, so a further call only closes the chest and stores again.
    gift_pending = false;
    GameController::instance->reclamagift_and_init_level();
  }
  set_cofre(at(Anim, 2), false);
  show(at(CofreAnim, 2), false);
  store_stats();
}

// Calls the gift off without granting it or beginning the level. The delayed steps here and on the
// game controller are cancelled, and with gift_pending false a late advert reward returns without
// effect.
void Ruleta_Controller::CerrarGift() {
  GameController::instance->cancel_invoke("Activate_Skill_Gift");
  cancel_invoke("DesactivarGift");
  GameController::instance->skill_true = false;
  gift_pending = false;
  for (core::UiButton* b : gift_buttons) b->interactable = false;
  close_chest(2);
}

// ---- mission chests

void Ruleta_Controller::MISION_Random_Ropa(int min, int max, int imagen) { Random_Ropa(min, max, imagen); }
void Ruleta_Controller::MISION_Random_arma(int min, int max, int imagen) { Random_arma(min, max, imagen); }
void Ruleta_Controller::MISION_Random_Hat(int min, int max, int imagen) { Random_Hat(min, max, imagen); }
void Ruleta_Controller::MISION_Random_Skill(int min, int max, int imagen) { Random_Skill(min, max, imagen); }
// Uses the same counters as the wheel's golden sector, so both advance one sequence.
void Ruleta_Controller::Dorado_MIDDLE_Hat(int imagen) { next_golden(Kind::Hat, imagen); }
void Ruleta_Controller::Dorado_MIDDLE_Ropa(int imagen) { next_golden(Kind::Ropa, imagen); }
void Ruleta_Controller::Dorado_MIDDLE_arma(int imagen) { next_golden(Kind::Arma, imagen); }
void Ruleta_Controller::MORADO_PRO_Hat(int imagen) { next_purple(Kind::Hat, imagen); }
void Ruleta_Controller::MORADO_PRO_Ropa(int imagen) { next_purple(Kind::Ropa, imagen); }
void Ruleta_Controller::MORADO_PRO_arma(int imagen) { next_purple(Kind::Arma, imagen); }

// Grants the prize at once and shows it in display 4; the later claim only opens and closes the
// chest.
void Ruleta_Controller::SET_GIF_MISION_BASIC() {
  Decide = engine().random().range(0, 4);
  if (Decide == 0) MISION_Random_Ropa(0, 5, 4);
  else if (Decide == 1) MISION_Random_arma(0, 5, 4);
  else if (Decide == 2) MISION_Random_Hat(0, 5, 4);
  else MISION_Random_Skill(0, 3, 4);
  show(at(CofreAnim, 4), true);
}

// Unlike the wheel's golden sector, this ignores real_random and keeps to the saved sequence, with
// a basic skill as the fourth outcome.
void Ruleta_Controller::SET_GIF_MISION_MIDDLE() {
  Decide = engine().random().range(0, 4);
  if (Decide == 0) Dorado_MIDDLE_Hat(5);
  else if (Decide == 1) Dorado_MIDDLE_Ropa(5);
  else if (Decide == 2) Dorado_MIDDLE_arma(5);
  else MISION_Random_Skill(0, 3, 5);
  show(at(CofreAnim, 5), true);
}

// The purple chest holds only items, never a skill.
void Ruleta_Controller::SET_GIF_MISION_MIDDLE_MORADO() {
  Decide = engine().random().range(0, 3);
  if (Decide == 0) MORADO_PRO_Hat(6);
  else if (Decide == 1) MORADO_PRO_Ropa(6);
  else MORADO_PRO_arma(6);
  show(at(CofreAnim, 6), true);
}

void Ruleta_Controller::SET_GIF_MISION_PRO() { SET_GIF_MISION_MIDDLE_MORADO(); }

// Shared by the three mission displays. The closing step captures k, so each chest closes its own
// display even if another is claimed meanwhile. The last call updates the mission badge, which
// goes out when nothing else is ready.
void Ruleta_Controller::claim_mission(int k, const char* repeat) {
  play("recive");
  set_cofre(at(Anim, k), true);
  store_items();
  invoke(repeat, 0.4, [this, k] { close_chest(k); });
  after_gift(MisionController::instance);
}

void Ruleta_Controller::MISION_BASIC_Reclamo() { claim_mission(4, "MISION_BASIC_RepeatAnimator"); }
void Ruleta_Controller::MISION_MIDDLE_RECLAMO() { claim_mission(5, "MISION_MIDDLE_RepeatAnimator"); }
void Ruleta_Controller::MISION_PRO_RECLAMO() { claim_mission(6, "MISION_PRO_RepeatAnimator"); }
void Ruleta_Controller::MISION_BASIC_RepeatAnimator() { close_chest(4); }
void Ruleta_Controller::MISION_MIDDLE_RepeatAnimator() { close_chest(5); }
void Ruleta_Controller::MISION_PRO_RepeatAnimator() { close_chest(6); }
