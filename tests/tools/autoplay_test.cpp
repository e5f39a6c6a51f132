// The automatic player through the executable: it wins the first levels at full skill, writes its
// report and plot, gives the same report for the same seed, and refuses bad or closed ranges.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <fstream>
#include <initializer_list>
#include <numbers>
#include <nlohmann/json.hpp>
#include <sstream>

#include "tools/autoplay.h"
#include "tools/report_plot.h"
#include "scenes/level_data.h"
#include "app/platform/sqlite_store.h"
#include "enemies/Enemigo_Controller.h"
#include "enemies/Intanciate_grid.h"
#include "enemies/ShootEnemy.h"
#include "hero/New_Player_Controller.h"
#include "support/game_harness.h"
#include "support/run_game.h"

namespace fs = std::filesystem;

namespace {

// Joined by appending: g++ 12 warns falsely on chains of string + literal.
std::string cat(std::initializer_list<std::string> parts) {
  std::string s;
  for (auto& p : parts) s += p;
  return s;
}

class AutoplayRun : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("tvq-auto-" + std::to_string(::getpid()));
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }
  std::string read(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }
  // A save where levels 1..won are won with three stars (so won + 1 is open), holding `coins`.
  fs::path prepared_save(const std::string& name, int won, int coins) {
    fs::path p = dir / name;
    nlohmann::ordered_json lc;
    std::vector<bool> passed(161, false);
    std::vector<float> bars(161, 0.0f);
    std::vector<int> stars(161, 0);
    for (int i = 0; i <= won; ++i) passed[size_t(i)] = true;
    for (int i = 1; i <= won; ++i) bars[size_t(i)] = 1.0f, stars[size_t(i)] = 3;
    lc["season"] = 1;
    lc["min"] = 0;
    lc["max"] = 7;
    lc["Ya_Lo_Pase"] = passed;
    lc["barra_scaler"] = bars;
    lc["starts"] = stars;
    lc["maxLevel"] = won + 1;
    lc["active"] = 0;
    lc["desactive"] = 0;
    auto st = platform::SqliteStore::open(p.string());
    st->set_int("first", 1);
    st->set_int("coins", coins);
    st->set_int("level", won + 1);
    st->set_string("levelcontroller", lc.dump());
    st->close();
    return p;
  }
  nlohmann::json run_report(const fs::path& save, const std::string& args, testing_support::RunResult* out = nullptr) {
    fs::path rep = dir / "report.json";
    fs::remove(rep);
    auto r = testing_support::run_game(
        cat({"--headless --seed 1 --save ", save.string(), " ", args, " --report ", rep.string()}));
    if (out) *out = r;
    EXPECT_EQ(r.code, 0) << args << "\n" << r.out;
    return fs::exists(rep) ? nlohmann::json::parse(read(rep)) : nlohmann::json{};
  }
  fs::path dir;
};


