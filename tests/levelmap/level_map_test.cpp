// The level map through the real game scene: seasons and their pages, locks and stars, the
// chosen-level popup, the slide of the map, and the level number 161 after the last level.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/dump.h"
#include "battle/GameController.h"
#include "core/record.h"
#include "core/renderable.h"
#include "core/ui.h"
#include "levelmap/BACKGROUND_CHANGE.h"
#include "levelmap/LevelController.h"
#include "levelmap/Starts_in_ButtonLevels.h"
#include "levelmap/lc_data.h"
#include "rewards/Avances_data.h"
#include "support/game_harness.h"

using testing_support::GameHarness;

namespace {

core::Rect canvas_rect(core::GameObject& o) { return o.get_component<core::UiRect>()->canvas_rect(); }
// The canvas is 1280 by 720 units; half a unit of slack absorbs rounding in the layout.
bool on_canvas(core::Rect r) { return r.x >= -0.5f && r.y >= -0.5f && r.x + r.w <= 1280.5f && r.y + r.h <= 720.5f; }
// True once the rectangle lies wholly past at least one edge. A panel that is partly visible is
// neither on nor off the canvas, so one check is not the negation of the other.
bool off_canvas(core::Rect r) { return r.x + r.w <= 0.5f || r.x >= 1279.5f || r.y + r.h <= 0.5f || r.y >= 719.5f; }

// A button is found by its method and argument joined with a colon, so level 5 gives
// "LevelController.ActivateLevelElegidoScreen:5".
std::string level_button(int level) { return "LevelController.ActivateLevelElegidoScreen:" + std::to_string(level); }

// The stored map record, read back into a probe of its own.
struct StoredMap {
  // False when nothing is stored under the key; the probe then holds only its own defaults. A
  // stored "{}" still counts as present, so check the fields as well.
  bool present = false;
  lc_data probe;
};
// Reads what is in the store at this moment, not the live record, so a test can tell a change in
// memory from one that was really saved.
void read_stored(GameHarness& h, StoredMap& out) {
  auto text = h.store().get_string("levelcontroller");
  out.present = bool(text);
  if (text) core::read_record(out.probe, *text);
}

struct Map : ::testing::Test {
  GameHarness h;
  LevelController* lc = nullptr;
  lc_data* data = nullptr;
  GameController* gc = nullptr;

