/*
 * Builds the screens that follow a battle: the victory panel, the rating box, the free-coins box
 * and the closing screen after the last level. The builders create the objects and store pointers
 * to them in controllers that already exist, such as GameController and freecoins, which then
 * drive the screens; only EndingScreen is created here. Button clicks go the other way, through
 * small lambdas into those controllers. Every screen is left inactive once wired. An empty canvas
 * for reward effects is added last, and the coin effect's template refers to it by name.
 */
#include "scenes/victory.h"

#include <string>

#include "scenes/ui_kit.h"
#include "battle/CoinCounter.h"
#include "battle/GameController.h"
#include "core/tween.h"
#include "core/ui.h"
#include "effects/CoinBurstFx.h"
#include "effects/StarBurst.h"
#include "levelmap/lc_data.h"
#include "rewards/Ads.h"
#include "rewards/ads_basic.h"
#include "rewards/freecoins.h"
#include "rewards/rate_game.h"
#include "screens/AlphaFollow.h"
#include "screens/Botones.h"
#include "screens/CanvasSpot.h"
#include "screens/EndingScreen.h"
#include "screens/ScreenLock.h"
#include "screens/UIANIMATION.h"
#include "screens/UiShiftWhen.h"

namespace scenes {

using core::GameObject;
using core::Scene;
using core::Vec2;

namespace {

constexpr float kPanelW = 1040;  // clear of the pause button in the top right corner
// Shared by the effect template and the canvas made in build_victory, so that the name the effect
// is given is the name of a canvas that exists.
constexpr const char* kFxCanvas = "RewardFxCanvas";
const core::Color kGold(255, 214, 90);

// Name + number, built in two steps: g++ 12 warns falsely on literal + string at -O2.
std::string numbered(const char* base, int n) {
  std::string s = base;
  s += std::to_string(n);
  return s;
}

// These three helpers dereference without a check: the object must already carry the component.
// Something made by ui::rect alone has a UiRect but no image or text.
core::UiImage& image_of(GameObject& o) { return *o.get_component<core::UiImage>(); }
core::UiText& text_of(GameObject& o) { return *o.get_component<core::UiText>(); }
void set_pivot(GameObject& o, Vec2 p) { o.get_component<core::UiRect>()->pivot = p; }

ui::ButtonStyle style(const char* colour, const char* icon, const char* label, float font = 26, bool round = false) {
  ui::ButtonStyle st;
  st.colour = colour;
  st.icon = icon;
  st.label = label;
  st.font_size = font;
  st.round = round;
  return st;
}

// The image is made with no size and then stretched over its parent. It is created with touch on,
// so it also takes the touches that miss the panel in front of it.
GameObject& dim(Scene& s, const std::string& name, GameObject& parent, core::Color c) {
  GameObject& d = ui::image(s, name, parent, "", {0.5f, 0.5f}, {0, 0}, {0, 0}, true);
  d.get_component<core::UiRect>()->stretch();
  image_of(d).color = c;
  return d;
}

// ---- the victory panel ----

void build_victory_panel(Scene& s, GameController& gc, UIANIMATION& ua, ads_basic& ab) {
  GameObject& c = ui::canvas(s, "VictoryCanvas", 15);
  // The whole screen slides: away it sits one canvas height below.
  GameObject& victory = ui::rect(s, "VICTORY", c, {0.5f, 0.5f}, {0, -720}, {1280, 720});
  victory.add_component<ScreenLock>();
  // Only this root is handed over for sliding; the dim and the panel are its children and move
  // along with it.
  ua.VICTORY = &victory;
  dim(s, "VictoryDim", victory, core::Color(20, 16, 36, 150));
  GameObject& panel = ui::panel(s, "VictoryPanel", victory, {0.5f, 0.5f}, {0, 0}, {kPanelW, 660}, true);
  ui::text(s, "VictoryTitle", panel, "LEVEL COMPLETE", 36, {0.5f, 1}, {0, -68}, {440, 50});

  // The purse, in the panel's top right corner: the coins that the stars pay count up into it.
  GameObject& purse = ui::image(s, "VictoryCoins", panel, "ui.panel.inset", {1, 1}, {-150, -98}, {220, 64});
  ui::image(s, "VictoryCoinIcon", purse, "ui.icon.coin", {0, 0.5f}, {34, 0}, {48, 48});
  GameObject& count = ui::text(s, "VictoryCoinCount", purse, "0", 32, {1, 0.5f}, {-84, 0}, {140, 44}, core::Align::End);
  text_of(count).color = core::Color(255, 240, 170);
  purse.add_component<CoinCounter>().text = &text_of(count);

  // The three stars: an empty place each, the earned star over it, and its burst.
  const float star_x[3] = {-190, 0, 190};
  const float star_y[3] = {128, 148, 128};
  const float star_size[3] = {120, 150, 120};
  GameObject* bursts[3] = {};
  // Index 0 is the left star, 1 the larger and higher middle one, 2 the right one. points_level is
  // filled in that order and only ever appended to, so building the panel twice on one controller
  // would leave six entries.
  for (int i = 0; i < 3; ++i) {
    Vec2 p{star_x[i], star_y[i]};
    Vec2 sz{star_size[i], star_size[i]};
    GameObject& place = ui::image(s, numbered("StarPlace", i), panel, "ui.icon.star_empty", {0.5f, 0.5f}, p, sz);
    image_of(place).preserve_aspect = true;
    GameObject& star = ui::image(s, numbered("points_level.", i), panel, "ui.icon.star", {0.5f, 0.5f}, p, sz);
    image_of(star).preserve_aspect = true;
    star.set_active(false);
    gc.points_level.push_back(&star);
    // The burst's rect only marks the star's centre. It stays inactive until the controller, which
    // gets it as v1, v2 or v3, needs it.
    GameObject& burst = ui::rect(s, numbered("v", i + 1), panel, {0.5f, 0.5f}, p, {10, 10});
    burst.add_component<StarBurst>();
    burst.set_active(false);
    bursts[i] = &burst;
  }
  gc.v1 = bursts[0];
  gc.v2 = bursts[1];
  gc.v3 = bursts[2];

  GameObject& grade = ui::text(s, "Estado_Win", panel, "", 54, {0.5f, 0.5f}, {0, 42}, {600, 70});
  text_of(grade).color = kGold;
  text_of(grade).outline_width = 5;
  gc.Estado_Win = &text_of(grade);

  // The result bar: the fill is scaled horizontally from its left edge.
  GameObject& caption = ui::text(s, "ResultCaption", panel, "SHOT ACCURACY", 22, {0.5f, 0.5f}, {0, -10}, {400, 30});
  text_of(caption).color = core::Color(220, 214, 240);
  GameObject& frame = ui::image(s, "barra_pointsFrame", panel, "ui.bar.frame", {0.5f, 0.5f}, {0, -52}, {620, 48});
  GameObject& fill = ui::image(s, "barra_points", frame, "ui.bar.fill.yellow", {0, 0.5f}, {7, 0}, {606, 34});
  // With the pivot on the left edge, a change of x scale grows the fill to the right only. Scale 0
  // shows nothing, 0.5 covers 303 of the 606 units and 1 fills the frame, leaving 7 units at each
  // end.
  set_pivot(fill, {0, 0.5f});
  fill.set_local_scale(Vec2{0, 1});
  gc.barra_points = &image_of(fill);

  // The advert bonus: a frame that is punched, the button, its amount and the taken mark.
  GameObject& ads = ui::rect(s, "ads", panel, {0.5f, 0.5f}, {0, -135}, {340, 84});
  gc.ads = &ads;
  GameObject& ad_button = ui::button(s, "Ads.ShowRewardedCoins", ads, {0.5f, 0.5f}, {0, 0}, {340, 84},
                                     style("orange", "", ""), [] { Ads::instance->ShowRewardedCoins(); });
  gc.ButtonAdsCoins = &image_of(ad_button);
  GameObject& play = ui::image(s, "AdsPlayIcon", ad_button, "ui.icon.play", {0, 0.5f}, {46, 5}, {54, 54});
  // The controller gets pointers to the button and the amount but not to this icon or the coin, so
  // these two take the button as their AlphaFollow source instead.
  play.add_component<AlphaFollow>().source = &ad_button;
  GameObject& amount = ui::text(s, "coins_ads_txt", ad_button, "+0", 34, {0.5f, 0.5f}, {10, 5}, {150, 50});
  text_of(amount).color = core::Color(255, 240, 170);
  gc.coins_ads_txt = &text_of(amount);
  GameObject& coin = ui::image(s, "AdsCoinIcon", ad_button, "ui.icon.coin", {1, 0.5f}, {-50, 5}, {52, 52});
  coin.add_component<AlphaFollow>().source = &ad_button;
  // A child of the ads frame and not of the button, so it does not depend on the button object
  // being active.
  GameObject& check = ui::image(s, "coincheck", ads, "ui.icon.check", {1, 1}, {-8, -8}, {48, 48});
  check.add_component<CanvasSpot>();
  check.add_component<AlphaFollow>().source = &ad_button;
  check.set_active(false);
  ab.coincheck = &check;
  // Has to equal the name registered in register_victory_templates.
  ab.exploCoins = "exploCoins";

  // The bottom row. Back and shop start side by side (anchored x 0) and move 262 to the left
  // when the next-level button comes in on their right; the row is centred once all three show.
  // When no next level will come (the last level is won), back and shop sit on a holder shifted
  // so that the pair ends centred instead.
  constexpr float kRowY = 40, kGap = 24, kShift = 262;
  constexpr float kBackW = 200, kShopW = 210, kNextW = 340;
  // The full row is 200 + 210 + 340 plus two gaps of 24, or 798, which leaves 121 on either side
  // of the 1040 panel. Back therefore starts at 383 to 583 and shop at 607 to 817; after moving
  // 262 left they cover 121 to 321 and 345 to 555. kShift only sets the starting places, so it
  // must agree with the distance the buttons are really moved.
  constexpr float kRowLeft = (kPanelW - (kBackW + kShopW + kNextW + 2 * kGap)) / 2;
  constexpr float kBackAnchor = (kRowLeft + kBackW + kShift) / kPanelW;        // its right edge at x 0
  constexpr float kShopAnchor = (kRowLeft + kBackW + kGap + kShift) / kPanelW;  // its left edge at x 0
  // After their move, back and shop cover 121 to 555, with the centre at 338. The panel's centre
  // is 520, so the holder has to add 182.
  constexpr float kPairAloneShift = kPanelW / 2 - (kRowLeft + (kBackW + kGap + kShopW) / 2);
  GameObject& pair = ui::rect(s, "VictoryRow", panel, {0.5f, 0.5f}, {0, 0}, {0, 0});
  pair.get_component<core::UiRect>()->stretch();
  auto& shift = pair.add_component<UiShiftWhen>();
  // A condition and not a value: lc_data is read when the lambda runs, so the panel can be built
  // before the last level is won.
  shift.when = [] { return lc_data::instance->maxLevel > 160; };
  shift.x_when = kPairAloneShift;
  GameObject& back = ui::button(s, "Botones.ENDGAMEPARTIDA", pair, {kBackAnchor, 0}, {0, kRowY}, {kBackW, 88},
                                style("red", "ui.icon.home", "MENU", 26), [] {
                                  // Past the last level the journey's end is shown on the way back.
                                  const bool last = GameController::instance->level > 160;
                                  // The level was read above, before this call, so nothing the
                                  // call does to it can change the choice. Level 160 just leaves;
                                  // 161 also opens the closing screen, if one exists.
                                  Botones::instance->ENDGAMEPARTIDA();
                                  if (last && EndingScreen::instance) EndingScreen::instance->ShowAfterVictory();
                                });
  // The pivot on the right edge puts that edge, not the centre, at the anchor; shop does the same
  // with its left edge. The gap of 24 between them relies on this.
  set_pivot(back, {1, 0});
  gc.ButtonBack = &image_of(back);
  GameObject& shop = ui::button(s, "Botones.ITEMBUTTONS", pair, {kShopAnchor, 0}, {0, kRowY}, {kShopW, 88},
                                style("blue", "ui.icon.shop", "SHOP", 26), [] { Botones::instance->ITEMBUTTONS(); });
  set_pivot(shop, {0, 0});
  gc.ButtonShop = &image_of(shop);
  // Hangs on the panel and not on the holder, so the holder's shift leaves it alone. It borrows
  // shop's anchor: 607 plus 210 + 24 - 262 gives 579, and its right end at 919 leaves the same 121
  // as on the left.
  GameObject& next = ui::button(s, "Botones.PlayLevels", panel, {kShopAnchor, 0}, {kShopW + kGap - kShift, kRowY},
                                {kNextW, 88}, style("green", "ui.icon.play", "NEXT LEVEL", 28),
                                [] { Botones::instance->PlayLevels(); });
  set_pivot(next, {0, 0});
  gc.ButtonContinue = &image_of(next);
  // ui::button names its parts after the button and makes them only for a non-empty label or icon.
  // Rename the button or drop either part and these lookups, which are not checked, must change
  // too.
  gc.nexts = next.find_child("Botones.PlayLevels/label")->get_component<core::UiText>();
  next.find_child("Botones.PlayLevels/icon")->add_component<AlphaFollow>().source = &next;

  victory.set_active(false);
}

// ---- the free-coins panel ----

void build_free_coins(Scene& s, freecoins& fc) {
  GameObject& c = ui::canvas(s, "FreeCoinsCanvas", 45);
  GameObject& holder = ui::rect(s, "PanelCoins", c, {0.5f, 0.5f}, {0, 0}, {0, 0});
  holder.get_component<core::UiRect>()->stretch();
  fc.PanelCoins = &holder;
  GameObject& back = dim(s, "panel", holder, core::Color(20, 16, 36, 255));
  fc.panel = &image_of(back);
  GameObject& box = ui::panel(s, "logo", holder, {0.5f, 0.5f}, {0, 0}, {600, 420}, true);
  fc.logo = &image_of(box);
  GameObject& title = ui::text(s, "FreeCoinsTitle", box, "FREE COINS", 36, {0.5f, 1}, {0, -68}, {500, 50});
  // freecoins holds no pointer to the title, so it takes its alpha from the box. A further part of
  // this box needs the same, or a place in the list cleared below.
  title.add_component<AlphaFollow>().source = &box;
  GameObject& icon = ui::image(s, "icon", box, "ui.icon.coin", {0.5f, 0.5f}, {0, 56}, {100, 100});
  fc.icon = &image_of(icon);
  GameObject& txt = ui::text(s, "coin_text", box, "YOU WIN 0 COINS", 36, {0.5f, 0.5f}, {0, -30}, {540, 50});
  text_of(txt).color = core::Color(255, 240, 170);
  fc.coin_text = &text_of(txt);
  // The click handler copies this pointer, so the freecoins object has to outlive the button.
  freecoins* f = &fc;
  GameObject& ok = ui::button(s, "freecoins.Confirm", box, {0.5f, 0}, {0, 72}, {280, 88}, style("green", "", "COLLECT", 30),
                              [f] { f->Confirm(); });
  fc.button = &image_of(ok);
  fc.buttontxt = ok.find_child("freecoins.Confirm/label")->get_component<core::UiText>();
  // Everything starts clear; opening the panel fades it in.
  for (core::GameObject* o : {&back, &box, &icon, &txt, &fc.buttontxt->game_object(), &ok}) core::set_ui_alpha(*o, 0.0f);
  core::set_ui_alpha(title, 0.0f);
  holder.set_active(false);
}

// ---- the rating panel ----

void build_rating(Scene& s, rate_game& rg) {
  GameObject& c = ui::canvas(s, "RateCanvas", 40);
  // A sibling of RATEUS, not a child: the dim and the box are switched on and off separately, and
  // both start inactive.
  GameObject& fade = dim(s, "panel_fade", c, core::Color(20, 16, 36, 0));
  rg.panel_fade = &image_of(fade);
  fade.set_active(false);
  GameObject& rate = ui::rect(s, "RATEUS", c, {0.5f, 0.5f}, {0, 0}, {0, 0});
  rate.get_component<core::UiRect>()->stretch();
  rg.RATEUS = &rate;
  GameObject& box = ui::panel(s, "Cuadro", rate, {0.5f, 0.5f}, {0, rate_game::kAwayY}, {680, 420}, true);
  rg.Cuadro = &box;
  ui::text(s, "RateTitle", box, "RATE US", 36, {0.5f, 1}, {0, -68}, {400, 50});
  GameObject& ask = ui::text(s, "RateText", box, "Enjoying the game? Tap the stars to rate it\nand win a gift of coins!",
                             24, {0.5f, 0.5f}, {0, 36}, {600, 80});
  text_of(ask).wrap = true;
  rate_game* r = &rg;
  // Counts from 1 because i is the rating passed to opening, while the full star for rating i sits
  // at starts[i - 1]. The places run from -216 to 216 in steps of 108, which leaves 12 between
  // stars 96 wide.
  for (int i = 1; i <= 5; ++i) {
    std::string name = numbered("rate_game.opening:", i);
    GameObject& b = ui::image(s, name, box, "ui.icon.star_empty", {0.5f, 0.5f}, {float(i - 3) * 108.0f, -76}, {96, 96}, true);
    image_of(b).preserve_aspect = true;
    auto& btn = b.add_component<core::UiButton>();
    // i is captured by value, so each star keeps its own number after the loop ends.
    btn.on_click = [r, i] { r->opening(i); };
    GameObject& full = ui::image(s, "Star", b, "ui.icon.star", {0.5f, 0.5f}, {0, 0}, {96, 96});
    image_of(full).preserve_aspect = true;
    full.set_active(false);
    rg.starts.push_back(&full);
  }
  ui::button(s, "rate_game.DeleteRatePanel", box, {1, 1}, {-44, -44}, {72, 72}, style("red", "ui.icon.close", "", 26, true),
             [r] { r->DeleteRatePanel(); });
  rate.set_active(false);
}

// ---- the closing screen after the last level ----

void build_ending(Scene& s) {
  GameObject& c = ui::canvas(s, "EndingCanvas", 44);
  GameObject& holder = ui::rect(s, "EndingScreen", c, {0.5f, 0.5f}, {0, 0}, {0, 0});
  holder.get_component<core::UiRect>()->stretch();
  EndingScreen& es = holder.add_component<EndingScreen>();
  // The component sits on the very object it gets as root, which is inactive when this builder
  // ends.
  es.root = &holder;
  dim(s, "EndingDim", holder, core::Color(20, 16, 36, 215));
  GameObject& box = ui::panel(s, "EndingPanel", holder, {0.5f, 0.5f}, {0, EndingScreen::kAwayY}, {1120, 660}, true);
  es.box = &box;
  ui::text(s, "EndingTitle", box, "THE TOWER STANDS!", 40, {0.5f, 1}, {0, -46}, {900, 56});
  ui::text(s, "EndingLine", box, "All eight seasons are won. Thank you for playing!", 24, {0.5f, 1}, {0, -112},
           {1000, 40});

  // The trophies: every season's boss, and its mini-boss beneath.
  for (int k = 0; k < 8; ++k) {
    // Subtracting 3.5 centres eight columns: the first is at -434 and the last at 434. Object
    // names count from 0 but the art counts from 1, so k = 0 shows boss.1.body.
    const float x = (float(k) - 3.5f) * 124.0f;
    GameObject& boss = ui::image(s, numbered("EndingBoss.", k), box, "boss." + std::to_string(k + 1) + ".body",
                                 {0.5f, 0.5f}, {x, 140}, {104, 104});
    image_of(boss).preserve_aspect = true;
    GameObject& mini = ui::image(s, numbered("EndingMiniBoss.", k), box,
                                 "miniboss." + std::to_string(k + 1) + ".portrait", {0.5f, 0.5f}, {x, 40}, {72, 72});
    image_of(mini).preserve_aspect = true;
  }
  for (int i = 0; i < 3; ++i) {
    GameObject& burst = ui::rect(s, numbered("EndingBurst.", i), box, {0.5f, 0.5f}, {float(i - 1) * 380.0f, 140}, {10, 10});
    burst.add_component<StarBurst>();
    burst.set_active(false);
    es.bursts.push_back(&burst);
  }

  // The totals, two columns of three.
  struct Row {
    const char* icon;
    const char* label;
  };
  // The order is a contract with EndingScreen: values receives one text per row in this order, so
  // entry 0 is LEVELS WON and entry 5 is COINS. Reordering the rows means reordering what is
  // written into them.
  const Row rows[] = {{"ui.icon.level", "LEVELS WON"}, {"ui.icon.star", "STARS"},  {"ui.icon.skull", "BOSSES"},
                      {"ui.icon.sword", "MINI-BOSSES"}, {"ui.icon.shop", "EQUIPMENT"}, {"ui.icon.coin", "COINS"}};
  const float col_w = 480;
  for (int i = 0; i < 6; ++i) {
    // Fills the left column downwards, then the right. Column centres are at -260 and 260; i = 4,
    // EQUIPMENT, lands on the right at -56 - 64 = -120.
    const Vec2 at{(i < 3 ? -1.0f : 1.0f) * (col_w / 2 + 20), -56.0f - 64.0f * float(i % 3)};
    GameObject& row = ui::rect(s, numbered("EndingRow.", i), box, {0.5f, 0.5f}, at, {col_w, 54});
    GameObject& icon = ui::image(s, "Icon", row, rows[i].icon, {0, 0.5f}, {27, 0}, {44, 44});
    image_of(icon).preserve_aspect = true;
    ui::text(s, "Label", row, rows[i].label, 24, {0, 0.5f}, {70 + 130, 0}, {260, 44}, core::Align::Start);
    GameObject& value = ui::text(s, "Value", row, "", 26, {1, 0.5f}, {-110, 0}, {220, 44}, core::Align::End);
    es.values.push_back(&text_of(value));
  }
  EndingScreen* e = &es;
  ui::button(s, "EndingScreen.Close", box, {0.5f, 0}, {0, 62}, {320, 84}, style("green", "ui.icon.home", "CONTINUE", 28),
             [e] { e->Close(); });
  holder.set_active(false);
}

}  // namespace

// Only registers a recipe: the lambda runs for each object made from the template, which then gets
// its own CoinBurstFx.
void register_victory_templates(core::Engine& engine) {
  engine.register_template("exploCoins", [](GameObject& o) { o.add_component<CoinBurstFx>().canvas = kFxCanvas; });
}

// GameController, ads_basic, Botones with its rg, freecoins and the UIANIMATION object must all
// exist by now; each is dereferenced without a check. The four builders do not depend on one
// another's order.
void build_victory(Scene& scene, GameContext&) {
  GameController& gc = *GameController::instance;
  UIANIMATION& ua = *scene.find_any("UIANIMATION")->get_component<UIANIMATION>();
  ads_basic& ab = *ads_basic::instance;
  gc.ad = &ab;
  build_victory_panel(scene, gc, ua, ab);
  build_rating(scene, *Botones::instance->rg);
  build_free_coins(scene, *freecoins::instance);
  build_ending(scene);
  // Order 50 is the highest of the five canvases made here; the screens use 15, 40, 44 and 45.
  ui::canvas(scene, kFxCanvas, 50);
}

}  // namespace scenes