TEST_F(AutoplayRun, WinsLevelsOneAndTwoAtFullSkillAndRepeatsItsReport) {
  std::string report[2];
  for (int run = 0; run < 2; ++run) {
    fs::path save = dir / cat({"s", std::to_string(run), ".db"}), rep = dir / cat({"r", std::to_string(run), ".json"}),
             plot = dir / "plot.png";
    auto r = testing_support::run_game(cat({"--headless --seed 3 --save ", save.string(), " --autoplay 1-2 --skill 1 --report ",
                                            rep.string(), " --plot ", plot.string()}));
    ASSERT_EQ(r.code, 0) << r.out;
    EXPECT_NE(r.out.find("level  result"), std::string::npos) << r.out;
    report[run] = read(rep);
    auto j = nlohmann::json::parse(report[run]);
    ASSERT_EQ(j["levels"].size(), 2u);
    for (int i = 0; i < 2; ++i) {
      auto& l = j["levels"][size_t(i)];
      EXPECT_EQ(l["level"], i + 1);
      EXPECT_EQ(l["result"], "won");
      EXPECT_EQ(l["attempts"], 1);
      EXPECT_GT(l["shots"].get<int>(), 0);
      EXPECT_GT(l["par"].get<int>(), 0);
      EXPECT_GE(l["stars"].get<int>(), 1);
      EXPECT_LE(l["stars"].get<int>(), 3);
      EXPECT_GT(l["coins_earned"].get<int>(), 0);
      EXPECT_GT(l["life_left"].get<int>(), 0);
      EXPECT_EQ(l["deaths"], 0);
      EXPECT_GT(l["duration"].get<double>(), 1.0);
      EXPECT_TRUE(l["met"].is_array());
    }
    // From the first 150 coins, the cheapest upgrade that leaves three revives: the 60-coin cap.
    EXPECT_EQ(j["levels"][0]["bought"], nlohmann::json::array({"hat 1"}));
    EXPECT_EQ(j["levels"][0]["spent"], 60);
    // The spending by kind adds up to it, and the cap shows in the hero and the owned items.
    const auto& first = j["levels"][0];
    EXPECT_EQ(first["spent_by_kind"],
              nlohmann::json({{"equipment", 60}, {"skills", 0}, {"roulette", 0}, {"revives", 0}}));
    EXPECT_EQ(first["owned"]["equipment"], 1);
    EXPECT_EQ(first["hero"]["life"], 103);  // 100 and the cap's 3
    EXPECT_EQ(first["hero"]["magic"], 101);
    EXPECT_EQ(first["hero"]["evasion"], 0);
    // The purse carries from one level to the next: what it held, what was won, what was spent.
    const auto& second = j["levels"][1];
    EXPECT_EQ(second["purse"].get<int>(), first["purse"].get<int>() + second["coins_earned"].get<int>() +
                                              second["claim_coins"].get<int>() - second["spent"].get<int>());
    EXPECT_EQ(j["stopped"], "");
    EXPECT_GT(fs::file_size(plot), 1000u);
    EXPECT_GT(fs::file_size(dir / "plot-economy.png"), 1000u);
  }
  EXPECT_EQ(report[0], report[1]);
}

TEST_F(AutoplayRun, MeetsTheWavesAndWinsThroughThemSayingWhatEachLevelBrought) {
  // Level 5 brings its skill gift (taken through the advert, watched to its close button) and no
  // waves, 6 and 7 bring waves; the tower's control is open from the fifth level.
  auto j = run_report(prepared_save("waves.db", 4, 0), "--autoplay 5-7 --skill 1");
  ASSERT_EQ(j["levels"].size(), 3u);
  for (size_t i = 0; i < 3; ++i) {
    auto& l = j["levels"][i];
    SCOPED_TRACE(l.dump());
    EXPECT_EQ(l["result"], "won");
    EXPECT_EQ(l["met"], i == 0 ? nlohmann::json::array({"skill_gift"}) : nlohmann::json::array({"waves"}));
    EXPECT_EQ(l["bought"].empty(), l["spent"] == 0);  // coins earned on the way may go to the shop
    EXPECT_GT(l["life_left"].get<int>(), 0);
  }
}

// The skill gift is taken through the advert where adverts run, and declined where they do not:
// the level begins either way.
TEST_F(AutoplayRun, TakesTheSkillGiftOrDeclinesItByTheAdvertMode) {
  struct Case {
    const char* ads;
    bool stat_raised;
  } cases[] = {{"finish", true}, {"skip", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ads);
    fs::path save = prepared_save(cat({"gift-", c.ads, ".db"}), 4, 0);
    auto j = run_report(save, cat({"--ads ", c.ads, " --autoplay 5-5 --skill 1"}));
    ASSERT_EQ(j["levels"].size(), 1u);
    EXPECT_EQ(j["levels"][0]["result"], "won");
    EXPECT_EQ(j["levels"][0]["met"], nlohmann::json::array({"skill_gift"}));
    auto st = platform::SqliteStore::open(save.string());
    auto gi = nlohmann::json::parse(st->get_string("generalinfo").value_or("{}"));
    st->close();
    const int gained = gi.value("_Add_life_Skill", 0) + gi.value("_Add_magic_Skill", 0) + gi.value("Evasion", 0);
    EXPECT_EQ(gained, c.stat_raised ? 10 : 0) << gi.dump();
  }
}

