// The victory sequence, its payouts and records, the advert bonus, rating and free coins, driven
// through the real game scene: a level begun as the play action begins it, shots counted, and
// the win reported through the kill that fills the bar.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/dump.h"
#include "battle/GameController.h"
#include "core/ui.h"
#include "levelmap/lc_data.h"
#include "rewards/Avances_data.h"
#include "rewards/ads_basic.h"
#include "rewards/freecoins.h"
#include "rewards/rate_game.h"
#include "screens/Botones.h"
#include "screens/EndingScreen.h"
#include "screens/UIANIMATION.h"
#include "support/game_harness.h"

using testing_support::GameHarness;

namespace {

constexpr int kPar = 10;
constexpr int kUnit = 10;  // G, the coin unit of the payout

int stars_shown(GameController& gc) {
  int n = 0;
  for (auto* s : gc.points_level) n += s->active_self();
  return n;
}

core::Rect rect_of(core::GameObject* o) { return o->get_component<core::UiRect>()->canvas_rect(); }
bool on_canvas(core::Rect r) { return r.x >= -0.5f && r.y >= -0.5f && r.x + r.w <= 1280.5f && r.y + r.h <= 720.5f; }
bool off_canvas(core::Rect r) { return r.x + r.w <= 0.5f || r.x >= 1279.5f || r.y + r.h <= 0.5f || r.y >= 719.5f; }

struct Victory : ::testing::Test {
  GameHarness h;
  GameController* gc = nullptr;
  lc_data* lc = nullptr;

