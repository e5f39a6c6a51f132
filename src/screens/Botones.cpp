/*
 * Moves the game between title, shop, pause and battle by switching objects on and off and telling
 * the other controllers what to start or stop. PlayLevels opens a battle and ENDGAMEPARTIDA closes
 * it; leaving from pause, declining to continue and letting the countdown expire all end there.
 * Fades and animations start at once, while delayed calls, mostly of half a second, swap the
 * objects afterwards. OpenUi, pause and GameController's GAMESTART decide which of these steps
 * apply, so the order in which they are set matters.
 */
#include "screens/Botones.h"
#include "screens/Notice.h"

#include "audio/SOUND_CONTROLLER.h"
#include "battle/GameController.h"
#include "bosses/BOSSCONTROL_2020.h"
#include "bosses/MiniBoss_control.h"
#include "core/engine.h"
#include "core/log.h"
#include "core/tween.h"
#include "enemies/Intanciate_grid.h"
#include "enemies/NewEnemysController.h"
#include "equipment/Shop_Controller.h"
#include "hero/New_Player_Controller.h"
#include "levelmap/LevelController.h"
#include "missions/MisionComponets.h"
#include "rewards/Avances_data.h"
#include "rewards/Ruleta_Controller.h"
#include "rewards/rate_game.h"
#include "screens/Continue_Pantalla.h"
#include "screens/PAUSE_VAR.h"
#include "screens/TUTORIAL_CONTROLLER.h"
#include "screens/UIANIMATION.h"
#include "skills/Skills_set_info.h"
#include "skills/skills_variables.h"

Botones* Botones::instance = nullptr;

namespace {
// Scene references may be left unset: a null object is skipped, so callers need no test of their
// own.
void activate(core::GameObject* o, bool on) {
  if (o) o->set_active(on);
}
void fade(core::Component* c, float to, double s) {
  if (c) core::tween::fade(c->game_object(), to, s);
}
}  // namespace

void Botones::awake() {
  instance = this;
  anim = game_object().get_component<core::Animator>();
}

Botones::~Botones() {
  // Clears the pointer only if it still refers to this object, so destroying an old controller
  // does not wipe out a newer one that has registered since.
  if (instance == this) instance = nullptr;
}

void Botones::play_click() {
  if (au && !clip.empty()) {
    au->clip = clip[0];
    au->play();
  }
}

// ---- between the menus and a battle ----

void Botones::PlayLevels() {
  GameController& gc = *GameController::instance;
  // One level at a time: a start over a level under way (begun and not yet won) would run a
  // second spawn chain beside the first.
  if (gc.GAMESTART && !gc.BOSSDEATH_ENDGAME) {
    core::log_debug("PlayLevels refused: a level is under way");
    return;
  }
  TUTORIAL_CONTROLLER::instance->MoveTower();
  gc.ResetShoots();
  // Changes only the value 0, so a value set earlier survives later starts.
  if (gc.primergame == 0) gc.primergame = 1;
  if (Avances_data::instance->TUTORIAL_LEVEL) {
    TUTORIAL_CONTROLLER::instance->UpdateMano(true);
    TUTORIAL_CONTROLLER::instance->StartedHand();
  }
  // The battle buttons arrive half a second after the start, and the same call sets the hero's
  // states to 0.
  invoke("ActivateSkillsObjects", 0.5, [this] { ActivateSkillsObjects(); });
  SOUND_CONTROLLER::instance->ActivateSonido("open_level", 1.0f);
  LevelController::instance->Close_Screen();
  CambiarCancionDesdeOtroScript(1);
  gc.IniciarNextLevel();
  activate(gc.PLAYER, true);
  New_Player_Controller::instance->InitializeComponentsPlayer();
  activate(GAMELEVELSINFO, true);
  gc.GAMESTART = true;
  info_coin_desactive();
  UIANIMATION::instance->ani_InitGame();
  // Copied after IniciarNextLevel has run, so it takes whatever level holds at that point.
  gc.level_actual = gc.level;
}

// Common end of a battle, reached from the pause menu, from EndNotContinue and from the continue
// countdown. Two of those callers have already cancelled the enemies and called BossKillPlayer, so
// these steps must stand being run twice.
void Botones::ENDGAMEPARTIDA() {
  GameController& gc = *GameController::instance;
  MisionComponets::instance->DesAvisar();
  Ruleta_Controller::instance->CerrarGift();
  NewEnemysController::instance->CancelAll();
  invoke("DesactivateSkillsObjects", 0.5, [this] { DesactivateSkillsObjects(); });
  SOUND_CONTROLLER::instance->ActivateSonido("back", 1.0f);
  CambiarCancionDesdeOtroScript(0);
  gc.BossKillPlayer();
  if (gc.miniclone)
    if (auto* m = gc.miniclone->get_component<MiniBoss_control>()) m->End();
  gc.enemy_deaths = 0;
  gc.ENDGAMEPLAY();
  // The flag stays up for about half a second: it is raised here, before the enemy grid is
  // cancelled, and the timer below lowers it. The timer looks the controller up again through its
  // instance.
  gc.gamedeath = true;
  Intanciate_grid::instance->CANCEL_INTANCE_ENEMYS();
  UIANIMATION::instance->VictoryClose_To_Inicio();
  info_coin_active();
  invoke("restartgamedeath", 0.5, [] { GameController::instance->gamedeath = false; });
}