TEST_F(AutoplayRun, ClaimsTheMissionsItCompletesOnTheMissionScreenBetweenLevels) {
  // Level 10 won: its mini-boss mission waits on the title. One more soldier completes the first
  // basic mission in level 11, whose victory shows the notice.
  fs::path save = prepared_save("missions.db", 10, 0);
  {
    auto st = platform::SqliteStore::open(save.string());
    st->set_string("misiondata", R"({"killed_enemy":19,"suma_enemy":20})");
    st->close();
  }
  auto j = run_report(save, "--autoplay 11-12 --skill 1");
  ASSERT_EQ(j["levels"].size(), 2u);
  SCOPED_TRACE(j.dump());
  EXPECT_EQ(j["levels"][0]["claimed"], nlohmann::json::array({"mini 0"}));
  EXPECT_EQ(j["levels"][0]["claim_coins"], 0);  // a chest
  EXPECT_EQ(j["levels"][1]["claimed"], nlohmann::json::array({"basic 0"}));
  EXPECT_GE(j["levels"][1]["claim_coins"].get<int>(), 50);
  EXPECT_LT(j["levels"][1]["claim_coins"].get<int>(), 120);
  auto st = platform::SqliteStore::open(save.string());
  auto m = nlohmann::json::parse(st->get_string("misiondata").value_or("{}"));
  EXPECT_EQ(m["before_claim_mini"][0], true);
  EXPECT_EQ(m["suma_enemy"], 40);
  st->close();
}

TEST_F(AutoplayRun, FightsABossThroughItsWeakPointsAndSaysTheLevelBroughtIt) {
  // Six weak points, two groups, and time enough for the boss's patterns.
  auto j = run_report(prepared_save("boss.db", 59, 0), "--autoplay 60-60 --skill 1");
  ASSERT_EQ(j["levels"].size(), 1u);
  auto& l = j["levels"][0];
  SCOPED_TRACE(l.dump());
  EXPECT_EQ(l["result"], "won");
  EXPECT_EQ(l["met"], nlohmann::json::array({"boss", "waves"}));
  EXPECT_GT(l["life_left"].get<int>(), 0);
}

TEST_F(AutoplayRun, TapsThroughAMiniBosssLinesAndBeatsItWithItsOwnShots) {
  auto j = run_report(prepared_save("mini.db", 29, 0), "--autoplay 30-30 --skill 1");
  ASSERT_EQ(j["levels"].size(), 1u);
  auto& l = j["levels"][0];
  SCOPED_TRACE(l.dump());
  EXPECT_EQ(l["result"], "won");
  EXPECT_EQ(l["met"], nlohmann::json::array({"waves", "mini_boss"}));
  EXPECT_GT(l["shots"].get<int>(), 10);
}

TEST_F(AutoplayRun, PlaysABonusLevelsMiniGameAndGoesOnFromTheMapWithTheTutorialPending) {
  // The save holds no progress flags, so every tutorial hint is still to come.
  auto j = run_report(prepared_save("bonus.db", 11, 0), "--autoplay 12-13 --skill 1");
  ASSERT_EQ(j["levels"].size(), 2u);
  auto& bonus = j["levels"][0];
  SCOPED_TRACE(j.dump());
  EXPECT_EQ(bonus["level"], 12);
  EXPECT_EQ(bonus["result"], "won");
  EXPECT_EQ(bonus["met"], nlohmann::json::array({"mini_game"}));
  EXPECT_GT(bonus["coins_earned"].get<int>(), 0);
  EXPECT_EQ(j["levels"][1]["level"], 13);
  EXPECT_EQ(j["levels"][1]["result"], "won");
  EXPECT_EQ(j["stopped"], "");
}

TEST_F(AutoplayRun, BadRangesAndClosedLevelsExitTwo) {
  struct Case {
    const char* args;
    const char* says;
  };
  const Case cases[] = {
      {"--autoplay 3-1", "--autoplay takes levels"},
      {"--autoplay 0-2", "--autoplay takes levels"},
      {"--autoplay 1-161", "--autoplay takes levels"},
      {"--autoplay x", "--autoplay takes levels"},
      {"--autoplay 1-2 --skill 1.5", "--skill takes a number from 0 to 1"},
      {"--autoplay 1-2 --skill -0.1", "--skill takes a number from 0 to 1"},
      {"--report r.json", "need --autoplay"},
      {"--autoplay 5-6", "level 5 is not open"},  // a fresh save opens level 1 only
  };
  for (const Case& c : cases) {
    fs::path save = dir / "fresh.db";
    auto r = testing_support::run_game(cat({"--headless --save ", save.string(), " ", c.args}));
    EXPECT_EQ(r.code, 2) << c.args << "\n" << r.out;
    EXPECT_NE(r.out.find(c.says), std::string::npos) << c.args << "\n" << r.out;
  }
}

