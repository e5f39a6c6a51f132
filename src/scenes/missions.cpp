#include "scenes/missions.h"

#include <string>

#include "scenes/data.h"
#include "scenes/record_data.h"
#include "scenes/ui_kit.h"
#include "core/ui.h"
#include "missions/MisionComponets.h"
#include "missions/MisionController.h"
#include "screens/ScreenLock.h"
#include "screens/UIANIMATION.h"

namespace scenes {

using core::GameObject;
using core::Scene;
using core::Vec2;

namespace {

using Claim = void (MisionComponets::*)(int);

constexpr float kPanelW = 1120, kPanelH = 560;
constexpr float kRowH = 82, kRowGap = 10;
constexpr float kClaimW = 172, kClaimH = 66;

core::UiImage& image_of(GameObject& o) { return *o.get_component<core::UiImage>(); }
core::UiText& text_of(GameObject& o) { return *o.get_component<core::UiText>(); }
void set_pivot(GameObject& o, Vec2 p) { o.get_component<core::UiRect>()->pivot = p; }

// Name + number, built by appending: g++ 12 warns falsely on chains of string + literal.
std::string numbered(const std::string& base, int n) {
  std::string s = base;
  s += std::to_string(n);
  return s;
}

// A gift's picture and the claim handler that gives it in each tier.
struct Gift {
  const char* name;
  const char* picture;
  const char* basic;  // handler names, empty where the tier does not give it
  Claim basic_op;
  const char* mini;
  Claim mini_op;
  const char* boss;
  Claim boss_op;
};
const Gift kGifts[] = {
    {"coins", "ui.icon.coin", "ChestMisionCoins", &MisionComponets::ChestMisionCoins, "", nullptr, "", nullptr},
    {"basic", "ui.mission.chest.basic", "OpenChestMision", &MisionComponets::OpenChestMision,
     "OpenChestMisionMIddleBasic", &MisionComponets::OpenChestMisionMIddleBasic, "", nullptr},
    {"golden", "ui.mission.chest.golden", "ChestMisionDORADOBASICO", &MisionComponets::ChestMisionDORADOBASICO,
     "OpenChestMisionMiddleDorado", &MisionComponets::OpenChestMisionMiddleDorado, "OpenChestMisionProDorado",
     &MisionComponets::OpenChestMisionProDorado},
    {"purple", "ui.mission.chest.purple", "", nullptr, "OpenChestMisionMiddleMorado",
     &MisionComponets::OpenChestMisionMiddleMorado, "OpenChestMisionPRO", &MisionComponets::OpenChestMisionPRO},
};
const Gift& gift_named(const std::string& name) {
  for (const Gift& g : kGifts)
    if (name == g.name) return g;
  return kGifts[0];  // the loader lets no other name through
}

struct RowParts {
  GameObject* close = nullptr;
  GameObject* claim = nullptr;
  GameObject* complete = nullptr;
  core::UiText* text = nullptr;
  core::UiSlider* bar = nullptr;
};

// One mission: its picture, its progress text over its bar, and on the right either the
// not-done marker (the gift under a lock) or the claim button; a claimed marker over the button
// where the mission is claimed once.
RowParts row(Scene& s, GameObject& group, const std::string& name, Vec2 at, float width, const char* picture,
             const char* gift_picture, const std::string& handler, std::function<void()> on_claim, bool once,
             float font) {
  RowParts r;
  GameObject& plate = ui::image(s, name, group, "ui.panel.inset", {0.5f, 1}, at, {width, kRowH});
  GameObject& pic = ui::image(s, "Picture", plate, picture, {0, 0.5f}, {44, 0}, {62, 62});
  image_of(pic).preserve_aspect = true;
  const float text_w = width - 84 - kClaimW - 30;
  const float text_x = 84 + text_w / 2;
  r.text = &text_of(ui::text(s, "Text", plate, "", font, {0, 0.5f}, {text_x, 15}, {text_w, 32}, core::Align::Start));
  GameObject& bar = ui::bar(s, "Bar", plate, {0, 0.5f}, {text_x, -19}, {text_w, 26}, "green");
  r.bar = bar.get_component<core::UiSlider>();

  const Vec2 right{-kClaimW / 2 - 14, 0}, size{kClaimW, kClaimH};
  GameObject& close = ui::image(s, "Close", plate, "ui.button.disabled", {1, 0.5f}, right, size);
  GameObject& dim_gift = ui::image(s, "Gift", close, gift_picture, {0, 0.5f}, {40, 3}, {48, 48});
  image_of(dim_gift).preserve_aspect = true;
  image_of(dim_gift).color = core::Color(190, 186, 200, 200);
  ui::image(s, "Lock", close, "ui.icon.lock", {1, 0.5f}, {-40, 3}, {40, 40});
  r.close = &close;

  ui::ButtonStyle st;
  st.colour = "green";
  st.icon = gift_picture;
  st.label = "CLAIM";
  st.font_size = 22;
  st.icon_size = 44;
  GameObject& claim = ui::button(s, handler, plate, {1, 0.5f}, right, size, st, std::move(on_claim));
  claim.set_active(false);
  r.claim = &claim;
  if (once) {
    // Over the claim button once taken: it takes the touches, so the gift is not asked twice.
    GameObject& done = ui::image(s, "Complete", plate, "ui.panel", {1, 0.5f}, right, size, true);
    ui::image(s, "Check", done, "ui.icon.check", {0, 0.5f}, {34, 0}, {44, 44});
    GameObject& label = ui::text(s, "Label", done, "DONE", 22, {0.5f, 0.5f}, {24, 0}, {90, 32});
    text_of(label).color = core::Color(120, 200, 90);
    done.set_active(false);
    r.complete = &done;
  }
  return r;
}

// A tab: its two looks (unselected and selected) under its picture and label. The tab's own
// image stays clear and touchable in both looks.
GameObject& tab(Scene& s, const std::string& name, GameObject& parent, Vec2 at, const char* icon, const char* label,
                std::function<void()> on_click, core::UiImage*& des, core::UiImage*& act) {
  const Vec2 size{250, 70};
  GameObject& t = ui::image(s, name, parent, "", {0.5f, 1}, at, size, true);
  image_of(t).color = core::Color(0, 0, 0, 0);
  t.add_component<core::UiButton>().on_click = std::move(on_click);
  GameObject& d = ui::image(s, "des", t, "ui.button.blue", {0.5f, 0.5f}, {0, 0}, size);
  GameObject& a = ui::image(s, "act", t, "ui.button.orange", {0.5f, 0.5f}, {0, 0}, size);
  des = &image_of(d);
  act = &image_of(a);
  act->set_enabled(false);
  ui::image(s, "icon", t, icon, {0, 0.5f}, {44, 4}, {44, 44});
  ui::text(s, "label", t, label, 24, {0.5f, 0.5f}, {24, 4}, {160, 40});
  return t;
}

void build_screen(Scene& s, MisionComponets& mc, const MissionGifts& gifts) {
  UIANIMATION& ua = *s.find_any("UIANIMATION")->get_component<UIANIMATION>();
  GameObject& c = ui::canvas(s, "MissionsCanvas", 18);
  GameObject& whole = ui::rect(s, "PanelMisiones", c, {0.5f, 0.5f}, {0, 0}, {0, 0});
  whole.get_component<core::UiRect>()->stretch();
  mc.PanelMisiones = &whole;
  // The dimmed backdrop takes the touches meant for what lies under the screen.
  GameObject& dim = ui::image(s, "panelmision", whole, "", {0.5f, 0.5f}, {0, 0}, {0, 0}, true);
  dim.get_component<core::UiRect>()->stretch();
  image_of(dim).color = core::Color(20, 16, 36, 150);
  mc.panelmision = &dim;
  dim.set_active(false);

  // Away, the screen waits one canvas height below.
  GameObject& screen = ui::rect(s, "PANTALLA_MISIONES", whole, {0.5f, 0.5f}, {0, -720}, {1280, 720});
  screen.add_component<ScreenLock>();
  ua.PANTALLA_MISIONES = &screen;
  // Its top stays below the coin panel, which shows over it.
  GameObject& panel = ui::panel(s, "MisionPanel", screen, {0.5f, 0.5f}, {0, -52}, {kPanelW, kPanelH}, true);
  mc.Tittle = &text_of(ui::text(s, "Tittle", panel, MisionComponets::kTitles[0], 40, {0.5f, 1}, {0, -44}, {600, 60}));
  ui::ButtonStyle close;
  close.colour = "red";
  close.round = true;
  close.icon = "ui.icon.close";
  ui::button(s, "MisionComponets.CloseMisions", panel, {1, 1}, {-42, -42}, {72, 72}, close,
             [] { MisionComponets::instance->CloseMisions(); });

  MisionComponets* m = &mc;
  tab(s, "MisionComponets.Open_basic", panel, {-270, -130}, "ui.icon.sword", "BASIC", [m] { m->Open_basic(); },
      mc.basic_des, mc.basic_act);
  tab(s, "MisionComponets.Open_Middle", panel, {0, -130}, "ui.icon.skull", "STRONG", [m] { m->Open_Middle(); },
      mc.middle_des, mc.middle_act);
  tab(s, "MisionComponets.Open_pro", panel, {270, -130}, "ui.icon.star", "PRO", [m] { m->Open_pro(); }, mc.pro_des,
      mc.pro_act);
  mc.basic_des->set_enabled(false);
  mc.basic_act->set_enabled(true);

  const float group_h = 4 * kRowH + 3 * kRowGap;
  auto group = [&](const char* name) -> GameObject& {
    GameObject& g = ui::rect(s, name, panel, {0.5f, 0}, {0, 30}, {kPanelW - 80, group_h});
    set_pivot(g, {0.5f, 0});
    return g;
  };
  auto row_y = [](int r) { return -kRowH / 2 - float(r) * (kRowH + kRowGap); };

  // The basic missions: one wide row each.
  GameObject& basic = group("basic_conjunto");
  mc.basic_conjunto = &basic;
  const char* kinds[4] = {"enemy.soldier.head", "enemy.spider.crouch", "enemy.tank.hull", "enemy.bird.1"};
  core::UiText** texts[4] = {&mc.enemy, &mc.ara, &mc.tank, &mc.bird};
  for (int i = 0; i < MisionController::kBasic; ++i) {
    const Gift& g = gift_named(gifts.basic[size_t(i)]);
    Claim op = g.basic_op;
    const std::string handler = numbered(std::string("MisionComponets.") + g.basic + ":", i);
    RowParts r = row(s, basic, numbered("MisionBasic.", i), {0, row_y(i)}, kPanelW - 80, kinds[i], g.picture, handler,
                     [m, op, i] { (m->*op)(i); }, false, 24);
    *texts[i] = r.text;
    mc.list_close_basic.push_back(r.close);
    mc.list_claim_basic.push_back(r.claim);
    mc.bar_basic.push_back(r.bar);
  }

  // The mini-boss and boss missions: two columns of four.
  auto levels = [&](GameObject& g, const char* row_name, const std::vector<std::string>& names, bool boss,
                    std::vector<GameObject*>& close, std::vector<GameObject*>& claim, std::vector<GameObject*>& complete,
                    std::vector<core::UiText*>& texts_out, std::vector<core::UiSlider*>& bars) {
    const float w = (kPanelW - 80 - 16) / 2;
    for (int k = 0; k < MisionController::kSeasons; ++k) {
      const Gift& gift = gift_named(names[size_t(k)]);
      Claim op = boss ? gift.boss_op : gift.mini_op;
      const char* handler = boss ? gift.boss : gift.mini;
      const float x = (k < 4 ? -1.0f : 1.0f) * (w + 16) / 2;
      // Each row shows the season's own opponent: its boss, or its mini-boss's portrait.
      std::string picture = (boss ? "boss." : "miniboss.") + std::to_string(k + 1) + (boss ? ".body" : ".portrait");
      const std::string name = numbered(std::string("MisionComponets.") + handler + ":", k);
      RowParts r = row(s, g, numbered(row_name, k), {x, row_y(k % 4)}, w, picture.c_str(), gift.picture, name,
                       [m, op, k] { (m->*op)(k); }, true, 20);
      close.push_back(r.close);
      claim.push_back(r.claim);
      complete.push_back(r.complete);
      texts_out.push_back(r.text);
      bars.push_back(r.bar);
    }
  };
  GameObject& middle = group("middle_conjunto");
  mc.middle_conjunto = &middle;
  levels(middle, "MisionMini.", gifts.mini, false, mc.list_close_mini, mc.list_claim_mini, mc.list_complete_mini,
         mc.text_mini, mc.bar_mini);
  middle.set_active(false);
  GameObject& pro = group("pro_conjunto");
  mc.pro_conjunto = &pro;
  levels(pro, "MisionBoss.", gifts.boss, true, mc.list_close_boss, mc.list_claim_boss, mc.list_complete_boss,
         mc.text_boss, mc.bar_boss);
  pro.set_active(false);
  whole.set_active(false);

  // The victory notice: a tab that rises into the corner left of the victory panel.
  GameObject& holder = ui::rect(s, "padreaviso", c, {0, 0}, {6, 6}, {112, 170});
  set_pivot(holder, {0, 0});
  mc.padreaviso = &holder;
  GameObject& aviso = ui::image(s, "Aviso", holder, "ui.panel", {0.5f, 0}, {0, -200}, {112, 150});
  set_pivot(aviso, {0.5f, 0});
  mc.Aviso = &aviso;
  ui::image(s, "Icon", aviso, "ui.icon.missions", {0.5f, 1}, {0, -44}, {64, 64});
  ui::image(s, "Badge", aviso, "ui.mission.badge", {1, 1}, {-12, -14}, {34, 34});
  GameObject& l1 = ui::text(s, "Line1", aviso, "MISSION", 19, {0.5f, 0}, {0, 52}, {104, 26});
  GameObject& l2 = ui::text(s, "Line2", aviso, "READY!", 19, {0.5f, 0}, {0, 28}, {104, 26});
  text_of(l1).color = core::Color(255, 240, 170);
  text_of(l2).color = core::Color(255, 240, 170);
  holder.set_active(false);
  aviso.set_active(false);

  // The badge on the title's mission button; the screen holds the title's buttons while open.
  GameObject& badge = ui::image(s, "ALERTA", *ua.BTNMISION, "ui.mission.badge", {1, 1}, {-4, -4}, {42, 42});
  badge.set_active(false);
  mc.ALERTA = &badge;
  ua.INICIOBUTTON->add_component<ScreenLock>();
  mc.covered = ua.INICIOBUTTON;
}

}  // namespace

void build_missions(Scene& s, GameContext&) {
  build_screen(s, *MisionComponets::instance, load_mission_gifts(data_dir()));
}

}  // namespace scenes