// ---- the shop ----

void Botones::open_shop(void (Botones::*tab)()) {
  Skills_set_info::instance->SetSkillsBuys();
  Shop_Controller::instance->SETEARSTATS_OPENSHOP();
  UIANIMATION::instance->ani_activateShop();
  // Must be set before info_coin_active, which raises the dark backing only while OpenUi is true.
  OpenUi = true;
  (this->*tab)();
  info_coin_active();
  // The title's objects stay for half a second while the shop animation runs, and only then give
  // way to the shop.
  invoke("DelayDesactivateInicio", 0.5, [this] {
    activate(GameController::instance->PLAYER, false);
    activate(Tienda, true);
    activate(LOGO, false);
    activate(BUTTONS, false);
  });
}

void Botones::ITEMBUTTONS() { open_shop(&Botones::ShopRopa); }
void Botones::SKILLBUTTONS() { open_shop(&Botones::ShopSkills); }
void Botones::RULETABUTTON() { open_shop(&Botones::ShopRuleta); }

// Shows panel p and hides the others: 0 roulette, 1 hat, 2 weapons, 3 skills, 4 suit. The same
// index picks the tab picture, so panels, tabs and both sprite lists must share this order.
void Botones::select_tab(int p, const char* title) {
  if (titulo_shop) titulo_shop->text = title;
  activate(shop_figure, p != 3);  // the skills list takes the whole width
  core::UiText* notice = Shop_Controller::instance->not_enought;
  // An x of 0 in the second spot means the positions are not filled in yet, and the notice stays
  // where it is. Otherwise tabs 0 and 3 use notice_at[1] and the rest notice_at[0]; the hat tab, p
  // = 1, takes notice_at[0].
  if (notice && notice_at[1].x != 0)  // placed once the shop is built
    notice->game_object().get_component<core::UiRect>()->anchored_position = notice_at[p == 0 || p == 3 ? 1 : 0];
  SOUND_CONTROLLER::instance->ActivateSonido("selectinvent", 1.0f);
  // Each list is checked against its own size, so a shorter one leaves its remaining tabs
  // untouched instead of being read past its end.
  for (int i = 0; i < 5; ++i) {
    bool on = i == p;
    if (size_t(i) < shop_panel.size()) activate(shop_panel[size_t(i)], on);
    if (size_t(i) < Shop_option.size() && Shop_option[size_t(i)])
      if (auto* img = Shop_option[size_t(i)]->get_component<core::UiImage>()) {
        const auto& pics = on ? spr_shop_active : spr_shop_desactivate;
        if (size_t(i) < pics.size()) img->sprite = pics[size_t(i)];
      }
  }
}

namespace {
void show_info(core::UiText* t, bool on) {
  if (t) t->game_object().set_active(on);
}
void hide_selected() {
  if (auto* s = Shop_Controller::instance->Selected_Item_Screen) s->set_active(false);
}
}  // namespace

void Botones::ShopRuleta() {
  show_info(info_items, false);
  TUTORIAL_CONTROLLER::instance->TutoRuleta();
  // While a spin or a chest is running the tab may not change, which keeps the roulette panel in
  // view.
  if (Shop_Controller::instance->RULETAACTIVO) return;
  Shop_Controller::instance->SETEARSTATS_OPENSHOP();
  hide_selected();
  select_tab(0, "ROULETTE");
}

void Botones::ShopRopa() {
  // The tutorial hears of the press even if the test below refuses the tab change.
  TUTORIAL_CONTROLLER::instance->TutoRopa();
  if (Shop_Controller::instance->RULETAACTIVO) return;
  show_info(info_items, true);
  hide_selected();
  select_tab(1, "HAT");
}

void Botones::ShopArma() {
  if (Shop_Controller::instance->RULETAACTIVO) return;
  show_info(info_items, true);
  hide_selected();
  select_tab(2, "WEAPONS");
}