// The map opens on the highest season reached (the second here); the player turns its pages to
// the level's season, both ways, from the title.
TEST_F(AutoplayRun, ReachesLevelsOnOtherSeasonPages) {
  for (int level : {22, 3, 25}) {
    SCOPED_TRACE(level);
    fs::path save = prepared_save(cat({"m", std::to_string(level), ".db"}), 24, 150);
    auto j = run_report(save, cat({"--autoplay ", std::to_string(level), "-", std::to_string(level)}));
    ASSERT_EQ(j["levels"].size(), 1u);
    EXPECT_EQ(j["levels"][0]["level"], level);
    EXPECT_EQ(j["levels"][0]["result"], "won");
    EXPECT_GT(j["levels"][0]["shots"].get<int>(), 0);
    EXPECT_EQ(j["stopped"], "");
  }
}

// With coins to spare it buys the barrier and double damage first, puts them in the slots and
// fires them in battle through their buttons.
TEST_F(AutoplayRun, BuysEquipsAndFiresSkills) {
  fs::path save = prepared_save("sk.db", 30, 2000);
  auto j = run_report(save, "--autoplay 31-33 --skill 1");
  ASSERT_EQ(j["levels"].size(), 3u);
  // Equipment may come first in the visit; the skills follow in the player's order.
  std::vector<std::string> skills;
  for (auto& b : j["levels"][0]["bought"])
    if (b.get<std::string>().rfind("skill ", 0) == 0) skills.push_back(b);
  ASSERT_GE(skills.size(), 2u);
  EXPECT_EQ(skills[0], "skill 0");
  EXPECT_EQ(skills[1], "skill 1");
  EXPECT_GT(j["levels"][0]["spent"].get<int>(), 0);
  int used = 0;
  for (auto& l : j["levels"]) used += l["skills_used"].get<int>();
  EXPECT_GT(used, 0);
  auto st = platform::SqliteStore::open(save.string());
  auto slots = nlohmann::json::parse(*st->get_string("skillactivescene"));
  EXPECT_TRUE(slots["Estoy_Activo"][0].get<bool>());
  EXPECT_TRUE(slots["Estoy_Activo"][1].get<bool>());
}

// Upgrades and spins come only out of coins beyond five revives of the coming peak: a rich purse
// buys a stat upgrade and a spin and still keeps them. A purse that buys the gear and the battle
// skills and leaves less than an upgrade beyond them buys neither: no spin while the coins are
// being saved for the upgrade.
TEST_F(AutoplayRun, SpendsSpareCoinsOnAnUpgradeAndASpinKeepingThePeaksRevives) {
  const auto levels = scenes::load_levels(TVQ_SOURCE_DIR "/data");
  const int keep = 5 * levels.game_controller.Cost_Revive[40];
  struct Case {
    int coins;
    bool spends;
  };
  for (Case c : {Case{6000, true}, Case{keep + 2400, false}}) {
    SCOPED_TRACE(c.coins);
    fs::path save = prepared_save(cat({"f", std::to_string(c.coins), ".db"}), 32, c.coins);
    auto j = run_report(save, "--autoplay 33-33 --skill 1");
    ASSERT_EQ(j["levels"].size(), 1u);
    const auto& l = j["levels"][0];
    int upgrades = 0, spins = 0;
    for (auto& b : l["bought"]) {
      const std::string what = b;
      upgrades += what == "life" || what == "magic" || what == "evasion";
      spins += what == "spin";
    }
    EXPECT_EQ(upgrades, c.spends ? 1 : 0) << l["bought"];
    EXPECT_EQ(spins, c.spends ? 1 : 0) << l["bought"];
    if (c.spends) {
      EXPECT_GE(c.coins - l["spent"].get<int>(), keep) << l["bought"];
    }
  }
}