  // Begins `level` with par 10 and a one-kill bar, with `prior` stars won before.
  void begin(int level, int prior = 0) {
    h.start_battle(level);
    gc = GameController::instance;
    lc = lc_data::instance;
    auto L = size_t(level);
    gc->disparos[L] = kPar;
    gc->GiftCoinsPassLevel[L] = kUnit;
    gc->PointsForNextLevel[L] = 1;
    gc->ActivateBoss[L] = false;
    gc->ActivateMiniBoss[L] = false;
    gc->Victory[L] = true;
    lc->starts[L] = prior;
    lc->Ya_Lo_Pase[L] = prior > 0;
    Avances_data::instance->GETRATEGAME[L] = false;  // the rating tests mark their level themselves
    gc->ResetShoots();
  }
  // Fires `shots`, kills the one soldier the bar needs, and lets the whole sequence play out.
  void win(int shots) {
    for (int i = 0; i < shots; ++i) gc->agreeShoot();
    gc->ActualizarKills(1, false);
    h.seconds(6.0);
  }
};

// ---- grading and payout ----

struct GradeCase {
  int shots;
  int prior;       // stars earned before
  float fill;      // the result bar
  const char* grade;
  int paid_units;  // coins paid, in G
  int shown;       // stars on the panel at the end
  int recorded;    // stars on the map afterwards
};

void PrintTo(const GradeCase& c, std::ostream* os) { *os << c.shots << " shots, " << c.prior << " stars before"; }

struct Grading : Victory, ::testing::WithParamInterface<GradeCase> {};

TEST_P(Grading, GradesPaysAndRecords) {
  const GradeCase& c = GetParam();
  constexpr int level = 3;
  begin(level, c.prior);
  int coins = gc->Coins;
  win(c.shots);
  EXPECT_NEAR(gc->cargar_barra, c.fill, 1e-5f);
  EXPECT_EQ(gc->Estado_Win->text, c.grade);
  EXPECT_EQ(int(gc->excelent) + int(gc->good) + int(gc->bad), 1);
  EXPECT_EQ(gc->Coins - coins, c.paid_units * kUnit);
  EXPECT_EQ(stars_shown(*gc), c.shown);
  EXPECT_EQ(lc->starts[level], c.recorded);
  EXPECT_NEAR(gc->barra_points->game_object().local_scale().x, c.fill, 1e-5f);
  // The coins reached the store at once.
  EXPECT_EQ(h.store().get_int_or("coins", -1), gc->Coins);
  EXPECT_EQ(gc->level, level + 1);
}

INSTANTIATE_TEST_SUITE_P(
    Table, Grading,
    ::testing::Values(
        // A level never won: bad pays G, good 3G, excellent 6G, and the stars of the grade are recorded.
        GradeCase{10, 0, 1.0f, "Exelent", 6, 3, 3}, GradeCase{5, 0, 1.0f, "Exelent", 6, 3, 3},
        GradeCase{14, 0, 10.0f / 14.0f, "Exelent", 6, 3, 3}, GradeCase{15, 0, 10.0f / 15.0f, "Nice", 3, 2, 2},
        GradeCase{40, 0, 0.25f, "Not Bad", 1, 1, 1}, GradeCase{200, 0, 0.1f, "Not Bad", 1, 1, 1},
        // Won before: only stars not earned yet pay, and the panel starts from the earlier stars.
        GradeCase{10, 3, 1.0f, "Exelent", 0, 3, 3}, GradeCase{10, 2, 1.0f, "Exelent", 6, 3, 3},
        GradeCase{15, 1, 10.0f / 15.0f, "Nice", 3, 2, 2}, GradeCase{15, 2, 10.0f / 15.0f, "Nice", 0, 2, 2},
        GradeCase{40, 1, 0.25f, "Not Bad", 0, 1, 1}, GradeCase{40, 3, 0.25f, "Not Bad", 0, 3, 3}));

TEST_F(Victory, StarsPaySoundsAndBurstsOneByOne) {
  begin(4);
  int coins = gc->Coins;
  for (int i = 0; i < kPar; ++i) gc->agreeShoot();
  gc->ActualizarKills(1, false);
  EXPECT_TRUE(gc->Victory_active);
  // The slow motion doubles the first 0.5 s; the panel then slides in with no stars.
  h.seconds(1.05);
  EXPECT_EQ(h.count_played("victory"), 1);
  EXPECT_EQ(stars_shown(*gc), 0);
  EXPECT_EQ(gc->Estado_Win->text, "");
  h.seconds(1.5);  // bar filled, graded: the first star
  EXPECT_EQ(gc->Estado_Win->text, "Exelent");
  EXPECT_EQ(gc->Coins - coins, kUnit);
  EXPECT_EQ(stars_shown(*gc), 1);
  EXPECT_TRUE(gc->v1->active_self());
  EXPECT_FALSE(gc->v2->active_self());
  EXPECT_EQ(h.count_played("prize_1"), 1);
  h.seconds(0.5);
  EXPECT_EQ(gc->Coins - coins, 3 * kUnit);
  EXPECT_TRUE(gc->v2->active_self());
  EXPECT_EQ(h.count_played("prize_2"), 1);
  h.seconds(0.5);
  EXPECT_EQ(gc->Coins - coins, 6 * kUnit);
  EXPECT_EQ(stars_shown(*gc), 3);
  EXPECT_TRUE(gc->v3->active_self());
  EXPECT_EQ(h.count_played("prize_3"), 1);
  // Each burst put particles on the panel.
  EXPECT_FALSE(gc->v3->children().empty());
}

TEST_F(Victory, ThePaidCoinsCountUpIntoThePurseOnThePanel) {
  begin(4);
  const int before = gc->Coins;
  for (int i = 0; i < kPar; ++i) gc->agreeShoot();
  gc->ActualizarKills(1, false);
  core::GameObject* count = h.scene().find_any("VictoryCoinCount");
  ASSERT_NE(count, nullptr);
  std::vector<int> shown;
  for (int f = 0; f < 6 * 60; ++f) {
    h.frames(1);
    if (count->active_in_hierarchy()) shown.push_back(std::stoi(count->get_component<core::UiText>()->text));
  }
  ASSERT_FALSE(shown.empty());
  EXPECT_EQ(gc->Coins, before + 6 * kUnit);
  EXPECT_EQ(shown.front(), before);  // the panel opens on the purse as it was
  EXPECT_EQ(shown.back(), gc->Coins);
  int between = 0;  // values the purse itself never held: the count runs through them
  for (size_t i = 0; i < shown.size(); ++i) {
    if (i > 0) {
      EXPECT_GE(shown[i], shown[i - 1]);
    }
    int v = shown[i];
    between += v != before && v != before + kUnit && v != before + 3 * kUnit && v != before + 6 * kUnit;
  }
  EXPECT_GE(between, 6);
  // It sits on the panel, on the canvas and clear of the panel's other parts.
  core::Rect r = rect_of(count->parent());
  EXPECT_TRUE(on_canvas(r));
  EXPECT_FALSE(r.overlaps(rect_of(h.scene().find_any("VictoryTitle"))));
  EXPECT_FALSE(r.overlaps(rect_of(gc->points_level[2])));
}

TEST_F(Victory, ABadGradeAfterAnExcellentOneInTheSameRunIsBad) {
  begin(5);
  win(10);
  ASSERT_TRUE(gc->excelent);
  int coins = gc->Coins;
  // Replay the same level badly: graded bad, nothing paid (three stars already).
  gc->level = 5;
  Botones::instance->PlayLevels();
  h.frames(2);
  gc->PointsForNextLevel[5] = 1;
  win(40);
  EXPECT_TRUE(gc->bad);
  EXPECT_FALSE(gc->excelent);
  EXPECT_FALSE(gc->good);
  EXPECT_EQ(gc->Estado_Win->text, "Not Bad");
  EXPECT_EQ(gc->Coins, coins);
  EXPECT_EQ(lc->starts[5], 3);
}

TEST_F(Victory, RecordsReachTheStore) {
  begin(6);
  win(10);
  EXPECT_GE(lc->maxLevel, 7);
  // A fresh store read back holds what the victory stored.
  std::string rec = h.store().get_string_or("levelcontroller", "");
  EXPECT_NE(rec.find(std::string("\"maxLevel\":") + std::to_string(lc->maxLevel)), std::string::npos) << rec;
  EXPECT_FALSE(h.store().get_string_or("avances", "").empty());
  EXPECT_FALSE(h.store().get_string_or("misiondata", "").empty());
  // The first level's guidance is over once a level is won.
  EXPECT_FALSE(Avances_data::instance->TUTORIAL_LEVEL);
}

// A purse near its top stays at the top through a victory's payouts, in the game and the store.
TEST_F(Victory, APurseAtItsTopStaysThereThroughThePayouts) {
  for (int start : {GameController::kMaxCoins - 5, 2147483600}) {
    begin(4);
    gc->Coins = start;
    win(10);
    EXPECT_EQ(gc->Coins, GameController::kMaxCoins) << start;
    EXPECT_EQ(h.store().get_int_or("coins", -1), GameController::kMaxCoins) << start;
    gc->GetCoins(1);
    gc->Comprar(-50, false);  // a price below zero pays nothing beyond the top either
    EXPECT_EQ(gc->Coins, GameController::kMaxCoins) << start;
  }
}

// ---- the panel and its buttons ----

TEST_F(Victory, PanelSlidesInFullyAndButtonsComeLast) {
  begin(7);
  core::GameObject* panel = UIANIMATION::instance->VICTORY;
  EXPECT_TRUE(off_canvas(rect_of(panel)));
  for (int i = 0; i < kPar; ++i) gc->agreeShoot();
  gc->ActualizarKills(1, false);
  h.seconds(1.7);
  EXPECT_TRUE(panel->active_self());
  EXPECT_TRUE(on_canvas(rect_of(panel)));
  // While grading, only the shop button can be pressed.
  EXPECT_TRUE(h.has_button("Botones.ITEMBUTTONS"));
  EXPECT_FALSE(h.has_button("Botones.PlayLevels"));
  EXPECT_FALSE(h.has_button("Botones.ENDGAMEPARTIDA"));
  EXPECT_FALSE(h.has_button("Ads.ShowRewardedCoins"));
  h.seconds(4.5);
  EXPECT_TRUE(h.has_button("Botones.PlayLevels"));
  EXPECT_TRUE(h.has_button("Botones.ENDGAMEPARTIDA"));
  EXPECT_TRUE(h.has_button("Ads.ShowRewardedCoins"));
  EXPECT_EQ(gc->coins_ads_txt->text, std::string("+") + std::to_string(gc->coin_ads[7]));
  EXPECT_GT(core::ui_alpha(gc->ButtonContinue->game_object()), 0.99f);
  EXPECT_GT(core::ui_alpha(gc->nexts->game_object()), 0.99f);
  auto x = [](core::UiImage* i) { return i->game_object().get_component<core::UiRect>()->anchored_position.x; };
  EXPECT_FLOAT_EQ(x(gc->ButtonShop), -262.0f);
  EXPECT_FLOAT_EQ(x(gc->ButtonBack), -262.0f);
  // Every piece of the panel is on the canvas and the row's buttons do not overlap.
  for (core::UiImage* b : {gc->ButtonBack, gc->ButtonShop, gc->ButtonContinue, gc->ButtonAdsCoins}) {
    EXPECT_TRUE(on_canvas(rect_of(&b->game_object()))) << b->game_object().name();
  }
  EXPECT_LT(rect_of(&gc->ButtonBack->game_object()).x + rect_of(&gc->ButtonBack->game_object()).w,
            rect_of(&gc->ButtonShop->game_object()).x);
  EXPECT_LT(rect_of(&gc->ButtonShop->game_object()).x + rect_of(&gc->ButtonShop->game_object()).w,
            rect_of(&gc->ButtonContinue->game_object()).x);
}

TEST_F(Victory, PauseIsRefusedWhileThePanelShows) {
  begin(8);
  win(10);
  ASSERT_TRUE(gc->Victory_active);
  Botones::instance->PausedGame();
  EXPECT_FALSE(Botones::instance->pause);
  EXPECT_EQ(h.engine().clock().time_scale, 1.0f);
}

TEST_F(Victory, ContinuePlaysTheNextLevel) {
  begin(9);
  win(10);
  ASSERT_EQ(gc->level, 10);
  ASSERT_TRUE(h.tap("Botones.PlayLevels"));
  EXPECT_EQ(gc->level_actual, 10);
  EXPECT_TRUE(gc->GAMESTART);
  EXPECT_FALSE(gc->Victory_active);
  h.seconds(0.6);
  EXPECT_FALSE(UIANIMATION::instance->VICTORY->active_self());
}

TEST_F(Victory, BackReturnsToTheTitle) {
  begin(9);
  win(10);
  ASSERT_TRUE(h.tap("Botones.ENDGAMEPARTIDA"));
  EXPECT_FALSE(gc->GAMESTART);
  EXPECT_FALSE(gc->Victory_active);
  h.seconds(0.6);
  EXPECT_FALSE(UIANIMATION::instance->VICTORY->active_self());
}

TEST_F(Victory, TheLastLevelLeavesTheNextButtonHidden) {
  begin(160);
  lc->maxLevel = 160;
  win(10);
  EXPECT_EQ(gc->level, 161);
  EXPECT_EQ(lc->maxLevel, 161);
  EXPECT_EQ(lc->starts[160], 3);
  EXPECT_FALSE(h.has_button("Botones.PlayLevels"));
  EXPECT_LT(core::ui_alpha(gc->ButtonContinue->game_object()), 0.01f);
  EXPECT_LT(core::ui_alpha(gc->nexts->game_object()), 0.01f);
  EXPECT_TRUE(h.has_button("Botones.ENDGAMEPARTIDA"));
  // At 161 the advert bonus still pays for the level just won, and the rate prompt finds no entry.
  int coins = gc->Coins;
  ASSERT_TRUE(h.tap("Ads.ShowRewardedCoins"));
  h.seconds(6.0);
  EXPECT_EQ(gc->Coins - coins, gc->coin_ads[160]);
  Botones::instance->GetRate();
  EXPECT_FALSE(Botones::instance->rg->RATEUS->active_self());
}

// ---- the journey's end ----

// Back to the menu after the last level: the closing screen with the playthrough's totals, then
// the title. After any other level the menu button goes straight to the title.
TEST_F(Victory, TheLastLevelWonShowsTheEndingWithItsTotalsOnTheWayToTheTitle) {
  begin(9);
  win(10);
  ASSERT_TRUE(h.tap("Botones.ENDGAMEPARTIDA"));
  h.seconds(1.5);
  EXPECT_FALSE(EndingScreen::instance->root->active_self());

  for (int lv = 1; lv < 160; ++lv) {
    lc->Ya_Lo_Pase[size_t(lv)] = lv != 30;  // one mini-boss level left unwon
    lc->starts[size_t(lv)] = gc->GetLevelBonnus[size_t(lv)] ? 0 : 2;
  }
  begin(160);
  lc->maxLevel = 160;
  win(10);
  gc->ActivateBoss[160] = true;  // off only so that the kill could win it
  const EndingScreen::Totals t = EndingScreen::Count();
  EXPECT_EQ(t.levels_won, 159);
  EXPECT_EQ(t.levels, 160);
  EXPECT_EQ(t.stars_max, 3 * 152) << "the eight coin-catching levels give no stars";
  EXPECT_EQ(t.stars, 2 * 151 + 3);
  EXPECT_EQ(t.bosses, 8);
  EXPECT_EQ(t.bosses_max, 8);
  EXPECT_EQ(t.mini_bosses, 7);
  EXPECT_EQ(t.mini_bosses_max, 8);
  EXPECT_EQ(t.coins, gc->Coins);

  ASSERT_TRUE(h.tap("Botones.ENDGAMEPARTIDA"));
  h.seconds(2.0);
  EndingScreen& es = *EndingScreen::instance;
  ASSERT_TRUE(es.root->active_self());
  EXPECT_EQ(es.values[0]->text, "159 / 160");
  EXPECT_EQ(es.values[3]->text, "7 / 8");
  // The title waits under the screen: a tap on its shop button finds the screen.
  const auto items = h.button_centre("Botones.ITEMBUTTONS");
  ASSERT_TRUE(items);
  h.click(*items);
  h.seconds(0.6);
  EXPECT_FALSE(Botones::instance->OpenUi);
  ASSERT_TRUE(h.tap("EndingScreen.Close"));
  h.seconds(0.6);
  EXPECT_FALSE(es.root->active_self());
  h.click(*items);
  h.seconds(0.6);
  EXPECT_TRUE(Botones::instance->OpenUi);
  EXPECT_FALSE(gc->Victory_active);
}

// ---- the advert bonus ----

TEST_F(Victory, AdvertBonusPaysOncePerLevel) {
  begin(11);
  gc->coin_ads[11] = 25;
  win(10);
  int coins = gc->Coins;
  EXPECT_FALSE(ads_basic::instance->coincheck->active_self());
  ASSERT_TRUE(h.tap("Ads.ShowRewardedCoins"));
  h.seconds(6.0);  // the advert runs to its end
  EXPECT_EQ(gc->Coins - coins, 25);
  EXPECT_TRUE(Avances_data::instance->GETCOIN_LEVEL[11]);
  EXPECT_TRUE(ads_basic::instance->coincheck->active_self());
  EXPECT_NE(h.store().get_string_or("avances", "").find("GETCOIN_LEVEL"), std::string::npos);
  // A second advert for the same level pays nothing; the mark stays.
  ASSERT_TRUE(h.tap("Ads.ShowRewardedCoins"));
  h.seconds(6.0);
  EXPECT_EQ(gc->Coins - coins, 25);
  EXPECT_TRUE(ads_basic::instance->coincheck->active_self());
}

TEST_F(Victory, ASkippedAdvertPaysNothing) {
  begin(13);
  win(10);
  int coins = gc->Coins;
  h.ads().set_mode(platform::AdMode::Skip);
  ASSERT_TRUE(h.tap("Ads.ShowRewardedCoins"));
  h.seconds(3.0);
  EXPECT_EQ(gc->Coins, coins);
  EXPECT_FALSE(Avances_data::instance->GETCOIN_LEVEL[13]);
}

TEST_F(Victory, TheMarkShowsOnAReplayOfALevelWhoseBonusWasTaken) {
  begin(13);
  Avances_data::instance->GETCOIN_LEVEL[13] = true;
  win(10);
  EXPECT_TRUE(ads_basic::instance->coincheck->active_self());
}

// ---- rating and free coins ----

TEST_F(Victory, RatingWithOneStarOpensTheStoreAndPaysAfterConfirming) {
  begin(14);
  Avances_data::instance->GETRATEGAME[14] = true;
  win(10);
  rate_game& rg = *Botones::instance->rg;
  ASSERT_TRUE(rg.RATEUS->active_self());
  EXPECT_TRUE(on_canvas(rect_of(rg.Cuadro)));
  int coins = gc->Coins;
  ASSERT_TRUE(h.tap("rate_game.opening:1"));
  ASSERT_EQ(h.shell().opened().size(), 1u);
  EXPECT_EQ(h.shell().opened()[0], Botones::kStorePage);
  EXPECT_TRUE(rg.starts[0]->active_self());
  EXPECT_FALSE(rg.starts[1]->active_self());
  EXPECT_FALSE(Avances_data::instance->TUTORIAL_RATE);
  EXPECT_NE(h.store().get_string_or("avances", "").find("\"TUTORIAL_RATE\":false"), std::string::npos);
  h.seconds(0.6);
  EXPECT_FALSE(rg.RATEUS->active_self());
  freecoins& fc = *freecoins::instance;
  ASSERT_TRUE(fc.PanelCoins->active_self());
  EXPECT_GE(fc.count, 400);
  EXPECT_LT(fc.count, 800);
  EXPECT_EQ(fc.coin_text->text, std::string("YOU WIN ") + std::to_string(fc.count) + " COINS");
  EXPECT_EQ(gc->Coins, coins);  // nothing before the confirmation
  ASSERT_TRUE(h.tap("freecoins.Confirm"));
  EXPECT_EQ(gc->Coins - coins, fc.count);
  EXPECT_EQ(h.count_played("recive_gift"), 1);
  // A second tap while it fades pays nothing more.
  EXPECT_FALSE(h.tap("freecoins.Confirm"));
  h.seconds(0.6);
  EXPECT_FALSE(fc.PanelCoins->active_self());
  EXPECT_EQ(gc->Coins - coins, fc.count);
  // Rated once: the next marked level does not ask again.
  Avances_data::instance->GETRATEGAME[gc->level] = true;
  rg.ActiveRatePanel();
  EXPECT_FALSE(rg.RATEUS->active_self());
}

TEST_F(Victory, ClosingTheRatingWithoutRatingPaysNothingAndAsksAgainLater) {
  begin(15);
  Avances_data::instance->GETRATEGAME[15] = true;
  win(10);
  int coins = gc->Coins;
  ASSERT_TRUE(h.tap("rate_game.DeleteRatePanel"));
  h.seconds(0.6);
  EXPECT_FALSE(Botones::instance->rg->RATEUS->active_self());
  EXPECT_FALSE(freecoins::instance->PanelCoins->active_self());
  EXPECT_TRUE(h.shell().opened().empty());
  EXPECT_EQ(gc->Coins, coins);
  EXPECT_TRUE(Avances_data::instance->TUTORIAL_RATE);
  Avances_data::instance->GETRATEGAME[gc->level] = true;
  Botones::instance->rg->ActiveRatePanel();
  EXPECT_TRUE(Botones::instance->rg->RATEUS->active_self());
}

TEST_F(Victory, NoRatingOnALevelNotMarkedForIt) {
  begin(16);
  Avances_data::instance->GETRATEGAME[16] = false;
  win(10);
  EXPECT_FALSE(Botones::instance->rg->RATEUS->active_self());
}

struct FreeCoinsButton : ::testing::Test {
  GameHarness h;
};

TEST_F(FreeCoinsButton, TheTitleButtonPaysBetween50And119) {
  ASSERT_TRUE(h.until_game_scene());
  h.seconds(1.0);
  GameController& gc = *GameController::instance;
  int coins = gc.Coins;
  ASSERT_TRUE(h.tap("Ads.ShowFreeCoinsBtn"));
  h.seconds(6.0);
  freecoins& fc = *freecoins::instance;
  ASSERT_TRUE(fc.PanelCoins->active_self());
  EXPECT_GE(fc.count, 50);
  EXPECT_LT(fc.count, 120);
  ASSERT_TRUE(h.tap("freecoins.Confirm"));
  EXPECT_EQ(gc.Coins - coins, fc.count);
  EXPECT_EQ(h.store().get_int_or("coins", -1), gc.Coins);
}

TEST_F(FreeCoinsButton, ManyDrawsStayInRange) {
  ASSERT_TRUE(h.until_game_scene());
  freecoins& fc = *freecoins::instance;
  for (int i = 0; i < 300; ++i) {
    fc.getCoins();
    ASSERT_GE(fc.count, 50);
    ASSERT_LT(fc.count, 120);
    fc.getCoinsRate();
    ASSERT_GE(fc.count, 400);
    ASSERT_LT(fc.count, 800);
  }
}

}  // namespace