  // The instances are fetched only after the game scene is up. A failed assertion here ends the
  // set-up, and gtest then skips the test body, so no test runs on null pointers.
  void SetUp() override {
    ASSERT_TRUE(h.until_game_scene());
    h.seconds(1.0);
    lc = LevelController::instance;
    data = lc_data::instance;
    gc = GameController::instance;
  }
  // A victory as the battle records it: the result, then the unlock.
  void win(int level, int stars, float bar = 0.8f) {
    // UpdatearStatsLevels takes no level number and records under gc->level, so the level has to
    // be set first.
    gc->level = level;
    lc->UpdatearStatsLevels(bar, stars);
    // Winning a level opens the one after it: win(2, 1) brings maxLevel from 2 to 3.
    lc->DesbloquearLevel(level);
  }
  // The wait outlasts the slide, so positions read afterwards are final. A failed ASSERT leaves
  // only this helper, and the calling test runs on.
  void open_map() {
    ASSERT_TRUE(h.tap("LevelController.Button_ChooseLevels"));
    h.seconds(0.6);
  }
  // Gives the zero-based page, or -1 when no page or more than one is active. Comparing it with a
  // page number therefore also proves that the other pages are hidden.
  int page_on_show() {
    int shown = -1, count = 0;
    for (size_t i = 0; i < lc->Level_Seasons.size(); ++i)
      if (lc->Level_Seasons[i]->active_self()) shown = int(i), ++count;
    return count == 1 ? shown : -1;
  }
  // Sprites are held as handles; the name behind the back layer's handle, such as "bg.3.sky",
  // tells which season's backdrop is up.
  std::string sky_on_show() {
    return h.engine().sprites().get(BACKGROUND_CHANGE::instance->back->sprite).name;
  }
  core::GameObject& popup_panel() { return lc->level_elegido_transform->game_object(); }
};

// ---- seasons

struct ReachedSeason {
  std::vector<int> won;
  // Counted from 1, while the page index and the record's active field count from 0.
  int season;
};

class MapOpensOnHighestReachedSeason : public Map, public ::testing::WithParamInterface<ReachedSeason> {};

TEST_P(MapOpensOnHighestReachedSeason, PageAndCaption) {
  // Only the listed levels are won, with gaps between them, so the season has to follow from the
  // highest level opened and not from an unbroken run of wins.
  for (int level : GetParam().won) win(level, 1);
  open_map();
  int k = GetParam().season;
  EXPECT_EQ(page_on_show(), k - 1);
  EXPECT_EQ(lc->Season->text, "SEASON " + std::to_string(k));
  EXPECT_EQ(data->season, k);
  EXPECT_EQ(data->active, k - 1);
  StoredMap stored;
  read_stored(h, stored);
  ASSERT_TRUE(stored.present);
  EXPECT_EQ(stored.probe.season, k);
  EXPECT_EQ(stored.probe.active, k - 1);
}

// A season has 20 levels. Winning 19 opens level 20, still season 1, while winning 20 opens 21,
// the first of season 2. Winning 140 alone opens 141 and so season 8, and 20 with 60 opens 61,
// season 4, although 40 was never won.
INSTANTIATE_TEST_SUITE_P(Progress, MapOpensOnHighestReachedSeason,
                         ::testing::Values(ReachedSeason{{}, 1}, ReachedSeason{{19}, 1}, ReachedSeason{{20}, 2},
                                           ReachedSeason{{20, 40, 60, 80, 100, 120, 140}, 8},
                                           ReachedSeason{{140}, 8}, ReachedSeason{{20, 60}, 4}));

TEST_F(Map, NextArrowOnSeasonEightRefusesAndChangesNothing) {
  win(140, 1);
  open_map();
  ASSERT_EQ(page_on_show(), 7);
  // Counted after the map has opened, so that the differences below hold the arrow's sounds alone.
  int errors = h.count_played("errorskill"), clicks = h.count_played("click");
  ASSERT_TRUE(h.tap("lc_data.ChangeSeasonPositive"));
  EXPECT_EQ(h.count_played("errorskill"), errors + 1);
  EXPECT_EQ(h.count_played("click"), clicks);
  EXPECT_EQ(page_on_show(), 7);
  EXPECT_EQ(data->season, 8);
  EXPECT_EQ(lc->Season->text, "SEASON 8");
}

// The two ends differ: the next arrow on the last season plays the error sound, while this one
// clicks, stays on its page and stores the record again.
TEST_F(Map, PreviousArrowOnSeasonOneClicksAndKeepsThePage) {
  open_map();
  h.store().set_string("levelcontroller", "{}");  // to see it stored again
  int errors = h.count_played("errorskill"), clicks = h.count_played("click");
  ASSERT_TRUE(h.tap("lc_data.ChangeSeasonNegative"));
  EXPECT_EQ(h.count_played("click"), clicks + 1);
  EXPECT_EQ(h.count_played("errorskill"), errors);
  EXPECT_EQ(page_on_show(), 0);
  EXPECT_EQ(data->season, 1);
  EXPECT_EQ(data->active, 0);
  EXPECT_EQ(lc->Season->text, "SEASON 1");
  StoredMap stored;
  read_stored(h, stored);
  EXPECT_EQ(stored.probe.season, 1);
  EXPECT_EQ(stored.probe.maxLevel, data->maxLevel);
}

TEST_F(Map, PagingToAnUnreachedSeasonShowsItLockedWithItsBackdrop) {
  open_map();
  ASSERT_TRUE(h.tap("lc_data.ChangeSeasonPositive"));
  ASSERT_TRUE(h.tap("lc_data.ChangeSeasonPositive"));
  EXPECT_EQ(page_on_show(), 2);
  EXPECT_EQ(lc->Season->text, "SEASON 3");
  // The zero-based page that was left last: the second tap went from page 1 to page 2.
  EXPECT_EQ(data->desactive, 1);
  // Season 3 covers levels (3 - 1) * 20 + 1 = 41 to 60. The locks are indexed by level number,
  // with no offset.
  for (int level = 41; level <= 60; ++level) EXPECT_TRUE(lc->candados[size_t(level)]->active_self()) << level;
  // The world backdrop follows the page, every layer of it.
  EXPECT_EQ(sky_on_show(), "bg.3.sky");
  BACKGROUND_CHANGE& bc = *BACKGROUND_CHANGE::instance;
  EXPECT_EQ(h.engine().sprites().get(bc.far->sprite).name, "bg.3.far");
  EXPECT_EQ(h.engine().sprites().get(bc.ground->sprite).name, "bg.3.ground");
  // The props are indexed from 0 but their sprites are named from 1, so props[2] shows prop.3.
  EXPECT_EQ(h.engine().sprites().get(bc.props[2]->sprite).name, "bg.3.prop.3");
  StoredMap stored;
  read_stored(h, stored);
  EXPECT_EQ(stored.probe.season, 3);
  // An unreached level refuses, lock and all.
  int errors = h.count_played("errorskill");
  ASSERT_TRUE(h.tap(level_button(45)));
  EXPECT_EQ(h.count_played("errorskill"), errors + 1);
  EXPECT_FALSE(lc->Level_elegido->active_self());
  // Paging back and forth walks the pages one by one.
  ASSERT_TRUE(h.tap("lc_data.ChangeSeasonNegative"));
  EXPECT_EQ(page_on_show(), 1);
  EXPECT_EQ(sky_on_show(), "bg.2.sky");
}

TEST_F(Map, ReopeningReturnsToTheHighestReachedSeason) {
  win(20, 2);
  open_map();
  // Winning level 20 opened the map on page 1; two steps forward lead to page 3, away from where
  // the next opening must land.
  ASSERT_TRUE(h.tap("lc_data.ChangeSeasonPositive"));
  ASSERT_TRUE(h.tap("lc_data.ChangeSeasonPositive"));
  ASSERT_EQ(page_on_show(), 3);
  lc->Close_Screen();
  // The opening button can be tapped again only once the map has slid away.
  h.seconds(0.6);
  open_map();
  EXPECT_EQ(page_on_show(), 1);
  EXPECT_EQ(lc->Season->text, "SEASON 2");
}

TEST_F(Map, ALevelWithoutTheChangeMarkKeepsTheBackdropOnShow) {
  BACKGROUND_CHANGE& bc = *BACKGROUND_CHANGE::instance;
  bc.updateMapOutCode(45);  // a season 3 level with the mark
  ASSERT_EQ(sky_on_show(), "bg.3.sky");
  // With its mark cleared, level 5 belongs to season 1 but must not bring that season's backdrop
  // in.
  bc.change[5] = false;
  bc.updateMapOutCode(5);
  EXPECT_EQ(sky_on_show(), "bg.3.sky");
  gc->level = 5;
  bc.NEXT_BACKGROUND();
  EXPECT_EQ(sky_on_show(), "bg.3.sky");
  // NEXT_BACKGROUND goes by gc->level. Level 6 still has its mark, so the season 1 backdrop comes
  // in now.
  gc->level = 6;
  bc.NEXT_BACKGROUND();
  EXPECT_EQ(sky_on_show(), "bg.1.sky");
  // The far layer keeps its foot on the ground whatever its picture's height.
  core::SpriteRenderer& far = *bc.far;
  auto bottom = [&] {
    const core::Sprite& sp = h.engine().sprites().get(far.sprite);
    // The part of the picture below its pivot is (1 - pivot.y) of its height: with a pivot of 0.5
    // and a height of 4 units, the foot lies 2 units under the position.
    return far.game_object().position().y - (1.0f - sp.pivot.y) * sp.size_units().y;
  };
  float b1 = bottom();
  // Level 130 falls in season 7, levels 121 to 140, whose far picture replaces that of season 1
  // measured just before.
  bc.updateMapOutCode(130);
  EXPECT_EQ(h.engine().sprites().get(far.sprite).name, "bg.7.far");
  EXPECT_NEAR(bottom(), b1, 0.01f);
}

// ---- stars, locks and the progress record

TEST_F(Map, AResultKeepsTheFullestBarAndMarksTheLevelWon) {
  gc->level = 7;
  lc->UpdatearStatsLevels(0.5f, 1);
  lc->UpdatearStatsLevels(0.4f, 2);
  // The bar stays at the first result's 0.5 while the stars come from the second: bar and stars
  // need not stem from the same play.
  EXPECT_FLOAT_EQ(data->barra_scaler[7], 0.5f);
  EXPECT_EQ(data->starts[7], 2);
  EXPECT_TRUE(data->Ya_Lo_Pase[7]);
  EXPECT_FALSE(data->Ya_Lo_Pase[8]);
}

TEST_F(Map, UnlockRaisesMaxLevelOnlyWhenLowerAndAlwaysStores) {
  win(1, 3);
  win(2, 1);
  ASSERT_EQ(data->maxLevel, 3);
  EXPECT_FALSE(lc->candados[3]->active_self());
  EXPECT_TRUE(lc->candados[4]->active_self());
  // Wiping the stored text makes the next write visible: the values read back below can only come
  // from the replay's save.
  h.store().set_string("levelcontroller", "{}");
  win(1, 3);  // a replay
  EXPECT_EQ(data->maxLevel, 3);
  EXPECT_TRUE(lc->candados[4]->active_self());
  StoredMap stored;
  read_stored(h, stored);
  EXPECT_EQ(stored.probe.maxLevel, 3);
  EXPECT_TRUE(stored.probe.Ya_Lo_Pase[2]);
}

TEST_F(Map, OpeningShowsLocksAndStarsOfTheRecord) {
  win(1, 3);
  win(2, 2);
  win(3, 1);
  Avances_data::instance->GetGifSkill[3] = true;
  open_map();
  auto stars_on = [&](int level) {
    int n = 0;
    // Each active star adds 1, since a bool converts to 0 or 1.
    for (auto* s : lc->starts_levels[size_t(level)]->Starts) n += s->active_self();
    return n;
  };
  EXPECT_EQ(stars_on(1), 3);
  EXPECT_EQ(stars_on(2), 2);
  EXPECT_EQ(stars_on(3), 1);
  EXPECT_EQ(stars_on(4), 0);
  for (int level = 1; level <= 3; ++level) EXPECT_FALSE(lc->candados[size_t(level)]->active_self()) << level;
  EXPECT_FALSE(lc->candados[4]->active_self());  // the next level to play
  EXPECT_TRUE(lc->candados[5]->active_self());
  // The gift mark follows the level's waiting gift each time the button shows.
  EXPECT_TRUE(lc->starts_levels[3]->regalo->active_self());
  EXPECT_FALSE(lc->starts_levels[4]->regalo->active_self());
  Avances_data::instance->GetGifSkill[3] = false;
  // Paging away and back hides and shows the button again, which is when it reads the gift flag
  // anew.
  ASSERT_TRUE(h.tap("lc_data.ChangeSeasonPositive"));
  ASSERT_TRUE(h.tap("lc_data.ChangeSeasonNegative"));
  EXPECT_FALSE(lc->starts_levels[3]->regalo->active_self());
}

TEST_F(Map, StoredRecordKeepsItsFormAcrossARun) {
  win(1, 2, 0.6f);
  open_map();
  auto text = h.store().get_string("levelcontroller");
  ASSERT_TRUE(text);
  const char* order[] = {"\"season\"", "\"min\"", "\"max\"", "\"Ya_Lo_Pase\"", "\"barra_scaler\"",
                         "\"starts\"", "\"maxLevel\"", "\"active\"", "\"desactive\""};
  // Each search starts where the previous key was found, so a key out of order is not found. The
  // quotes belong to the key: "max" with its closing quote cannot match inside "maxLevel".
  size_t at = 0;
  for (const char* key : order) {
    size_t p = text->find(key, at);
    ASSERT_NE(p, std::string::npos) << key;
    at = p;
  }
  StoredMap stored;
  read_stored(h, stored);
  // The tables are indexed by level number, so 160 levels need 161 entries, index 0 included.
  EXPECT_EQ(stored.probe.Ya_Lo_Pase.size(), 161u);
  EXPECT_EQ(stored.probe.starts[1], 2);
  EXPECT_FLOAT_EQ(stored.probe.barra_scaler[1], 0.6f);
  EXPECT_EQ(stored.probe.min, 0);
  EXPECT_EQ(stored.probe.max, 7);
}

// ---- the chosen-level popup

TEST_F(Map, LevelOneOpensOnAFreshGameAndLevelTwoRefuses) {
  open_map();
  int errors = h.count_played("errorskill");
  ASSERT_TRUE(h.tap(level_button(2)));
  EXPECT_EQ(h.count_played("errorskill"), errors + 1);
  EXPECT_FALSE(lc->Level_elegido->active_self());
  int selects = h.count_played("selectlevel");
  ASSERT_TRUE(h.tap(level_button(1)));
  EXPECT_EQ(h.count_played("selectlevel"), selects + 1);
  EXPECT_TRUE(lc->Level_elegido->active_self());
  EXPECT_EQ(gc->level, 1);
  EXPECT_EQ(lc->TITLE_LEVEL->text, "LEVEL 1");
  h.seconds(0.3);
  EXPECT_FLOAT_EQ(popup_panel().local_scale().x, 1.0f);
  EXPECT_TRUE(on_canvas(canvas_rect(popup_panel())));
  EXPECT_TRUE(h.has_button("Botones.PlayLevels"));
  // The popup's veil keeps the level buttons from being tapped through it.
  h.tap(level_button(1));
  EXPECT_EQ(h.count_played("selectlevel"), selects + 1);
}

TEST_F(Map, ALockedLookingLevelWhosePreviousIsWonOpens) {
  // Setting the flag directly bypasses DesbloquearLevel, so maxLevel and the locks stay as they
  // were. Level 5 looks locked, yet opens because level 4 counts as won.
  data->Ya_Lo_Pase[4] = true;  // level 4 won, the locks not refreshed
  open_map();
  ASSERT_TRUE(lc->candados[5]->active_self());
  ASSERT_TRUE(h.tap(level_button(5)));
  EXPECT_TRUE(lc->Level_elegido->active_self());
  EXPECT_EQ(gc->level, 5);
}

struct Grade {
  int stars;
  const char* word;
};
class PopupGrade : public Map, public ::testing::WithParamInterface<Grade> {};

TEST_P(PopupGrade, WordStarsAndBestBar) {
  const Grade g = GetParam();
  // With 0 stars level 6 stays unwon, the case where the popup must show no word, no stars and an
  // empty bar.
  if (g.stars > 0) win(6, g.stars, 0.65f);
  // Level 6 opens only if level 5 is won, and winning level 6 alone does not set that.
  data->Ya_Lo_Pase[5] = true;
  open_map();
  // What a previous opening showed must not linger.
  lc->Porcentaje->text = "STALE";
  for (auto* s : lc->starts_in_level_elegido) s->set_active(true);
  ASSERT_TRUE(h.tap(level_button(6)));
  h.seconds(0.3);
  EXPECT_EQ(lc->Porcentaje->text, g.word);
  // The stars light from the left of the list: 2 stars light indices 0 and 1 and leave 2 dark.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(lc->starts_in_level_elegido[size_t(i)]->active_self(), i < g.stars) << i;
  // The bar is filled by scaling it along x, so its scale equals the stored fraction.
  float fill = lc->barrita_scalable->game_object().local_scale().x;
  EXPECT_FLOAT_EQ(fill, g.stars > 0 ? 0.65f : 0.0f);
}

INSTANTIATE_TEST_SUITE_P(ByStars, PopupGrade,
                         ::testing::Values(Grade{0, ""}, Grade{1, "NICE"}, Grade{2, "GREAT"}, Grade{3, "FANTASTIC"}));

TEST_F(Map, ClosingThePopupShrinksItForTheNextOpening) {
  open_map();
  ASSERT_TRUE(h.tap(level_button(1)));
  h.seconds(0.3);
  int backs = h.count_played("back");
  ASSERT_TRUE(h.tap("LevelController.DesactivateLevelElegidoScreen"));
  EXPECT_EQ(h.count_played("back"), backs + 1);
  EXPECT_FALSE(lc->Level_elegido->active_self());
  // The popup is inactive at once, but its panel needs this time to shrink to nothing.
  h.seconds(0.2);
  EXPECT_FLOAT_EQ(popup_panel().local_scale().x, 0.0f);
  ASSERT_TRUE(h.tap(level_button(1)));
  // Checked right after the tap, with no time passed: had the panel kept its full size, it would
  // already stand at 1 here and the growth would not be seen.
  EXPECT_LT(popup_panel().local_scale().x, 1.0f);
  h.seconds(0.3);
  EXPECT_FLOAT_EQ(popup_panel().local_scale().x, 1.0f);
}

TEST_F(Map, PlayStartsTheChosenLevelAndTheMapSlidesAway) {
  win(1, 2);
  win(2, 1);
  open_map();
  ASSERT_TRUE(h.tap(level_button(2)));
  h.seconds(0.3);
  ASSERT_TRUE(h.tap("Botones.PlayLevels"));
  EXPECT_TRUE(gc->GAMESTART);
  EXPECT_EQ(gc->level, 2);
  EXPECT_EQ(gc->level_actual, 2);
  // The battle has already started; this only lets the map finish sliding out, after which its
  // screen is switched off.
  h.seconds(0.6);
  EXPECT_FALSE(lc->Screen_Chosse_Level->active_self());
  EXPECT_FALSE(lc->Level_elegido->active_self());
  EXPECT_TRUE(off_canvas(canvas_rect(lc->screen_chosse->game_object())));
}

// ---- the slide

TEST_F(Map, MapIsFullyOnWhenInAndFullyOffWhenAway) {
  core::GameObject& panel = lc->screen_chosse->game_object();
  EXPECT_FALSE(lc->Screen_Chosse_Level->active_self());
  EXPECT_TRUE(off_canvas(canvas_rect(panel)));
  open_map();
  EXPECT_FLOAT_EQ(lc->screen_chosse->anchored_position.x, -80.0f);
  EXPECT_TRUE(on_canvas(canvas_rect(panel)));
  for (auto& b : tools::touchable_buttons(h.engine()))
    if (b.name.rfind("LevelController.", 0) == 0 || b.name.rfind("lc_data.", 0) == 0) {
      EXPECT_TRUE(on_canvas(b.rect)) << b.name;
    }
  for (int level = 1; level <= 20; ++level) EXPECT_TRUE(h.has_button(level_button(level))) << level;
  // Level 21 is on the season 2 page, which is inactive and so offers no buttons.
  EXPECT_FALSE(h.has_button(level_button(21)));
  // The map's panel stays clear of the coin panel in the corner.
  core::Rect coins = canvas_rect(*h.scene().find_any("contenedorCoins_info"));
  // Canvas y grows downwards: the map's top edge must be at or below the bottom edge of the coins.
  EXPECT_GE(canvas_rect(panel).y, coins.y + coins.h);
  ASSERT_TRUE(h.tap("LevelController.Close_Screen"));
  h.seconds(0.4);
  // Still active after 0.4 s, gone after 0.6 s: the screen must stay on while it slides, or the
  // map would vanish instead of moving out.
  EXPECT_TRUE(lc->Screen_Chosse_Level->active_self());
  h.seconds(0.2);
  EXPECT_FLOAT_EQ(lc->screen_chosse->anchored_position.x, 790.0f);
  EXPECT_TRUE(off_canvas(canvas_rect(panel)));
  EXPECT_FALSE(lc->Screen_Chosse_Level->active_self());
  EXPECT_TRUE(h.has_button("LevelController.Button_ChooseLevels"));
}

// ---- the level number after the last level

TEST_F(Map, LevelNumber161IsGuardedEverywhere) {
  // The flags are set directly up to 159, and level 160 is then won the regular way. That lifts
  // maxLevel from 160 to 161, one past the last index of the 161-entry tables.
  for (int level = 0; level < 160; ++level) data->Ya_Lo_Pase[size_t(level)] = true;
  data->maxLevel = 160;
  win(160, 3);
  ASSERT_EQ(data->maxLevel, 161);
  EXPECT_EQ(lc->candados.size(), 161u);
  lc->DesbloquearLevelInit();
  for (int level = 0; level <= 160; ++level) EXPECT_FALSE(lc->candados[size_t(level)]->active_self()) << level;
  // Puts the season 8 backdrop up first. Level 161 would fall into a ninth season, which has no
  // pictures, so the sky has to stay as it is.
  BACKGROUND_CHANGE::instance->updateMapOutCode(150);
  // The battle's level number advances to 161 after the last victory.
  gc->level = 161;
  BACKGROUND_CHANGE::instance->NEXT_BACKGROUND();
  EXPECT_EQ(sky_on_show(), "bg.8.sky");
  lc->UpdatearStatsLevels(1.0f, 3);  // records nothing past the table
  EXPECT_EQ(data->Ya_Lo_Pase.size(), 161u);
  EXPECT_EQ(data->starts.size(), 161u);
  open_map();  // InitializedMap reads the background of maxLevel 161
  EXPECT_EQ(page_on_show(), 7);
  EXPECT_EQ(sky_on_show(), "bg.8.sky");
  int stars = 0;
  for (auto* s : lc->starts_levels[160]->Starts) stars += s->active_self();
  EXPECT_EQ(stars, 3);
  int errors = h.count_played("errorskill");
  // Level 160 is won, so the rule that opens the level after a won one would let 161 through; the
  // number itself has to be refused.
  lc->ActivateLevelElegidoScreen(161);
  EXPECT_EQ(h.count_played("errorskill"), errors + 1);
  EXPECT_FALSE(lc->Level_elegido->active_self());
  StoredMap stored;
  read_stored(h, stored);
  EXPECT_EQ(stored.probe.maxLevel, 161);
}

}  // namespace