// Level 150 at skill 0 kills the player. With the price of one revive it revives once, then gives
// up; without coins it gives up each time. Either way it replays up to the attempt limit and
// stops there, saying where.
TEST_F(AutoplayRun, RevivesWhenItCanGivesUpAndStopsAfterTheAttemptLimit) {
  struct Case {
    int coins, revives;
  };
  const int price = scenes::load_levels(TVQ_SOURCE_DIR "/data").game_controller.Cost_Revive[150];
  for (Case c : {Case{0, 0}, Case{price, 1}}) {
    SCOPED_TRACE(c.coins);
    fs::path save = prepared_save(cat({"d", std::to_string(c.coins), ".db"}), 149, c.coins);
    testing_support::RunResult r;
    auto j = run_report(save, "--autoplay 150-152 --skill 0", &r);
    ASSERT_EQ(j["levels"].size(), 1u) << r.out;
    auto& l = j["levels"][0];
    EXPECT_EQ(l["result"], "lost");
    EXPECT_EQ(l["attempts"], 3);
    EXPECT_EQ(l["revives"], c.revives);
    EXPECT_EQ(l["deaths"], 3 + c.revives);
    EXPECT_EQ(l["spent_by_kind"]["revives"], c.revives * price);
    EXPECT_EQ(l["purse"], c.coins - c.revives * price);
    EXPECT_EQ(l["stars"], 0);
    EXPECT_EQ(j["stopped"], "stopped at level 150 (lost after 3 attempts)");
    EXPECT_NE(r.out.find("stopped at level 150"), std::string::npos);
  }
}

// The predicted flight passes through the target the aim picks, for targets over the field.
TEST(AutoplayAim, ChosenPullPassesThroughTargetsAcrossTheField) {
  const core::Vec2 muzzle{-700, -80};
  const core::Vec2 targets[] = {{0, -300}, {400, -250}, {700, -300}, {850, -150}, {300, 100}};
  for (core::Vec2 t : targets) {
    float miss = 1e9f;
    core::Vec2 u = tools::aim_direction(muzzle, t, &miss);
    EXPECT_NEAR(std::hypot(u.x, u.y), 1.0, 1e-4);
    EXPECT_LT(miss, 8.0f) << t.x << "," << t.y;
    EXPECT_NEAR(tools::flight_miss(muzzle, u, t), miss, 1e-3);
  }
}

// The search tries its angles several flights at a time; it must pick exactly what trying them
// one by one, each held to the best miss so far, picks: same direction, same miss, to the bit.
TEST(AutoplayAim, PicksWhatTryingEachAngleInTurnPicks) {
  auto one_by_one = [](core::Vec2 muzzle, core::Vec2 target, float& miss) {
    auto dir = [](double deg) { return core::Vec2{float(std::cos(deg * std::numbers::pi / 180.0)), float(std::sin(deg * std::numbers::pi / 180.0))}; };
    double best_a = 0;
    float best = 1e9f;
    for (double a = -70; a <= 80; a += 1.0)
      if (float m = tools::flight_miss(muzzle, dir(a), target, best); m < best) best = m, best_a = a;
    const double lo = best_a - 1, hi = best_a + 1;
    for (double a = lo; a <= hi; a += 0.05)
      if (float m = tools::flight_miss(muzzle, dir(a), target, best); m < best) best = m, best_a = a;
    miss = best;
    return dir(best_a);
  };
  const struct {
    core::Vec2 muzzle, target;
  } cases[] = {
      {{-700, -80}, {0, -300}},     {{-700, -80}, {850, -150}},  {{-700, -80}, {300, 100}},
      {{-700, -80}, {-650, -60}},   // next to the muzzle
      {{-700, -80}, {-900, 0}},     // behind the hero
      {{-700, -80}, {200, 900}},    // higher than any shot climbs
      {{-700, -80}, {5000, -200}},  // beyond any shot's reach
      {{-690, -95}, {120, -420}},   {{-655, -40}, {600, 380}},   {{-712, -130}, {-100, -590}},
  };
  for (const auto& c : cases) {
    float miss = 0, want_miss = 0;
    const core::Vec2 got = tools::aim_direction(c.muzzle, c.target, &miss);
    const core::Vec2 want = one_by_one(c.muzzle, c.target, want_miss);
    EXPECT_EQ(got.x, want.x) << c.target.x << "," << c.target.y;
    EXPECT_EQ(got.y, want.y) << c.target.x << "," << c.target.y;
    EXPECT_EQ(miss, want_miss) << c.target.x << "," << c.target.y;
  }
}

