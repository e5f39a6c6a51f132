/*
 * Builds the level map: a sliding panel with a page of level buttons per season, a popup for the
 * chosen level, and the background manager's sprites and prop places. build_levelmap gathers
 * pointers in a MapParts while the helpers create the objects, then stores a copy of it in the
 * link function of LevelMapLinks, which fills a LevelController when it is called. Button handlers
 * look up their controller's instance at the moment of the press, so it must be set by then, not
 * while the scene is being built. The screen and its popup start inactive.
 */
#include "scenes/levelmap.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "scenes/battle.h"
#include "scenes/ui_kit.h"
#include "assets/palette.h"
#include "core/renderable.h"
#include "levelmap/BACKGROUND_CHANGE.h"
#include "levelmap/LevelController.h"
#include "levelmap/LevelMapLinks.h"
#include "levelmap/Starts_in_ButtonLevels.h"
#include "levelmap/lc_data.h"
#include "screens/Botones.h"
#include "screens/ScreenLock.h"

namespace scenes {

using core::GameObject;
using core::Scene;
using core::Vec2;

namespace {

constexpr int kSeasons = 8;
constexpr int kLevelsPerSeason = 20;
// Eight seasons of twenty levels make 160, and the start entry 0 makes 161, so a level number can
// index the per-level lists directly.
constexpr int kLevelEntriesMap = 161;  // level numbers 0..160

// The map's panel hangs from the right edge of the canvas. Its controller slides it between the
// anchored x -80 (in: 596..1262, over the title's right column and clear of the buttons left
// of it) and 790 (away, off the canvas); it starts away. Its top stays below the coin panel.
constexpr Vec2 kPanelSize{666, 576};
// Shared by the panel and the popup, so that both keep the same height on the canvas.
constexpr float kPanelY = -62;
constexpr float kPanelAwayX = 790;
constexpr float kPanelInX = -80;
constexpr float kPanelRightIn = 1262;  // canvas x of its right edge when in
// The pivot is the point that the anchored x places. When in, it lies at 1280 - 80 = 1200, and the
// right edge should be at 1262, which is 62 further right. 62 / 666 is about 0.093, so the pivot
// is about 0.907 of the width. Away, it lies at 2070, which puts the left edge near 1466, beyond
// the canvas.
constexpr float kPanelPivotX = 1 - (kPanelRightIn - (1280 + kPanelInX)) / kPanelSize.x;
constexpr Vec2 kButton{84, 84};
// Five columns take 4 * 108 + 84 = 516 and four rows 3 * 90 + 84 = 354, which fits the 552 by 364
// sky picture of a page.
constexpr float kColumnStep = 108, kRowStep = 90;

// The button colour of each season's level buttons.
const char* const kSeasonButton[kSeasons] = {"green", "orange", "blue", "red", "green", "red", "blue", "orange"};

// These three dereference the component without a check, so use them on objects known to carry it.
core::UiText& text_of(GameObject& o) { return *o.get_component<core::UiText>(); }
core::UiImage& image_of(GameObject& o) { return *o.get_component<core::UiImage>(); }
core::UiRect& rect_of(GameObject& o) { return *o.get_component<core::UiRect>(); }

GameObject& stretched(Scene& s, const std::string& name, GameObject& parent) {
  GameObject& o = ui::rect(s, name, parent, {0.5f, 0.5f}, {0, 0}, {0, 0});
  rect_of(o).stretch();
  return o;
}

// A dark veil that keeps touches from what lies under it.
GameObject& veil(Scene& s, const std::string& name, GameObject& parent, int alpha) {
  GameObject& o = ui::image(s, name, parent, "", {0.5f, 0.5f}, {0, 0}, {0, 0}, true);
  rect_of(o).stretch();
  // alpha is narrowed to a byte, so it must stay within 0 to 255.
  image_of(o).color = core::Color(20, 16, 36, uint8_t(alpha));
  return o;
}

// toupper needs a value in the unsigned char range, and a plain char may be negative, hence the
// cast. It works byte by byte, so it is meant for single-byte letters.
std::string upper(std::string t) {
  for (char& c : t) c = char(std::toupper(static_cast<unsigned char>(c)));
  return t;
}

ui::ButtonStyle round_style(const char* colour, const char* icon) {
  ui::ButtonStyle st;
  st.colour = colour;
  st.round = true;
  st.icon = icon;
  return st;
}

// Collects what LevelController needs while the map is being built. The object pointers refer to
// things created in the scene, so they are good only as long as those objects exist.
struct MapParts {
  std::vector<bool> boss;  // per level: a boss waits at its end
  std::vector<bool> mini;  // per level: a mini-boss does
  std::vector<bool> bonus;  // per level: the coin-catching mini game
  GameObject* screen = nullptr;
  GameObject* panel = nullptr;
  GameObject* popup = nullptr;
  GameObject* popup_panel = nullptr;
  core::UiText* season = nullptr;
  core::UiText* title = nullptr;
  core::UiText* grade = nullptr;
  GameObject* bar = nullptr;
  // Season k is at index k - 1 here and in season_maps; season_page appends to both, so it must be
  // called in season order.
  std::vector<GameObject*> pages;
  // Indexed by level number, as is holders. Index 0 has no button: build_levelmap gives it a
  // placeholder lock, while its holder stays null.
  std::vector<GameObject*> locks = std::vector<GameObject*>(kLevelEntriesMap, nullptr);
  std::vector<Starts_in_ButtonLevels*> holders = std::vector<Starts_in_ButtonLevels*>(kLevelEntriesMap, nullptr);
  std::vector<GameObject*> popup_stars;
  std::vector<core::SpriteId> season_maps;
};

// One level button: its number, three star slots, the lock cover and the gift mark.
void level_button(Scene& s, GameObject& page, int level, Vec2 pos, const char* colour, MapParts& parts) {
  // The boss, mini and bonus lists in parts must be filled before this runs, because the badge is
  // chosen while the button is being built.
  ui::ButtonStyle st;
  st.colour = colour;
  GameObject& b = ui::button(s, "LevelController.ActivateLevelElegidoScreen:" + std::to_string(level), page,
                             {0.5f, 0.5f}, pos, kButton, st,
                             [level] { LevelController::instance->ActivateLevelElegidoScreen(level); });
  std::string n = std::to_string(level);
  ui::text(s, "Number", b, n, 28, {0.5f, 0.5f}, {0, 7}, {76, 36});
  auto& holder = b.add_component<Starts_in_ButtonLevels>();
  holder.level = level;
  for (int i = 0; i < 3; ++i) {
    Vec2 at{float(i - 1) * 24.0f, -22.0f};
    GameObject& slot = ui::image(s, "StarSlot" + std::to_string(i), b, "ui.icon.star_empty", {0.5f, 0.5f}, at, {24, 24});
    // The star is a child of its empty slot and starts hidden, so showing a result only means
    // switching stars on; the outline stays in place.
    GameObject& star = ui::image(s, "Star" + std::to_string(i), slot, "ui.icon.star", {0.5f, 0.5f}, {0, 0}, {24, 24});
    star.set_active(false);
    holder.Starts.push_back(&star);
  }
  // The lock covers the whole face; tapping a locked level still reaches the button.
  GameObject& lock = ui::image(s, "Candado", b, "ui.button.disabled", {0.5f, 0.5f}, {0, 0}, kButton);
  ui::image(s, "LockIcon", lock, "ui.icon.lock", {0.5f, 0.5f}, {0, 12}, {40, 40});
  // The lock hides the button's own number, so it carries a copy.
  GameObject& ln = ui::text(s, "LockNumber", lock, n, 20, {0.5f, 0.5f}, {0, -22}, {70, 26});
  text_of(ln).color = core::Color(236, 232, 244);
  parts.locks[size_t(level)] = &lock;
  if (level == 1) lock.set_active(false);  // the first level is open from the very first run
  // Inside the button's corner, clear of the row above.
  GameObject& gift = ui::image(s, "Regalo", b, "ui.icon.gift", {0.5f, 0.5f}, {26, 26}, {32, 32});
  holder.regalo = &gift;
  gift.set_active(false);
  // What waits on the level, locked or open, so the player sees it coming: a badge in the corner.
  auto marked = [level](const std::vector<bool>& v) { return size_t(level) < v.size() && v[size_t(level)]; };
  auto badge = [&](const char* name, const char* colour, const char* icon_name, const char* icon, float size, float lift) {
    GameObject& mark = ui::image(s, name, b, std::string("ui.button.round.") + colour, {0.5f, 0.5f}, {-23, 23}, {36, 36});
    GameObject& pic = ui::image(s, icon_name, mark, icon, {0.5f, 0.5f}, {0, lift}, {size, size});
    // Neither the badge nor its picture takes touches, so a tap on that corner still goes to the
    // button.
    for (GameObject* o : {&mark, &pic}) o->get_component<core::UiImage>()->raycast_target = false;
  };
  // At most one badge is shown, the most dangerous first: a level marked for both a boss and a
  // bonus gets the skull. A level beyond the end of a list counts as unmarked.
  if (marked(parts.boss)) badge("BossMark", "red", "Skull", "ui.icon.skull", 36, 1);
  else if (marked(parts.mini)) badge("MiniBossMark", "orange", "Sword", "ui.icon.sword", 30, 1);
  else if (marked(parts.bonus)) badge("BonusMark", "green", "BonusCoin", "fx.coin.0", 28, 2);
  parts.holders[size_t(level)] = &holder;
}

// A season's page: its own sky, its twenty level buttons and, under them, its name and place.
void season_page(Scene& s, GameObject& panel, int k, MapParts& parts) {
  // k counts from 1 here, so the lookups in zero-based arrays use k - 1.
  const assets::pal::Season& look = assets::pal::season(k);
  GameObject& page = ui::rect(s, "Season." + std::to_string(k), panel, {0.5f, 0.5f}, {0, 0}, kPanelSize);
  GameObject& frame = ui::image(s, "PageFrame", page, "ui.panel.inset", {0.5f, 0.5f}, {0, 0}, {568, 380});
  image_of(frame).color = look.accent;
  ui::image(s, "PageSky", frame, "bg." + std::to_string(k) + ".sky", {0.5f, 0.5f}, {0, 0}, {552, 364});
  for (int i = 0; i < kLevelsPerSeason; ++i) {
    // Season 1 holds levels 1 to 20; season 3 starts at 20 * 2 + 0 + 1 = 41, and season 8 ends at
    // 20 * 7 + 19 + 1 = 160.
    int level = kLevelsPerSeason * (k - 1) + i + 1;
    int row = i / 5, col = i % 5;
    // The grid is centred on the page: x runs from -216 to 216 and y from 135 at the top down to
    // -135. Level 8 has i = 7, so row 1 and column 2, and lands at (0, 45).
    Vec2 at{float(col - 2) * kColumnStep, 1.5f * kRowStep - float(row) * kRowStep};
    level_button(s, page, level, at, kSeasonButton[k - 1], parts);
  }
  GameObject& name = ui::text(s, "SeasonName", page, upper(look.name), 24, {0.5f, 0.5f}, {0, -222}, {320, 32});
  text_of(name).color = look.accent;
  for (int d = 0; d < kSeasons; ++d) {
    // One mark per season, 24 apart from x -84 to 84, with a star in place of the dot for this
    // page's season.
    bool here = d == k - 1;
    GameObject& dot = ui::image(s, "Dot" + std::to_string(d + 1), page, here ? "ui.icon.star" : "aim.dot",
                                {0.5f, 0.5f}, {float(d) * 24.0f - 84.0f, -256}, here ? Vec2{22, 22} : Vec2{14, 14});
    if (!here) image_of(dot).color = core::Color(150, 140, 170);
  }
  // The first page is the one visible at the start, matching the panel's "SEASON 1" heading.
  page.set_active(k == 1);
  parts.pages.push_back(&page);
  parts.season_maps.push_back(ui::sprite(s.engine(), "bg." + std::to_string(k) + ".sky"));
}

// The popup's panel hangs from the right edge at x 1262 - 1280 - 333 = -351, which is canvas x
// 929, the middle of the map panel's 596 to 1262.
void build_popup(Scene& s, GameObject& screen, MapParts& parts) {
  GameObject& popup = stretched(s, "Level_elegido", screen);
  popup.add_component<ScreenLock>();
  veil(s, "PopupDim", popup, 120);
  // Centred over the map's panel when it is in.
  GameObject& p = ui::panel(s, "level_elegido_transform", popup, {1, 0.5f},
                            {kPanelRightIn - 1280 - kPanelSize.x / 2, kPanelY}, {460, 420}, true);
  // The panel starts at scale zero inside an inactive popup, so opening it takes both activating
  // the popup and scaling the panel up.
  p.set_local_scale(0.0f);
  parts.title = &text_of(ui::text(s, "TITLE_LEVEL", p, "LEVEL 1", 36, {0.5f, 1}, {0, -40}, {300, 50}));
  ui::button(s, "LevelController.DesactivateLevelElegidoScreen", p, {1, 1}, {-40, -40}, {64, 64},
             round_style("red", "ui.icon.close"), [] { LevelController::instance->DesactivateLevelElegidoScreen(); });
  // The middle star is larger and sits 14 higher than its neighbours.
  const Vec2 spots[3] = {{-96, 58}, {0, 72}, {96, 58}};
  const float sizes[3] = {64, 80, 64};
  for (int i = 0; i < 3; ++i) {
    GameObject& slot = ui::image(s, "PopupStarSlot" + std::to_string(i), p, "ui.icon.star_empty", {0.5f, 0.5f},
                                 spots[i], {sizes[i], sizes[i]});
    GameObject& star = ui::image(s, "PopupStar" + std::to_string(i), slot, "ui.icon.star", {0.5f, 0.5f}, {0, 0},
                                 {sizes[i], sizes[i]});
    star.set_active(false);
    parts.popup_stars.push_back(&star);
  }
  GameObject& grade = ui::text(s, "Porcentaje", p, "", 34, {0.5f, 0.5f}, {0, -6}, {400, 46});
  text_of(grade).color = assets::pal::gold;
  parts.grade = &text_of(grade);
  ui::text(s, "BestLabel", p, "BEST", 22, {0.5f, 0.5f}, {-150, -60}, {90, 30});
  GameObject& frame = ui::image(s, "BestBarFrame", p, "ui.bar.frame", {0.5f, 0.5f}, {40, -60}, {280, 36});
  GameObject& fill = ui::image(s, "barrita_scalable", frame, "ui.bar.fill.yellow", {0, 0.5f}, {7, 0}, {266, 22});
  // With the pivot on its left edge, the fill grows to the right from its place 7 inside the
  // frame. The frame is 280 wide, so 266 leaves the same 7 at the far end.
  rect_of(fill).pivot = {0, 0.5f};
  // Only the x scale expresses progress: 0 is an empty bar, 0.5 shows 133 of the 266 and 1 fills
  // it. The y scale must stay 1 to keep the height.
  fill.set_local_scale(Vec2{0, 1});
  parts.bar = &fill;
  ui::ButtonStyle play;
  play.colour = "green";
  play.icon = "ui.icon.play";
  play.label = "PLAY";
  play.font_size = 30;
  ui::button(s, "Botones.PlayLevels", p, {0.5f, 0}, {0, 70}, {260, 84}, play, [] { Botones::instance->PlayLevels(); });
  popup.set_active(false);
  parts.popup = &popup;
  parts.popup_panel = &p;
}

void link_background(Scene& s, GameContext& ctx) {
  // The manager and the six renderers fetched below are looked up by name and must already be in
  // the scene when the map is built.
  auto& bc = *s.find_any("BACKGROUND_CHANGE")->get_component<BACKGROUND_CHANGE>();
  // Emptied first because the loop appends; the list must stay in step with change, which is
  // indexed by the same level numbers.
  bc.backgrounds.clear();
  for (const std::string& name : ctx.levels.background_change.backgrounds)
    bc.backgrounds.push_back(ui::sprite(s.engine(), name + ".sky"));
  bc.change = ctx.levels.background_change.change;
  auto renderer = [&](const char* name) { return s.find_any(name)->get_component<core::SpriteRenderer>(); };
  bc.back = renderer("Sky");
  bc.far = renderer("Far");
  bc.ground = renderer("Ground");
  bc.props = {renderer("Prop1"), renderer("Prop2"), renderer("Prop3")};
  bc.prop_stand_spots.assign(std::begin(layout::kPropStand), std::end(layout::kPropStand));
  bc.prop_fly_spots.assign(std::begin(layout::kPropFly), std::end(layout::kPropFly));
}

}  // namespace

void build_levelmap(Scene& s, GameContext& ctx) {
  link_background(s, ctx);

  MapParts parts;
  parts.boss = ctx.levels.game_controller.ActivateBoss;
  parts.mini = ctx.levels.game_controller.ActivateMiniBoss;
  parts.bonus = ctx.levels.game_controller.GetLevelBonnus;
  GameObject& c = ui::canvas(s, "LevelMapCanvas", 15);
  GameObject& screen = stretched(s, "Screen_Chosse_Level", c);
  parts.screen = &screen;
  veil(s, "MapDim", screen, 150);
  GameObject& panel = ui::panel(s, "screen_chosse", screen, {1, 0.5f}, {kPanelAwayX, kPanelY}, kPanelSize, true);
  // This must be the pivot that kPanelInX and kPanelAwayX were worked out for; with another one
  // the panel would stop in the wrong place.
  rect_of(panel).pivot = {kPanelPivotX, 0.5f};
  parts.panel = &panel;
  GameObject& season = ui::text(s, "Season", panel, "SEASON 1", 36, {0.5f, 1}, {0, -40}, {320, 50});
  parts.season = &text_of(season);
  ui::button(s, "LevelController.Close_Screen", panel, {1, 1}, {-40, -40}, {64, 64}, round_style("red", "ui.icon.close"),
             [] { LevelController::instance->Close_Screen(); });
  for (int k = 1; k <= kSeasons; ++k) season_page(s, panel, k, parts);
  ui::button(s, "lc_data.ChangeSeasonNegative", panel, {0.5f, 0.5f}, {-240, -236}, {72, 72},
             round_style("blue", "ui.icon.arrow_left"), [] { lc_data::instance->ChangeSeasonNegative(); });
  ui::button(s, "lc_data.ChangeSeasonPositive", panel, {0.5f, 0.5f}, {240, -236}, {72, 72},
             round_style("blue", "ui.icon.arrow_right"), [] { lc_data::instance->ChangeSeasonPositive(); });
  // Entry 0 is the start entry, no button: its lock is a placeholder that is never seen.
  GameObject& lock0 = ui::rect(s, "Candado0", panel, {0.5f, 0.5f}, {0, 0}, {0, 0});
  // Filling index 0 leaves no null among the locks, since the pages above have set 1 to 160.
  parts.locks[0] = &lock0;
  build_popup(s, screen, parts);
  screen.set_active(false);

  // parts is captured by value because the local one is gone once this function returns, while
  // link can be called later. It must therefore be complete by this point: anything added to parts
  // afterwards would not reach the copy.
  s.create("LevelMapLinks").add_component<LevelMapLinks>().link = [parts](LevelController& lc) {
    lc.Screen_Chosse_Level = parts.screen;
    lc.screen_chosse = &rect_of(*parts.panel);
    lc.Level_elegido = parts.popup;
    lc.level_elegido_transform = &rect_of(*parts.popup_panel);
    lc.starts_levels = parts.holders;
    lc.Level_Seasons = parts.pages;
    lc.Season = parts.season;
    lc.TemporalMap = parts.season_maps;
    lc.TITLE_LEVEL = parts.title;
    lc.Porcentaje = parts.grade;
    lc.barrita_scalable = &rect_of(*parts.bar);
    lc.candados = parts.locks;
    lc.starts_in_level_elegido = parts.popup_stars;
  };
}

}  // namespace scenes