void Botones::ShopSkills() {
  TUTORIAL_CONTROLLER::instance->TutoSkill();
  // Skill details are refreshed before the tab is shown, and also when a running spin then refuses
  // the change.
  Skills_set_info::instance->SetInfoSkills();
  if (Shop_Controller::instance->RULETAACTIVO) return;
  show_info(info_items, false);
  hide_selected();
  Shop_Controller::instance->SETEARSTATS_OPENSHOP();
  select_tab(3, "SKILLS");
}

void Botones::ShopTraje() {
  if (Shop_Controller::instance->RULETAACTIVO) return;
  show_info(info_items, true);
  hide_selected();
  select_tab(4, "SUIT");
}

void Botones::CerrarTienda() {
  // A spin or a chest holds the shop open: nothing of the closing may start before this test.
  if (Shop_Controller::instance->RULETAACTIVO) return;
  TUTORIAL_CONTROLLER::instance->desactivetutos();
  activate(GameController::instance->PLAYER, true);
  hide_selected();
  // During a battle the whole coin panel goes away with the shop. On the title the coins remain
  // visible and only the dark backing fades.
  if (GameController::instance->GAMESTART)
    info_coin_desactive();
  else
    fade(fade_shop, 0.0f, 0.5);
  UIANIMATION::instance->ani_DesactivateShop();
  OpenUi = false;
  SOUND_CONTROLLER::instance->ActivateSonido("back", 1.0f);
  invoke("Delay_Desactivates", 0.5, [this] {
    // If a shop or another screen has set OpenUi again within the half second, this late call must
    // not hide it.
    if (OpenUi) return;
    activate(Tienda, false);
    // GAMESTART is read again here, because a battle may have begun since the closing started; the
    // logo and title buttons must not appear over it.
    if (!GameController::instance->GAMESTART) {
      if (fade_shop) fade_shop->game_object().set_active(false);
      activate(LOGO, true);
      activate(BUTTONS, true);
    }
  });
}

// ---- the coin panel ----

void Botones::info_coin_active() {
  // The backing is switched on only for an open screen. On the bare title it stays inactive,
  // though the fade below is still requested.
  if (OpenUi && fade_shop) fade_shop->game_object().set_active(true);
  activate(contenedorCoins_info, true);
  fade(fade_shop, 0.5f, 1.0);
  fade(cuadro_coin_info, 1.0f, 1.0);
  fade(coin_cuadro, 1.0f, 1.0);
  fade(text_coin_info, 1.0f, 1.0);
}

void Botones::info_coin_desactive() {
  fade(fade_shop, 0.0f, 0.5);
  fade(cuadro_coin_info, 0.0f, 0.5);
  fade(coin_cuadro, 0.0f, 0.5);
  fade(text_coin_info, 0.0f, 0.5);
  // The delay equals the length of the fades, so the objects are switched off when they have
  // become transparent and do not vanish abruptly.
  invoke("desactivatefades", 0.5, [this] {
    if (fade_shop) fade_shop->game_object().set_active(false);
    activate(contenedorCoins_info, false);
  });
}

// ---- pause ----

void Botones::PausedGame() {
  GameController& gc = *GameController::instance;
  // Pause needs a running battle without a victory, and a second press while paused does nothing.
  if (!gc.GAMESTART || gc.Victory_active || pause) return;
  activate(ContenedorPause, true);
  if (psv) psv->ActivePause();
  engine().clock().time_scale = 0.0f;
  pause = true;
}

void Botones::Despausar() {
  // Without a pause to end, the time scale is left alone.
  if (!pause) return;
  engine().clock().time_scale = 1.0f;
  if (psv) psv->DesactivePause();
  activate(ContenedorPause, false);
  pause = false;
}

void Botones::OptionsEndPause() {
  // Ending the pause comes first: it sets the time scale back to 1 and clears the flag. Otherwise
  // the menus would inherit a stopped clock, and the next battle would refuse to pause.
  Despausar();
  NewEnemysController::instance->CancelAll();
  invoke("DesactivateSkillsObjects", 0.5, [this] { DesactivateSkillsObjects(); });
  GameController::instance->BossKillPlayer();
  SOUND_CONTROLLER::instance->ActivateSonido("click", 1.0f);
  ENDGAMEPARTIDA();
  info_coin_active();
}

// ---- the other screens ----

void Botones::ActivateOptionScreen() {
  SOUND_CONTROLLER::instance->ActivateSonido("click", 1.0f);
  activate(OPTIONS_SCREEN, true);
}

void Botones::DesactivateOptionScreen() {
  SOUND_CONTROLLER::instance->ActivateSonido("back", 1.0f);
  activate(OPTIONS_SCREEN, false);
}

void Botones::Information() {
  OpenUi = true;
  play_click();
  activate(Info, true);
}

void Botones::backinfo() {
  OpenUi = false;
  play_click();
  activate(Info, false);
}

void Botones::QuitGame() {
  play_click();
  if (core::Shell* sh = engine().shell()) sh->quit();
}