// A battle of level 1 with only the soldiers and projectiles a test puts down.
struct QuietBattle {
  testing_support::GameHarness h;
  QuietBattle() {
    h.start_battle(1);
    Intanciate_grid* grid = Intanciate_grid::instance;
    grid->cancel_invokes();
    for (auto& o : h.scene().objects())
      if (o->get_component<Enemigo_Controller>()) o->destroy();
    grid->EnemyCount = 0;
    h.frames(1);
  }
  core::Vec2 muzzle() {
    New_Player_Controller& hero = *New_Player_Controller::instance;
    return hero.pos_shoot ? hero.pos_shoot->position() : hero.game_object().position();
  }
  // The player's drag: pressed at the anchor, aimed twice (the arm turns with the pull and moves
  // the muzzle), released; each step runs one frame.
  void fire_at(const std::function<core::Vec2()>& target) {
    h.press(tools::drag_anchor());
    for (int pass = 0; pass < 2; ++pass) h.move(tools::drag_finger(tools::aim_direction(muzzle(), target())));
    h.release();
  }
  // A soldier's projectile thrown from `at` with velocity `v` towards the hero.
  core::Ref<core::GameObject> throw_at_hero(core::Vec2 at, core::Vec2 v) {
    core::GameObject& o = h.scene().spawn("EnemyShot.0", at);
    auto& se = *o.get_component<ShootEnemy>();
    se.direction = v.normalized();
    se.speed = std::hypot(v.x, v.y);
    h.frames(2);
    return o.ref();
  }
};

// The pull the aim chooses, dragged in the real battle, hits a soldier standing at a few places of
// the field.
TEST(AutoplayAim, ChosenDragHitsSoldiersInTheRealBattle) {
  for (float x : {-150.0f, 350.0f, 850.0f}) {
    SCOPED_TRACE(x);
    QuietBattle b;
    core::GameObject& o = b.h.scene().spawn("Soldier.0", {x, -400});
    Intanciate_grid::instance->EnemyCount += 1;
    core::Ref<core::GameObject> ref = o.ref();
    auto& e = *o.get_component<Enemigo_Controller>();
    b.h.frames(30);
    ASSERT_FALSE(e.deathed);
    const int life = e.life;
    b.fire_at([&] { return e.head->world_bounds().center(); });
    bool hit = false;
    for (int i = 0; i < 120 && !hit; ++i) {
      b.h.frames(1);
      hit = !ref || e.deathed || e.life < life;
    }
    EXPECT_TRUE(hit);
  }
}

// A projectile on its way to the hero is seen as the threat, and the drag at the point the
// player picks shoots it down before it lands.
TEST(AutoplayAim, ShootsDownAnIncomingProjectile) {
  const core::Vec2 from{300, -250}, v{-800, 350};
  {
    QuietBattle b;  // left alone, this throw hurts the hero
    const int life = New_Player_Controller::instance->t_life;
    auto shot = b.throw_at_hero(from, v);
    auto threat = tools::incoming_threat(b.h.engine(), b.muzzle(), 3, 1 << 30);
    ASSERT_TRUE(threat.has_value());
    EXPECT_GT(threat->first, 3);
    for (int i = 0; i < 240 && shot; ++i) b.h.frames(1);
    EXPECT_LT(New_Player_Controller::instance->t_life, life);
  }
  {
    QuietBattle b;
    const int life = New_Player_Controller::instance->t_life;
    auto shot = b.throw_at_hero(from, v);
    auto threat = tools::incoming_threat(b.h.engine(), b.muzzle(), 3, 1 << 30);
    ASSERT_TRUE(threat.has_value());
    // A threat that lands after the next throw could is left for later.
    EXPECT_FALSE(tools::incoming_threat(b.h.engine(), b.muzzle(), 3, threat->first).has_value());
    const core::Vec2 at = threat->second;
    b.fire_at([&] { return at; });
    for (int i = 0; i < 240 && shot; ++i) b.h.frames(1);
    EXPECT_FALSE(shot);
    EXPECT_EQ(New_Player_Controller::instance->t_life, life);
  }
  {
    QuietBattle b;  // thrown away from the hero: no threat
    b.throw_at_hero(from, {800, 350});
    EXPECT_FALSE(tools::incoming_threat(b.h.engine(), b.muzzle(), 3, 1 << 30).has_value());
  }
}

}  // namespace

// The economy page is written beside the plot, named after it, whatever dots the folders have.
TEST(AutoplayPlot, EconomyPageSitsBesideThePlot) {
  const std::pair<const char*, const char*> cases[] = {
      {"run.png", "run-economy.png"},
      {"/tmp/a.b/run.png", "/tmp/a.b/run-economy.png"},
      {"/tmp/a.b/run", "/tmp/a.b/run-economy"},
      {"plot", "plot-economy"},
  };
  for (auto [plot, economy] : cases) EXPECT_EQ(tools::economy_plot_path(plot), economy) << plot;
}
