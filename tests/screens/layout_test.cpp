// Every screen a player reaches, checked by its geometry: buttons a finger can reach are on the
// canvas, at least 64x64, apart from each other and not drawn over; texts are at least 18 units
// tall and fit their boxes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/platform/sdl_renderer.h"
#include "battle/GameController.h"
#include "core/draw.h"
#include "core/ui.h"
#include "equipment/Shop_Controller.h"
#include "hero/New_Player_Controller.h"
#include "levelmap/lc_data.h"
#include "rewards/Avances_data.h"
#include "screens/TUTORIAL_CONTROLLER.h"
#include "screens/Botones.h"
#include "support/game_harness.h"
#include "tools/dump.h"

using testing_support::GameHarness;

namespace {

bool inside(const core::Rect& r, const core::Rect& box, float slack = 0.5f) {
  return r.x >= box.x - slack && r.y >= box.y - slack && r.x + r.w <= box.x + box.w + slack &&
         r.y + r.h <= box.y + box.h + slack;
}
core::Rect shrunk(core::Rect r, float by) { return {r.x + by, r.y + by, r.w - 2 * by, r.h - 2 * by}; }
bool descends(const core::GameObject* o, const core::GameObject* from) {
  for (; o; o = o->parent())
    if (o == from) return true;
  return false;
}

// What is drawn of an element: its image's rectangle, or the box its text's glyphs take.
std::optional<core::Rect> drawn(const core::UiElement& el) {
  if (auto* img = el.object->get_component<core::UiImage>(); img && img->enabled() && img->color.alpha() > 0.05f)
    return el.rect;
  auto* t = el.object->get_component<core::UiText>();
  if (!t || !t->enabled() || t->text.empty() || t->color.alpha() <= 0.05f) return std::nullopt;
  float k = std::fabs(el.object->get_component<core::UiRect>()->canvas_scale().y);
  core::Vec2 m = platform::measure_text_units(t->text, t->font_size * k, t->bold);
  if (t->wrap) m.x = std::min(m.x, el.rect.w);
  float x = t->h_align == core::Align::Start ? el.rect.x
            : t->h_align == core::Align::End ? el.rect.x + el.rect.w - m.x
                                             : el.rect.x + (el.rect.w - m.x) / 2;
  return core::Rect{x, el.rect.y + (el.rect.h - m.y) / 2, m.x, m.y};
}

void check_screen(GameHarness& h, const std::string& screen) {
  SCOPED_TRACE(screen);
  const core::Rect canvas{0, 0, 1280, 720};
  std::vector<core::UiElement> els;
  core::collect_ui(h.scene(), els);
  // The buttons a finger reaches: touchable, and the topmost touch target at their centre.
  std::vector<size_t> reach;
  for (auto& b : tools::touchable_buttons(h.engine())) {
    core::GameObject* hit = core::ui_event_target(core::ui_hit(h.scene(), b.rect.center()));
    if (!hit || hit->name() != b.name) continue;
    for (size_t i = 0; i < els.size(); ++i)
      if (els[i].object == hit) reach.push_back(i);
  }
  EXPECT_FALSE(reach.empty());
  for (size_t a = 0; a < reach.size(); ++a) {
    const core::UiElement& el = els[reach[a]];
    const std::string& name = el.object->name();
    EXPECT_TRUE(inside(el.rect, canvas)) << name << " leaves the canvas";
    EXPECT_GE(std::min(el.rect.w, el.rect.h), 63.5f) << name << " is too small to touch";
    for (size_t b = a + 1; b < reach.size(); ++b)
      EXPECT_FALSE(shrunk(el.rect, 1).overlaps(shrunk(els[reach[b]].rect, 1)))
          << name << " overlaps " << els[reach[b]].object->name();
    // Nothing drawn later lies over it (a later full-screen veil would take its touches).
    // The tutorial's hand and dim layer are pictures only and take no touches.
    const core::GameObject* hints = h.scene().find_any("TutorialCanvas");
    for (size_t j = reach[a] + 1; j < els.size(); ++j) {
      if (descends(els[j].object, el.object) || (hints && descends(els[j].object, hints))) continue;
      auto d = drawn(els[j]);
      if (d && shrunk(*d, 2).overlaps(el.rect)) ADD_FAILURE() << name << " is drawn over by " << els[j].object->name();
    }
  }
  // Texts: readable and inside their boxes, and nothing drawn half on the canvas.
  for (auto& el : els) {
    auto d = drawn(el);
    if (!d) continue;
    EXPECT_TRUE(inside(*d, canvas) || !d->overlaps(canvas)) << el.object->name() << " is cut by the canvas edge";
    auto* t = el.object->get_component<core::UiText>();
    if (!t || el.object->get_component<core::UiImage>()) continue;
    float size = t->font_size * std::fabs(el.object->get_component<core::UiRect>()->canvas_scale().y);
    EXPECT_GE(size, 17.99f) << el.object->name() << " \"" << t->text << "\" is too small";
    EXPECT_LE(d->w, el.rect.w + 0.5f) << el.object->name() << " \"" << t->text << "\" runs past its box";
  }
}

struct Screens : ::testing::Test {
  GameHarness h;
  void SetUp() override {
    ASSERT_TRUE(h.until_game_scene());
    h.seconds(1.0);
  }
  void tap(const std::string& name, double then = 0.7) {
    ASSERT_TRUE(h.tap(name)) << name;
    h.seconds(then);
  }
  void kill_hero() {
    New_Player_Controller::instance->InitializeSkills(10, 0, 100, 0);
    New_Player_Controller::instance->DañoPlayer(20, false);
  }
  // The level in play won at par, and the whole sequence played out.
  void win() {
    GameController& gc = *GameController::instance;
    auto L = size_t(gc.level);
    gc.PointsForNextLevel[L] = 1;
    gc.ActivateBoss[L] = false;
    gc.ActivateMiniBoss[L] = false;
    Avances_data::instance->GETRATEGAME[L] = false;
    gc.ResetShoots();
    gc.ActualizarKills(1, false);
    h.seconds(6.0);
  }
};

TEST_F(Screens, TitleMapAndPopup) {
  check_screen(h, "title");
  tap("LevelController.Button_ChooseLevels");
  check_screen(h, "level map");
  // The open map covers each of the title's buttons whole or leaves it whole: none peeks out
  // from under its edge.
  core::Rect map = h.scene().find_any("screen_chosse")->get_component<core::UiRect>()->canvas_rect();
  for (auto& b : tools::touchable_buttons(h.engine())) {
    if (!descends(h.scene().find_any(b.name), h.scene().find_any("INICIOBUTTON"))) continue;
    EXPECT_TRUE(inside(b.rect, map) || !shrunk(b.rect, 1).overlaps(map)) << b.name << " peeks out beside the map";
  }
  tap("LevelController.ActivateLevelElegidoScreen:1", 0.5);
  check_screen(h, "popup");
}

TEST_F(Screens, ShopOnEveryTab) {
  tap("Botones.RULETABUTTON", 1.2);
  check_screen(h, "shop roulette");
  using Tab = void (Botones::*)();
  for (auto [tab, name] : std::vector<std::pair<Tab, const char*>>{{&Botones::ShopRopa, "shop hats"},
                                                                   {&Botones::ShopArma, "shop weapons"},
                                                                   {&Botones::ShopSkills, "shop skills"},
                                                                   {&Botones::ShopTraje, "shop suits"}}) {
    (Botones::instance->*tab)();
    h.seconds(0.3);
    check_screen(h, name);
  }
  // The item panel, over a locked item and over the worn one, and the not-enough notice.
  tap("Shop_items_info.ClickItemRopa:9", 0.3);
  check_screen(h, "item panel, locked");
  tap("Select_Item.Comprar_And_Equipar", 0.3);
  check_screen(h, "not enough coins");
  tap("Shop_items_info.ClickItemRopa:0", 1.5);
  check_screen(h, "item panel, worn");
}

// The wheel and the skills list fill the shop's panel: there the not-enough notice flashes in a
// place of its own, clear of the shop (its title bar included), the purse and the tab's hint.
TEST_F(Screens, TheNotEnoughNoticeOnTheTabsAPanelFillsCoversNothing) {
  auto rect = [&](const char* name) { return h.scene().find_any(name)->get_component<core::UiRect>()->canvas_rect(); };
  struct Case {
    const char* opener;
    const char* hint;
  } cases[] = {{"Botones.SKILLBUTTONS", "tuto_skill"}, {"Botones.RULETABUTTON", "tuto_ruleta"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.opener);
    tap(c.opener, 1.5);
    ASSERT_TRUE(h.scene().find_any(c.hint)->active_self()) << "the tab's first visit shows its hint";
    Shop_Controller::instance->Not_Enought_Money();
    h.seconds(0.3);
    core::GameObject& notice = Shop_Controller::instance->not_enought->game_object();
    ASSERT_GT(core::ui_alpha(notice), 0.99f);
    const core::Rect n = rect("not_enought");
    EXPECT_TRUE(inside(n, {0, 0, 1280, 720}));
    for (const char* other : {"SHOP", "contenedorCoins_info", c.hint}) EXPECT_FALSE(n.overlaps(rect(other))) << other;
    check_screen(h, std::string("notice over ") + c.opener);
    tap("Botones.CerrarTienda", 1.5);
  }
}

// The picture of a hand as drawn, turned about its centre.
core::Rect drawn_hand(const core::GameObject& hand) {
  core::Rect r = hand.get_component<core::UiRect>()->canvas_rect();
  if (std::fabs(std::remainder(hand.get_component<core::UiImage>()->rotation, 180.0f)) < 1) return r;
  core::Vec2 c = r.center();
  return {c.x - r.h / 2, c.y - r.w / 2, r.h, r.w};
}

// Through two of its pulses the hand, drawn all along, lies over no words a player can see.
void hides_no_words(GameHarness& h, const core::GameObject& hand_object) {
  const core::GameObject* hints = h.scene().find_any("TutorialCanvas");
  for (int f = 0; f < 130; ++f) {
    h.frames(1);
    ASSERT_TRUE(hand_object.active_in_hierarchy() && hand_object.get_component<core::UiImage>()->enabled());
    const core::Rect hand = shrunk(drawn_hand(hand_object), 4);
    std::vector<core::UiElement> els;
    core::collect_ui(h.scene(), els);
    for (auto& el : els) {
      if (descends(el.object, hints) || !el.object->get_component<core::UiText>()) continue;
      auto d = drawn(el);
      if (!d) continue;
      // Words a panel on top covers (the map's under the level popup) are hidden already.
      core::GameObject* top = core::ui_hit(h.scene(), d->center());
      if (top && !descends(el.object, top)) continue;
      if (d->overlaps(hand)) FAIL() << hand_object.name() << " hides " << el.object->name() << " " << f << " frames in";
    }
  }
}

// On its way from the title to the first battle the hand, through its pulses, hides no words: not
// the label of the button it points at, not the purse over the title's play button.
TEST_F(Screens, TheFirstLevelHandHidesNoWordsOnItsWay) {
  TUTORIAL_CONTROLLER& tc = *TUTORIAL_CONTROLLER::instance;
  for (const char* next : {"LevelController.Button_ChooseLevels", "LevelController.ActivateLevelElegidoScreen:1",
                           "Botones.PlayLevels"}) {
    SCOPED_TRACE(next);
    ASSERT_EQ(tc.target, next);
    hides_no_words(h, *tc.mano);
    tap(next, 0.8);
  }
}

// The shop's hands, on the hats and on the wheel, hide no words either: neither the tabs' nor
// the spin button's.
TEST_F(Screens, TheShopsHandsHideNoWords) {
  TUTORIAL_CONTROLLER& tc = *TUTORIAL_CONTROLLER::instance;
  tap("Botones.ITEMBUTTONS", 2.8);
  hides_no_words(h, *tc.hand_item);
  tap("Botones.CerrarTienda", 1.5);
  tap("Botones.RULETABUTTON", 1.3);
  hides_no_words(h, *tc.hand_rul);
}

// In the first battle the hand points at the level bar's plate: through its pulses it hides none
// of the HUD's words and icons (the enemies' numbers sit right under the bar).
TEST_F(Screens, TheFirstBattlesHandHidesNothingOfTheHud) {
  for (const char* next : {"LevelController.Button_ChooseLevels", "LevelController.ActivateLevelElegidoScreen:1",
                           "Botones.PlayLevels"})
    tap(next, 0.8);
  ASSERT_TRUE(GameController::instance->GAMESTART);
  TUTORIAL_CONTROLLER& tc = *TUTORIAL_CONTROLLER::instance;
  ASSERT_EQ(tc.anchor(), tc.positions.back());
  const core::GameObject* hud = h.scene().find_any("GAMELEVELSINFO");
  int seen = 0;
  for (int f = 0; f < 150; ++f) {
    h.frames(1);
    auto* img = tc.mano->get_component<core::UiImage>();
    if (!tc.mano->active_in_hierarchy() || !img->enabled()) continue;
    ++seen;
    const core::Rect hand = shrunk(tc.mano->get_component<core::UiRect>()->canvas_rect(), 4);
    std::vector<core::UiElement> els;
    core::collect_ui(h.scene(), els);
    for (auto& el : els) {
      const std::string& name = el.object->name();
      if (!descends(el.object, hud) || name.ends_with("Plate")) continue;
      auto d = drawn(el);
      if (d && d->overlaps(hand)) FAIL() << "the hand hides " << name << " " << f << " frames in";
    }
  }
  EXPECT_GT(seen, 100);
}

TEST_F(Screens, OptionsAndInformation) {
  tap("Botones.ActivateOptionScreen", 0.5);
  check_screen(h, "options");
  tap("Botones.DesactivateOptionScreen", 0.5);
  tap("Botones.Information", 0.5);
  check_screen(h, "information");
}

TEST_F(Screens, BattlePauseAndContinue) {
  h.start_battle(3);
  h.seconds(1.0);
  check_screen(h, "battle");
  tap("Botones.PausedGame", 0.3);
  check_screen(h, "pause");
  tap("Botones.Despausar", 0.3);
  kill_hero();
  h.seconds(4.0);
  check_screen(h, "continue");
}

TEST_F(Screens, VictoryAndVictoryAfterTheLastLevel) {
  h.start_battle(3);
  win();
  check_screen(h, "victory");
  tap("Botones.ENDGAMEPARTIDA", 1.0);
  h.start_battle(160);
  lc_data::instance->maxLevel = 160;
  win();
  check_screen(h, "victory after the last level");
}

TEST_F(Screens, MiniGameCaptionsPlayAndEndPanel) {
  h.start_battle(12);
  for (int i = 0; i < 600 && (h.engine().pending_load() || h.scene().build_index() != 2); ++i) h.frames(1);
  ASSERT_EQ(h.scene().build_index(), 2);
  h.seconds(1.5);
  check_screen(h, "mini game opening");
  h.seconds(8.0);
  check_screen(h, "mini game rain");
  h.seconds(16.0);
  check_screen(h, "mini game end panel");
}

}  // namespace
