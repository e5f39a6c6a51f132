#include "scenes/screens.h"

#include <string>

#include "scenes/ui_kit.h"
#include "assets/palette.h"
#include "assets/sprites.h"
#include "audio/SOUND_CONTROLLER.h"
#include "battle/GameController.h"
#include "core/renderable.h"
#include "core/tween.h"
#include "effects/Burst.h"
#include "levelmap/LevelController.h"
#include "missions/MisionComponets.h"
#include "rewards/Ads.h"
#include "rewards/freecoins.h"
#include "rewards/rate_game.h"
#include "screens/AlphaFollow.h"
#include "screens/BackKey.h"
#include "screens/Botones.h"
#include "screens/Continue_Pantalla.h"
#include "screens/Notice.h"
#include "screens/Options.h"
#include "screens/PAUSE_VAR.h"
#include "screens/ScreenLock.h"
#include "screens/Time_Scaler.h"
#include "screens/TUTORIAL_CONTROLLER.h"
#include "screens/TutorialSpotlight.h"
#include "screens/UIANIMATION.h"
#include "screens/ani_hand.h"
#include "screens/hand_script.h"
#include "skills/skills_variables.h"

namespace scenes {

using core::GameObject;
using core::Scene;
using core::Vec2;

namespace {

// A screen not built yet: the button shows its disabled look and refuses.
void refuse() { SOUND_CONTROLLER::instance->ActivateSonido("error_skill_pos", 1.0f); }

GameObject& disabled_button(Scene& s, const std::string& name, GameObject& parent, Vec2 anchor, Vec2 pos, Vec2 size,
                            ui::ButtonStyle style) {
  GameObject& b = ui::button(s, name, parent, anchor, pos, size, style, refuse);
  b.get_component<core::UiButton>()->disabled_look = true;
  return b;
}

void set_pivot(GameObject& o, Vec2 p) { o.get_component<core::UiRect>()->pivot = p; }
core::UiText& text_of(GameObject& o) { return *o.get_component<core::UiText>(); }
core::UiImage& image_of(GameObject& o) { return *o.get_component<core::UiImage>(); }

ui::ButtonStyle style(const char* colour, const char* icon, const char* label, bool round = false, float font = 26) {
  ui::ButtonStyle st;
  st.colour = colour;
  st.icon = icon;
  st.label = label;
  st.round = round;
  st.font_size = font;
  return st;
}

// ---- the title ----

void build_title_menu(Scene& s, Botones& b, UIANIMATION& ua, GameContext& ctx) {
  GameObject& c = ui::canvas(s, "TitleCanvas", 0);
  // The cover slides away to the left when a battle or the shop opens, and a battle leaves it
  // away; so it draws nothing, and the title looks the same with it in or away.
  GameObject& cover = ui::rect(s, "INICIOPORTADA", c, {0, 1}, {0, 0}, {700, 230});
  set_pivot(cover, {0, 1});
  ua.INICIOPORTADA = &cover;

  GameObject& logo = ui::image(s, "LOGO", c, "ui.logo", {0, 1}, {-400, -118}, {560, 176});
  image_of(logo).preserve_aspect = true;
  ui::text(s, "LogoText", logo, ctx.data.title, 38, {0.5f, 0.5f}, {0, 6}, {360, 60});
  GameObject& tag = ui::text(s, "Tagline", logo, ctx.data.tagline, 24, {0.5f, 0}, {0, -14}, {520, 34});
  text_of(tag).color = core::Color(255, 226, 120);
  ua.LOGO = &logo;
  b.LOGO = &logo;

  GameObject& holder = ui::rect(s, "INICIOBUTTON", c, {0.5f, 0.5f}, {0, 0}, {0, 0});
  holder.get_component<core::UiRect>()->stretch();
  ua.INICIOBUTTON = &holder;
  b.BUTTONS = &holder;
  // The big column on the right: they slide in from x 400 to x -200.
  Vec2 big{300, 84};
  ua.HISTORY = &ui::button(s, "LevelController.Button_ChooseLevels", holder, {1, 0.5f}, {400, 176}, big,
                           style("green", "ui.icon.map", "PLAY"), [] { LevelController::instance->Button_ChooseLevels(); });
  ua.LUCKY = &ui::button(s, "Botones.RULETABUTTON", holder, {1, 0.5f}, {400, 84}, big,
                         style("orange", "ui.icon.roulette", "ROULETTE"), [] { Botones::instance->RULETABUTTON(); });
  ua.ITEMS = &ui::button(s, "Botones.ITEMBUTTONS", holder, {1, 0.5f}, {400, -8}, big,
                         style("blue", "ui.icon.shop", "ITEMS"), [] { Botones::instance->ITEMBUTTONS(); });
  ua.SKILL = &ui::button(s, "Botones.SKILLBUTTONS", holder, {1, 0.5f}, {400, -100}, big,
                         style("blue", "ui.icon.skills", "SKILLS"), [] { Botones::instance->SKILLBUTTONS(); });
  // The small ones at the edges.
  GameObject& options = ui::button(s, "Botones.ActivateOptionScreen", holder, {1, 0}, {400, 150}, {80, 80},
                                   style("blue", "ui.icon.options", "", true), [] { Botones::instance->ActivateOptionScreen(); });
  set_pivot(options, {1, 0.5f});
  ua.OPTIONS = &options;
  GameObject& free = ui::button(s, "Ads.ShowFreeCoinsBtn", holder, {1, 0}, {400, 60}, {200, 80},
                                style("orange", "ui.icon.free_coins", "FREE", false, 24), [] { Ads::instance->ShowFreeCoinsBtn(); });
  set_pivot(free, {1, 0.5f});
  ua.ADSMONEDAS = &free;
  GameObject& missions = ui::button(s, "MisionComponets.Open_basic", holder, {0, 0}, {-400, 60}, {240, 80},
                                   style("green", "ui.icon.missions", "MISSIONS", false, 24),
                                   [] { MisionComponets::instance->Open_basic(); });
  set_pivot(missions, {0, 0.5f});
  ua.BTNMISION = &missions;
  // Beside the missions, clear of the level map's panel when it is open.
  ui::button(s, "Botones.Information", holder, {0, 0}, {330, 60}, {76, 76}, style("blue", "ui.icon.info", "", true),
             [] { Botones::instance->Information(); });
  ui::button(s, "Botones.RateGame", holder, {0, 0}, {422, 60}, {76, 76}, style("orange", "ui.icon.star", "", true),
             [] { Botones::instance->RateGame(); });
  ui::button(s, "Botones.QuitGame", holder, {0, 0}, {514, 60}, {76, 76}, style("red", "ui.icon.quit", "", true),
             [] { Botones::instance->QuitGame(); });
}

// ---- the shop ----

void build_shop(Scene& s, Botones& b, UIANIMATION& ua) {
  GameObject& c = ui::canvas(s, "ShopCanvas", 20);
  GameObject& fade = ui::image(s, "fade_shop", c, "", {0.5f, 0.5f}, {0, 0}, {0, 0}, true);
  fade.get_component<core::UiRect>()->stretch();
  image_of(fade).color = core::Color(20, 16, 36, 0);
  b.fade_shop = &image_of(fade);
  fade.set_active(false);

  GameObject& tienda = ui::rect(s, "Tienda", c, {0.5f, 0.5f}, {0, 0}, {0, 0});
  tienda.get_component<core::UiRect>()->stretch();
  b.Tienda = &tienda;
  // Its top stays below the coin panel, which shows over it.
  GameObject& shop = ui::panel(s, "SHOP", tienda, {0.5f, (720.0f - 416.0f) / 720.0f}, {0, 720}, {1040, 560}, true);
  ua.SHOP = &shop;
  GameObject& title = ui::text(s, "titulo_shop", shop, "HAT", 40, {0.5f, 1}, {0, -44}, {500, 60});
  b.titulo_shop = &text_of(title);
  ui::button(s, "Botones.CerrarTienda", shop, {1, 1}, {-42, -42}, {72, 72}, style("red", "ui.icon.close", "", true),
             [] { Botones::instance->CerrarTienda(); });

  struct Tab {
    const char* handler;
    const char* icon;
    const char* label;
    void (Botones::*open)();  // null while the tab's screen is not built yet
    const char* soon;
  } tabs[5] = {{"Botones.ShopRuleta", "ui.icon.roulette", "ROULETTE", &Botones::ShopRuleta, ""},
               {"Botones.ShopRopa", "icon.hat.3", "HATS", &Botones::ShopRopa, ""},
               {"Botones.ShopArma", "icon.weapon.3", "WEAPONS", &Botones::ShopArma, ""},
               {"Botones.ShopSkills", "ui.icon.skills", "SKILLS", &Botones::ShopSkills, ""},
               {"Botones.ShopTraje", "icon.suit.3", "SUITS", &Botones::ShopTraje, ""}};
  for (int i = 0; i < 5; ++i) {
    // The tabs whose screens are not built yet look disabled and refuse. A small icon leaves
    // the longest names room.
    ui::ButtonStyle tab_style = style("blue", tabs[i].icon, tabs[i].label, false, 18);
    tab_style.icon_size = 40;
    const Vec2 at{120.0f + 200.0f * float(i), -116};
    auto op = tabs[i].open;
    GameObject& tab = op ? ui::button(s, tabs[i].handler, shop, {0, 1}, at, {192, 70}, tab_style,
                                      [op] { (Botones::instance->*op)(); })
                         : disabled_button(s, tabs[i].handler, shop, {0, 1}, at, {192, 70}, tab_style);
    b.Shop_option.push_back(&tab);
    b.spr_shop_active.push_back(ui::sprite(s.engine(), "ui.button.orange"));
    b.spr_shop_desactivate.push_back(ui::sprite(s.engine(), "ui.button.blue"));
    GameObject& panel = ui::image(s, std::string("shop_panel.") + std::to_string(i), shop, "ui.panel.inset", {0.5f, 0},
                                  {0, 62}, {960, 336});
    set_pivot(panel, {0.5f, 0});
    if (!op) {
      ui::image(s, "Picture", panel, tabs[i].icon, {0.5f, 1}, {0, -100}, {150, 150});
      // The lock sits above the notice, clear of its text.
      ui::image(s, "Lock", panel, "ui.icon.lock", {0.5f, 0}, {0, 112}, {56, 56});
      ui::text(s, "Soon", panel, tabs[i].soon, 30, {0.5f, 0}, {0, 56}, {760, 50});
    }
    b.shop_panel.push_back(&panel);
    panel.set_active(false);
  }
  GameObject& info = ui::text(s, "info_items", shop, "Better gear raises your life and magic.", 22, {0.5f, 0}, {0, 42},
                              {900, 32});
  b.info_items = &text_of(info);
  tienda.set_active(false);

  // The coin panel: shows the purse over the menus, the shop and the continue screen.
  // It covers the battle's coin plate exactly and leaves the pause button beside it in view.
  GameObject& coins = ui::rect(s, "contenedorCoins_info", c, {1, 1}, {-110, -20}, {280, 104});
  set_pivot(coins, {1, 1});
  GameObject& frame = ui::image(s, "cuadro_coin_info", coins, "ui.panel", {0.5f, 0.5f}, {0, 0}, {280, 104});
  GameObject& icon = ui::image(s, "coin_cuadro", coins, "ui.icon.coin", {0, 0.5f}, {54, 0}, {60, 60});
  GameObject& txt = ui::text(s, "text_coin_info", coins, "0", 36, {0, 0.5f}, {180, 0}, {170, 50});
  b.contenedorCoins_info = &coins;
  b.cuadro_coin_info = &image_of(frame);
  b.coin_cuadro = &image_of(icon);
  b.text_coin_info = &text_of(txt);
  GameController::instance->Coins_resultados = &text_of(txt);
}

// ---- the pause and options panel, the information screen ----

// A screen over the whole canvas with a dimmed backdrop that takes the touches under it.
GameObject& dimmed_screen(Scene& s, const std::string& name, GameObject& parent) {
  GameObject& screen = ui::rect(s, name, parent, {0.5f, 0.5f}, {0, 0}, {0, 0});
  screen.get_component<core::UiRect>()->stretch();
  GameObject& dim = ui::image(s, "Dim", screen, "", {0.5f, 0.5f}, {0, 0}, {0, 0}, true);
  dim.get_component<core::UiRect>()->stretch();
  image_of(dim).color = core::Color(20, 16, 36, 150);
  return screen;
}

void build_pause_and_options(Scene& s, Botones& b) {
  GameObject& c = ui::canvas(s, "PauseCanvas", 30);
  GameObject& screen = dimmed_screen(s, "ContenedorPause", c);
  GameObject& panel = ui::panel(s, "PausePanel", screen, {0.5f, 0.5f}, {0, 0}, {560, 440}, true);
  auto& psv = panel.add_component<PAUSE_VAR>();
  psv.tittle = &text_of(ui::text(s, "tittle", panel, "OPTIONS", 40, {0.5f, 1}, {0, -44}, {400, 60}));
  b.psv = &psv;

  GameObject& pause_buttons = ui::rect(s, "pause_buttons", panel, {0.5f, 0.5f}, {0, -30}, {500, 300});
  pause_buttons.add_component<ScreenLock>();  // not the options' buttons, which share the panel
  ui::button(s, "Botones.Despausar", pause_buttons, {0.5f, 0.5f}, {0, 50}, {340, 90}, style("green", "ui.icon.resume", "RESUME"),
             [] { Botones::instance->Despausar(); });
  ui::button(s, "Botones.OptionsEndPause", pause_buttons, {0.5f, 0.5f}, {0, -60}, {340, 90}, style("red", "ui.icon.quit", "QUIT"),
             [] { Botones::instance->OptionsEndPause(); });
  psv.pause_buttons = &pause_buttons;

  GameObject& options_buttons = ui::rect(s, "options_buttons", panel, {0.5f, 0.5f}, {0, -30}, {500, 300});
  // Created with the managers, on an object active from the start: the toggles' start-up runs
  // even while the panel is hidden, and after the stored switches are read.
  auto& opt = *s.find_any("Options")->get_component<Options>();
  auto toggle = [&](const char* handler, const char* colour, const char* label, float y, void (Options::*op)()) {
    Options* o = &opt;
    return &ui::button(s, handler, options_buttons, {0.5f, 0.5f}, {0, y}, {360, 84}, style(colour, "", label),
                       [o, op] { (o->*op)(); });
  };
  opt.music_active = toggle("Options.DesactiveMusic", "green", "MUSIC: ON", 80, &Options::DesactiveMusic);
  opt.music_desactive = toggle("Options.ActivateMusic", "red", "MUSIC: OFF", 80, &Options::ActivateMusic);
  opt.sound_active = toggle("Options.DesactivateSounds", "green", "SOUNDS: ON", -20, &Options::DesactivateSounds);
  opt.sound_desactive = toggle("Options.ActivateSounds", "red", "SOUNDS: OFF", -20, &Options::ActivateSounds);
  opt.music_desactive->set_active(false);
  opt.sound_desactive->set_active(false);
  ui::button(s, "Botones.DesactivateOptionScreen", options_buttons, {0.5f, 0.5f}, {0, -120}, {240, 76},
             style("blue", "ui.icon.back", "BACK", false, 24), [] { Botones::instance->DesactivateOptionScreen(); });
  psv.options_buttons = &options_buttons;
  pause_buttons.set_active(false);
  b.ContenedorPause = &screen;
  b.OPTIONS_SCREEN = &screen;
  screen.set_active(false);

  GameObject& info = dimmed_screen(s, "Info", c);
  GameObject& ipanel = ui::panel(s, "InfoPanel", info, {0.5f, 0.5f}, {0, 0}, {700, 440}, true);
  ui::text(s, "Title", ipanel, "HOW TO PLAY", 38, {0.5f, 1}, {0, -44}, {500, 56});
  GameObject& body = ui::text(s, "Body", ipanel,
                              "Drag anywhere to aim: pull back like a slingshot and let go to fire.\n"
                              "Head shots hit twice as hard.\nFill the level bar to win, and spend your coins in the shop.",
                              24, {0.5f, 0.5f}, {0, -10}, {600, 220});
  text_of(body).wrap = true;
  ui::text(s, "Version", ipanel, "v" TVQ_VERSION, 18, {1, 0}, {-90, 40}, {120, 26}, core::Align::End);
  ui::button(s, "Botones.backinfo", ipanel, {0.5f, 0}, {0, 60}, {240, 76}, style("blue", "ui.icon.back", "BACK", false, 24),
             [] { Botones::instance->backinfo(); });
  b.Info = &info;
  info.set_active(false);
}

// ---- the back key and its quit question ----

void build_back_key(Scene& s) {
  auto& back = s.create("BackKey").add_component<BackKey>();
  GameObject& c = ui::canvas(s, "QuitCanvas", 40);
  GameObject& screen = dimmed_screen(s, "QuitQuestion", c);
  GameObject& panel = ui::panel(s, "QuitPanel", screen, {0.5f, 0.5f}, {0, 0}, {560, 260}, true);
  ui::text(s, "Question", panel, "QUIT THE GAME?", 38, {0.5f, 1}, {0, -44}, {480, 60});
  BackKey* k = &back;
  ui::button(s, "BackKey.ConfirmQuit", panel, {0.5f, 0}, {-130, 80}, {220, 84}, style("red", "ui.icon.quit", "YES"),
             [k] { k->ConfirmQuit(); });
  ui::button(s, "BackKey.CancelQuit", panel, {0.5f, 0}, {130, 80}, {220, 84}, style("green", "ui.icon.back", "NO"),
             [k] { k->CancelQuit(); });
  back.quit_question = &screen;
  screen.set_active(false);

  auto& notice = s.create("Notice").add_component<Notice>();
  GameObject& box = ui::panel(s, "NoticeBox", c, {0.5f, 0}, {0, 110}, {640, 80});
  notice.text = &text_of(ui::text(s, "NoticeText", box, "", 26, {0.5f, 0.5f}, {0, 0}, {600, 60}));
  notice.box = &box;
  box.set_active(false);
}

// ---- the continue screen ----

void build_continue(Scene& s, Botones& b, Continue_Pantalla& cp) {
  GameObject& c = ui::canvas(s, "ContinueCanvas", 25);
  GameObject& screen = ui::rect(s, "pantalla_continuar", c, {0.5f, 0.5f}, {0, 0}, {0, 0});
  screen.get_component<core::UiRect>()->stretch();
  cp.pantalla_continuar = &screen;
  screen.add_component<ScreenLock>();
  GameObject& back = ui::image(s, "Backdrop", screen, "", {0.5f, 0.5f}, {0, 0}, {0, 0}, true);
  back.get_component<core::UiRect>()->stretch();
  image_of(back).color = core::Color(20, 16, 36, 255);
  // Everything sits on a panel below the battle's top bars; the panel fades with the heart.
  GameObject& panel = ui::image(s, "ContinuePanel", screen, "ui.panel.header", {0.5f, 0.5f}, {0, -64}, {800, 540});
  GameObject& heart = ui::image(s, "Heart", panel, "ui.icon.heart", {0.5f, 0.5f}, {0, 104}, {190, 190});
  panel.add_component<AlphaFollow>().source = &heart;
  GameObject& count = ui::text(s, "Count", panel, "10", 110, {0.5f, 0.5f}, {0, 112}, {300, 140});
  text_of(count).color = core::Color(255, 226, 120);
  text_of(count).outline_width = 6;
  GameObject& cap1 = ui::text(s, "Caption", panel, "CONTINUE?", 38, {0.5f, 1}, {0, -40}, {440, 50});
  GameObject& cap2 = ui::text(s, "CoinCaption", panel, "Pay to revive", 22, {0.5f, 0.5f}, {-185, -134}, {300, 30});
  GameObject& cap3 = ui::text(s, "AdCaption", panel, "Watch an advert", 22, {0.5f, 0.5f}, {185, -134}, {300, 30});
  cp.textitos = {&text_of(count), &text_of(cap1), &text_of(cap2), &text_of(cap3)};

  // The coin button carries the revive price as its label.
  GameObject& coin = ui::button(s, "Botones.ContinueActivePlayerStats", panel, {0.5f, 0.5f}, {-185, -50}, {330, 110},
                                style("green", "ui.icon.coin", "", false, 30),
                                [] { Botones::instance->ContinueActivePlayerStats(); });
  GameObject& ad = ui::button(s, "Ads.ShowRewardedRevive", panel, {0.5f, 0.5f}, {185, -50}, {330, 110},
                              style("orange", "ui.icon.play", "FREE", false, 34), [] { Ads::instance->ShowRewardedRevive(); });
  GameObject& giveup = ui::button(s, "Botones.EndNotContinue", panel, {0.5f, 0.5f}, {0, -212}, {260, 80},
                                  style("red", "ui.icon.close", "GIVE UP", false, 26),
                                  [] { Botones::instance->EndNotContinue(); });
  // The price takes the label's place, so the coin goes to the left as on a labelled button.
  coin.find_child("Botones.ContinueActivePlayerStats/icon")->get_component<core::UiRect>()->anchored_position = {-119, 5};
  // Icons and labels fade with their buttons.
  for (GameObject* b : {&coin, &ad, &giveup})
    for (GameObject* ch : b->children()) ch->add_component<AlphaFollow>().source = b;
  cp.buttons = {&image_of(back), &image_of(coin), &image_of(ad), &image_of(heart), &image_of(giveup)};
  core::UiText& price = *GameController::instance->cost_revieme;
  price.game_object().set_parent(&coin, false);
  auto& pr = *price.game_object().get_component<core::UiRect>();
  pr.set_anchor({0.5f, 0.5f});
  pr.anchored_position = {41, 5};
  pr.size_delta = {226, 60};
  price.font_size = 40;
  price.outline_width = 4;
  price.h_align = core::Align::Center;
  price.game_object().add_component<AlphaFollow>().source = &coin;
  // Everything starts clear and untouchable; the count fades it in.
  for (auto* t : cp.textitos) core::set_ui_alpha(t->game_object(), 0.0f);
  for (auto* i : cp.buttons) {
    core::set_ui_alpha(i->game_object(), 0.0f);
    i->raycast_target = false;
  }
  image_of(back).raycast_target = true;  // the backdrop keeps touches from the battle's buttons
  b.posRevive = &coin;
  screen.set_active(false);
}

}  // namespace

void register_menus_templates(core::Engine& engine) {
  engine.register_template("coin_particle_compra", [](GameObject& o) {
    o.layer = 25;
    o.add_component<core::SpriteRenderer>(ui::sprite(o.engine(), "fx.ring"));
    auto& b = o.add_component<Burst>();
    b.seconds = 0.5f;
    b.from_scale = 0.3f;
    b.to_scale = 2.0f;
  });
}

void build_menus(Scene& s, GameContext& ctx) {
  Botones& b = *Botones::instance;
  // The screen animations register themselves only when they start.
  UIANIMATION& ua = *s.find_any("UIANIMATION")->get_component<UIANIMATION>();
  b.ui_ani = &ua;
  b.sound_cont = SOUND_CONTROLLER::instance;
  b.cpantalla = b.Continuar_pantalla;
  b.GAMELEVELSINFO = s.find_any("GAMELEVELSINFO");
  ua.GAME = s.find_any("GAME");
  ua.info_player = s.find_any("info_player");
  ua.info_levels = s.find_any("info_levels");
  ua.btn_pause = s.find_any("btn_pause");
  // The menu's own click.
  b.au = &SOUND_CONTROLLER::instance->channel("menu");
  b.clip.push_back(s.engine().clips().find("click"));
  GameObject& skills = ui::rect(s, "Screen_Skills", *b.GAMELEVELSINFO, {0.5f, 0}, {0, 60}, {400, 100});
  skills.set_active(false);
  b.Screen_Skills = &skills;

  build_title_menu(s, b, ua, ctx);
  build_shop(s, b, ua);
  build_pause_and_options(s, b);
  build_continue(s, b, *b.Continuar_pantalla);
  build_back_key(s);

  s.create("Ads").add_component<Ads>(ctx.data.ad_app_id, ctx.data.ad_test_mode);
  s.create("freecoins").add_component<freecoins>();
  b.rg = &s.create("rate_game").add_component<rate_game>();
  s.create("skills_variables").add_component<skills_variables>().coin_particle_compra = "coin_particle_compra";
  s.create("Time_Scaler").add_component<Time_Scaler>();
}

// ---- the tutorial ----

namespace {

// A pointing hand, its fingertip at its anchored position.
GameObject& tutorial_hand(Scene& s, const std::string& name, GameObject& parent, Vec2 anchor, Vec2 pos) {
  GameObject& hand = ui::image(s, name, parent, "fx.hand", anchor, pos, {84, 126});
  set_pivot(hand, {38 / 84.0f, 4 / 126.0f});
  hand.add_component<hand_script>();
  hand.set_active(false);
  return hand;
}

// A hint bubble: a light panel with dark words, a picture only.
GameObject& hint_bubble(Scene& s, const std::string& name, GameObject& parent, Vec2 pos, Vec2 size,
                        const std::string& words) {
  GameObject& b = ui::image(s, name, parent, "ui.panel", {0.5f, 0.5f}, pos, size);
  GameObject& t = ui::text(s, name + "/text", b, words, 22, {0.5f, 0.5f}, {0, 2}, {size.x - 36, size.y - 20});
  text_of(t).color = assets::pal::text_dark;
  text_of(t).outline_width = 0;
  text_of(t).wrap = true;
  b.set_active(false);
  return b;
}

// An anchor on a button for the hand to point at: its centre, or the point `at` of its rectangle
// (a fraction of it, y up) moved by `offset`.
GameObject* anchor_on(Scene& s, GameObject* button, Vec2 at = {0.5f, 0.5f}, Vec2 offset = {0, 0}) {
  if (!button) return nullptr;
  GameObject& a = ui::rect(s, "TutorialAnchor", *button, at, offset, {0, 0});
  return &a;
}

}  // namespace

void build_tutorial(Scene& s) {
  TUTORIAL_CONTROLLER& tc = *TUTORIAL_CONTROLLER::instance;
  GameObject& c = ui::canvas(s, "TutorialCanvas", 80);
  auto& spot = c.add_component<TutorialSpotlight>();
  for (size_t i = 0; i < spot.dim.size(); ++i) {
    GameObject& d = ui::image(s, "TutorialDim" + std::to_string(i), c, "", {0, 0}, {0, 0}, {0, 0});
    image_of(d).color = core::Color(20, 16, 36, 150);
    d.set_active(false);
    spot.dim[i] = &d;
  }

  // The first-level hand: the title's map button, the level-1 button, the popup's play button,
  // and in the battle the level bar it fills.
  // Each menu button is pointed at from its left, just inside its edge: from above the hand hid
  // its label, and on the title the purse over it.
  GameObject* map = s.find_any("LevelMapCanvas");
  for (GameObject* target : {s.find_any("LevelController.Button_ChooseLevels"),
                             s.find_any("LevelController.ActivateLevelElegidoScreen:1"),
                             map ? map->find_child("Botones.PlayLevels") : nullptr})
    if (GameObject* a = anchor_on(s, target, {0, 0.5f}, {12, 0})) {
      tc.positions.push_back(a);
      spot.from_left.push_back(a);
    }
  // The bar's plate has the enemies' numbers under the bar: the hand points up at the plate's
  // lower edge from the field, under the bar's full end, clear of those words and of the
  // head-shot banner in the middle.
  if (GameController::instance->BARRALEVEL)
    if (GameObject* a = anchor_on(s, GameController::instance->BARRALEVEL->game_object().parent(), {1, 0}, {-30, -54}))
      tc.positions.push_back(a);
  tc.number = 0;
  tc.mano = &tutorial_hand(s, "mano", c, {0, 0}, {0, 0});

  // The aiming hand, pulling back from where a press starts a shot.
  GameObject& pull = ui::image(s, "PullLine", c, "", {0, 0}, {0, 0}, {10, 10});
  image_of(pull).color = core::Color(255, 226, 120, 200);
  pull.set_active(false);
  GameObject& aim = ui::image(s, "Ani_Mano", c, "fx.hand", {0, 0}, {0, 0}, {84, 126});
  set_pivot(aim, {38 / 84.0f, 4 / 126.0f});
  aim.add_component<ani_hand>().trail = &pull;
  aim.set_active(false);
  tc.Ani_Mano = &aim;

  // The shop's hints sit above the shop, left of the purse; its hands point at the second hat and
  // the spin button. The hats' two side by side: the item panel the first tap opens comes up
  // where they would otherwise stand beside the grid.
  tc.tuto_ropa_0 = &hint_bubble(s, "tuto_ropa_0", c, {-414, 292}, {420, 90}, "Hats raise life and magic.");
  tc.tuto_ropa_1 = &hint_bubble(s, "tuto_ropa_1", c, {22, 292}, {420, 90}, "Tap a hat, buy it, wear it!");
  // The skills list and the wheel fill the panel: their hints sit above the shop, between the
  // not-enough notice's place at the left and the purse.
  tc.tuto_skill = &hint_bubble(s, "tuto_skill", c, {-28, 292}, {500, 90}, "Buy skills, then fire them in battle.");
  tc.tuto_ruleta = &hint_bubble(s, "tuto_ruleta", c, {-28, 292}, {500, 90}, "Spin the wheel to win prizes!");
  tc.hand_item = &tutorial_hand(s, "hand_item", c, {0, 0}, {0, 0});
  tc.hand_rul = &tutorial_hand(s, "hand_rul", c, {0, 0}, {0, 0});
  // The hat from its left, over the worn first hat, clear of the tabs above; the spin button from
  // above at its coin, clear of its label.
  GameObject* hat = anchor_on(s, s.find_any("Shop_hat_info.ClickItemHat:1"), {0, 0.5f}, {12, 0});
  GameObject* spin = anchor_on(s, s.find_any("Ruleta_Controller.Activar_ruelta"), {0, 0.5f}, {45, -12});
  spot.hands = {{tc.hand_item, hat}, {tc.hand_rul, spin}};
  if (hat) spot.from_left.push_back(hat);
}

}  // namespace scenes