void Botones::CerrarJuego() {
  if (core::Shell* sh = engine().shell()) sh->quit();
}

// The rating panel opens only once TUTORIAL_RATE is set and a panel has been wired.
void Botones::GetRate() {
  if (Avances_data::instance->TUTORIAL_RATE && rg) rg->ActiveRatePanel();
}

void Botones::RateGame() {
  core::Shell* sh = engine().shell();
  if (!sh) return;
  if (!sh->can_open(kStorePage)) {
    // Nothing here opens a store page: say so rather than do nothing.
    if (Notice::instance) Notice::instance->Show("THE STORE PAGE OPENS ON A PHONE");
    return;
  }
  sh->open_url(kStorePage);
}

// ---- battle buttons ----

void Botones::PointDown() { New_Player_Controller::instance->states = 10; }

// The hero's states keep the 10 set by PointDown for another tenth of a second, so the release
// itself does not count as aiming.
void Botones::PointUp() {
  invoke("ActivateAfterSkill", 0.1, [this] { ActivateAfterSkill(); });
}

// A battle button let go gives the aim back, except while the mini-boss speaks: its dialogue
// holds the aim until its last line, and a tap on pause must not free it early.
void Botones::ActivateAfterSkill() {
  if (GameController::instance->textMini) return;
  New_Player_Controller::instance->states = 0;
}

void Botones::ActivateSkillsObjects() {
  activate(Screen_Skills, true);
  New_Player_Controller::instance->states = 0;
}

void Botones::DesactivateSkillsObjects() { activate(Screen_Skills, false); }

// Callers pass 1 on entering a battle and 0 on returning to the menus. The change is a sequence,
// and it runs on this component.
void Botones::CambiarCancionDesdeOtroScript(int setear) {
  start_sequence(SOUND_CONTROLLER::instance->ChangeMusic(setear));
}

void Botones::GeneralesButtons() { OpenUi = true; }

// ---- the continue screen's reactions ----

void Botones::ContinueActivePlayerStats() {
  GameController& gc = *GameController::instance;
  // A level outside the table costs 0: with three prices, level 2 reads the last one and level 3
  // revives for nothing.
  int price = gc.level >= 0 && size_t(gc.level) < gc.Cost_Revive.size() ? gc.Cost_Revive[size_t(gc.level)] : 0;
  gc.Comprar(price, false);
  // Comprar reports its result through _comprar. A refused purchase leaves the continue screen and
  // its countdown running.
  if (!gc._comprar) {
    SOUND_CONTROLLER::instance->ActivateSonido("error_skill_pos", 1.0f);
    return;
  }
  Revive(true);
}

// Same revival without a charge or the coin effect.
void Botones::AdsContinue() { Revive(false); }

void Botones::Revive(bool paid) {
  GameController& gc = *GameController::instance;
  Continue_Pantalla& cp = *Continuar_pantalla;
  info_coin_desactive();
  if (paid && posRevive) scene().spawn(skills_variables::instance->coin_particle_compra, posRevive->position());
  // Both buttons go dead at once, so a second tap cannot pay for or trigger another revival while
  // the screen fades.
  if (cp.buttons.size() > 2) {
    if (cp.buttons[1]) cp.buttons[1]->raycast_target = false;
    if (cp.buttons[2]) cp.buttons[2]->raycast_target = false;
  }
  BOSSCONTROL_2020::instance->random_attack = 0;
  SOUND_CONTROLLER::instance->ActivateSonido("revive", 1.0f);
  // The countdown has to be stopped before the closing starts; left running, it would reach zero
  // and end the battle just resumed.
  cp.stop_sequences();
  // The closing runs on the screen itself, so a death right after this revive can stop it
  // before it hides the new count.
  cp.start_sequence(cp.CancelContinue());
  activate(gc.PLAYER, true);
  New_Player_Controller::instance->states = 0;
  New_Player_Controller::instance->InitializeComponentsPlayer();
  activate(GAMELEVELSINFO, true);
  gc.GAMESTART = true;
  // Spent here, so the result of this purchase does not linger after the revival.
  gc._comprar = false;
}

void Botones::EndNotContinue() {
  NewEnemysController::instance->CancelAll();
  invoke("DesactivateSkillsObjects", 0.5, [this] { DesactivateSkillsObjects(); });
  GameController::instance->BossKillPlayer();
  SOUND_CONTROLLER::instance->ActivateSonido("lose", 1.0f);
  // Stopping the countdown keeps it from calling ENDGAMEPARTIDA a second time after the call
  // below.
  Continuar_pantalla->stop_sequences();
  Continuar_pantalla->start_sequence(Continuar_pantalla->CancelContinue());
  ENDGAMEPARTIDA();
  info_coin_active();
}
