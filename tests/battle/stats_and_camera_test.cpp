// Fight statistics (totals, shop preview, enemy stats and roll, stored record) and the camera's
// shake and volume.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "battle/CamaraController.h"
#include "battle/GENERAL_INFO.h"
#include "battle/GENERAL_TEXT.h"
#include "battle/GameController.h"
#include "core/camera.h"
#include "core/record.h"
#include "core/ui.h"
#include "core/engine_fixture.h"
#include "equipment/Shop_Controller.h"
#include "equipment/shop_data.h"
#include "hero/New_Player_Controller.h"
#include "screens/Botones.h"
#include "screens/UIANIMATION.h"

namespace {

using testing_support::EngineFixture;

// The managers the statistics read and write, each on a plain object.
struct StatsScene {
  EngineFixture f;
  GameController* gc = nullptr;
  New_Player_Controller* hero = nullptr;
  Shop_Controller* shop = nullptr;
  GENERAL_TEXT* texts = nullptr;
  GENERAL_INFO* info = nullptr;

  // No frame runs here, so a test can still set fields before the components do the work of their
  // first frame.
  StatsScene() {
    core::Scene& s = f.scene();
    gc = &s.create("GameController").add_component<GameController>();
    // Entries 0 to 160 exist, so 160 is the last level with stats of its own. No case expects the
    // -1 filler, so reading the wrong entry shows up as a failure.
    gc->LifeEnemyForNextLevel.assign(161, -1);
    gc->EnemyMagiaForNextLevel.assign(161, -1);
    hero = &s.create("Player").add_component<New_Player_Controller>();
    s.create("Botones").add_component<Botones>();
    s.create("ShopData").add_component<shop_data>();
    shop = &s.create("Shop").add_component<Shop_Controller>();
    texts = &s.create("GeneralText").add_component<GENERAL_TEXT>();
    texts->txt_enemy_life = &s.create("txt_enemy_life").add_component<core::UiText>();
    texts->txt_enemy_magia = &s.create("txt_enemy_magia").add_component<core::UiText>();
    info = &s.create("GeneralInfo").add_component<GENERAL_INFO>();
  }
};

// One set of bonuses, applied either as the equipped set or as the shop's preview set.
struct Terms {
  const char* name;
  int ropa_life, arma_life, skill_life, hat_life;
  int ropa_magic, arma_magic, skill_magic, hat_magic;
  // Applies to the magic total alone: in the row with 155 magic it is 2, which gives 310, while
  // life stays at 100 + 5 = 105.
  float multiply;
  int life, magic;  // expected totals
};

// Distinct powers of ten catch a term missing, counted twice or taken from the wrong set.
const Terms kTerms[] = {
    {"base values only", 0, 0, 0, 0, 0, 0, 0, 0, 1.0f, 100, 100},
    {"each life term once", 1, 20, 300, 4000, 0, 0, 0, 0, 1.0f, 4421, 100},
    {"each magic term once", 0, 0, 0, 0, 1, 20, 300, 4000, 1.0f, 100, 4421},
    {"double damage on 155 magic", 5, 0, 0, 0, 30, 10, 10, 5, 2.0f, 105, 310},
    {"fraction cut off", 0, 0, 0, 0, 0, 0, 0, 1, 1.5f, 100, 151},
    {"cut toward zero, not down", 0, 0, 0, 0, -201, 0, 0, 0, 1.5f, 100, -151},
};

// The skill bonuses and the multiplier belong to the preview set too. Whichever of set_real and
// set_preview runs last decides those three, so a test has to apply the set it checks second.
void set_real(GENERAL_INFO& g, const Terms& t) {
  g._life_ropa = t.ropa_life, g._life_arma = t.arma_life, g._Add_life_Skill = t.skill_life, g._life_hat = t.hat_life;
  g._magic_ropa = t.ropa_magic, g._magic_arma = t.arma_magic, g._Add_magic_Skill = t.skill_magic;
  g._magic_hat = t.hat_magic;
  g._multiply_damage = t.multiply;
}

void set_preview(GENERAL_INFO& g, const Terms& t) {
  g._false_life_ropa = t.ropa_life, g._false_life_arma = t.arma_life, g._false_life_hat = t.hat_life;
  g._false_magia_ropa = t.ropa_magic, g._false_magia_arma = t.arma_magic, g._false_magia_hat = t.hat_magic;
  g._Add_life_Skill = t.skill_life, g._Add_magic_Skill = t.skill_magic;  // shared by both sets
  g._multiply_damage = t.multiply;
}

// Each total is the base 100 plus its four bonuses; magic is then multiplied and cut to an
// integer. With 1 point of hat magic and a multiplier of 1.5 that is 101 * 1.5 = 151.5, kept as
// 151. With -201 it is -101 * 1.5 = -151.5, kept as -151, where rounding down would give -152.
TEST(GeneralInfoTotals, EquippedBonusesMakeTheRealTotals) {
  for (const Terms& t : kTerms) {
    SCOPED_TRACE(t.name);
    StatsScene sc;
    // Preview bonuses must not leak into the real totals.
    set_preview(*sc.info, {"", 7000, 7000, 0, 7000, 7000, 7000, 0, 7000, 1.0f, 0, 0});
    set_real(*sc.info, t);
    sc.info->count_shoot = 3;
    sc.info->SetLifeAndMagic_Real();
    EXPECT_EQ(sc.info->real_life, t.life);
    EXPECT_EQ(sc.info->real_magia, t.magic);
    EXPECT_EQ(sc.hero->countingshots, 3);
  }
}

// The 7000s now sit in the equipped fields, so one of them leaking in would push a total far past
// the row's value. The results go to the shop's cantidad_vida and cantidad_magia, not to
// GENERAL_INFO's own totals.
TEST(GeneralInfoTotals, PreviewBonusesMakeTheShopTotals) {
  for (const Terms& t : kTerms) {
    SCOPED_TRACE(t.name);
    StatsScene sc;
    set_real(*sc.info, {"", 7000, 7000, 0, 7000, 7000, 7000, 0, 7000, 1.0f, 0, 0});
    set_preview(*sc.info, t);
    sc.info->SetLifeAndMagic_False();
    EXPECT_EQ(sc.shop->cantidad_vida, t.life);
    EXPECT_EQ(sc.shop->cantidad_magia, t.magic);
    // A preview changes nothing real.
    EXPECT_EQ(sc.info->real_life, 0);
    EXPECT_EQ(sc.info->real_magia, 0);
  }
}

// Magic comes to (100 + 55) * 2 = 310. A full SetLifeAndMagic_Real would also give 140 life and
// hand the hero 4 shots, so the unchanged 0 and 1 tell the two methods apart.
TEST(GeneralInfoTotals, OnlyMagicLeavesLifeAndShotsAlone) {
  StatsScene sc;
  GENERAL_INFO& g = *sc.info;
  g._life_hat = 40;
  g._magic_hat = 55;
  g._multiply_damage = 2;
  g.count_shoot = 4;
  g.SetOnlyMagicReal();
  EXPECT_EQ(g.real_magia, 310);
  EXPECT_EQ(g.real_life, 0);
  EXPECT_EQ(sc.hero->countingshots, 1);
}

// One frame does the whole hand-over: the totals are computed and copied to the hero with the
// coins, and the level's enemy stats are loaded. The level and its table entries therefore have to
// be set before that frame.
TEST(GeneralInfoStart, HandsBaseTotalsToTheHeroWhoseRollIsFiftyToNinetyNine) {
  StatsScene sc;
  sc.gc->level = 3;
  sc.gc->LifeEnemyForNextLevel[3] = 250;
  sc.gc->EnemyMagiaForNextLevel[3] = 40;
  sc.info->Evasion = 20;
  sc.info->real_coins = 7;
  sc.f.frames(1);
  EXPECT_EQ(sc.info->real_life, 100);
  EXPECT_EQ(sc.info->real_magia, 100);
  EXPECT_EQ(sc.hero->t_life, 100);
  EXPECT_EQ(sc.hero->t_magia, 100);
  EXPECT_EQ(sc.hero->t_coins, 7);
  EXPECT_EQ(sc.hero->countingshots, 1);
  EXPECT_EQ(sc.info->enemy_life, 250);
  EXPECT_EQ(sc.info->enemy_magia, 40);

  // Each press draws the hero's damage from the total handed over.
  int lo = INT_MAX, hi = INT_MIN;
  // Both ends of the range must turn up, which takes many draws: if the fifty values are equally
  // likely, 400 presses miss a given one about 3 times in 10,000.
  for (int i = 0; i < 400; ++i) {
    sc.f.engine->input().queue_press({640, 360});
    sc.f.frames(1);
    lo = std::min(lo, sc.hero->real_magia);
    hi = std::max(hi, sc.hero->real_magia);
    sc.f.engine->input().queue_release();
    sc.f.frames(1);
  }
  EXPECT_EQ(lo, 50);
  EXPECT_EQ(hi, 99);
}

// The figure before the slash is the stat and is not clamped, so 900 shows as 900/500. Levels 0
// and 160 are the first and last entries of the tables, which pins both ends of the valid range.
TEST(GeneralInfoEnemy, LoadsTheLevelsStatsAndShowsThemOutOfFiveHundred) {
  struct Case {
    int level, life, magia;
    const char *life_text, *magia_text;
  };
  const Case cases[] = {
      {1, 250, 30, "250/500", "30/500"},
      {160, 900, 1, "900/500", "1/500"},  // the fixed "/500" even past 500
      {0, 0, 0, "0/500", "0/500"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    StatsScene sc;
    sc.gc->level = c.level;
    sc.gc->LifeEnemyForNextLevel[size_t(c.level)] = c.life;
    sc.gc->EnemyMagiaForNextLevel[size_t(c.level)] = c.magia;
    sc.info->UpdateStatsEnemy();
    EXPECT_EQ(sc.info->enemy_life, c.life);
    EXPECT_EQ(sc.info->enemy_magia, c.magia);
    EXPECT_EQ(sc.texts->txt_enemy_life->text, c.life_text);
    EXPECT_EQ(sc.texts->txt_enemy_magia->text, c.magia_text);
  }
}

// 161 is one past the last entry and -1 one before the first, so neither may be used as an index.
// The stats keep their earlier values, yet the label is still rewritten from them.
TEST(GeneralInfoEnemy, LevelOutsideTheTablesKeepsTheLastStats) {
  for (int level : {161, -1}) {
    SCOPED_TRACE(level);
    StatsScene sc;
    sc.info->enemy_life = 321;
    sc.info->enemy_magia = 12;
    sc.gc->level = level;
    sc.info->UpdateStatsEnemy();
    EXPECT_EQ(sc.info->enemy_life, 321);
    EXPECT_EQ(sc.info->enemy_magia, 12);
    EXPECT_EQ(sc.texts->txt_enemy_life->text, "321/500");
  }
}

// The low end is the magic halved as an integer, and the magic itself is left out: 3 gives 1 to 2,
// and 101 gives 50 to 100. With 1 the only roll is 0; with 0 the range is empty and the result is
// still 0.
TEST(GeneralInfoEnemy, DamageRollIsFromHalfUpToButNotIncludingTheMagic) {
  struct Case {
    int magia, lo, hi;  // every roll in [lo, hi]
  };
  const Case cases[] = {{1, 0, 0}, {0, 0, 0}, {2, 1, 1}, {3, 1, 2}, {30, 15, 29}, {101, 50, 100}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.magia);
    StatsScene sc;
    sc.info->enemy_magia = c.magia;
    int lo = INT_MAX, hi = INT_MIN;
    for (int i = 0; i < 3000; ++i) {
      sc.info->Calculate_a_RandomDamage();
      lo = std::min(lo, sc.info->enemy_magia_final);
      hi = std::max(hi, sc.info->enemy_magia_final);
    }
    EXPECT_EQ(lo, c.lo);
    EXPECT_EQ(hi, c.hi);
    // This field ends up as the low end of the range, not as a roll; the roll is in
    // enemy_magia_final.
    EXPECT_EQ(sc.info->enemy_magia_random, c.magia / 2);
  }
}

TEST(GeneralInfoRecord, StartingValuesAndFieldOrder) {
  StatsScene sc;
  GENERAL_INFO& g = *sc.info;
  EXPECT_EQ(GENERAL_INFO::instance, &g);
  EXPECT_EQ(GENERAL_TEXT::instance, sc.texts);
  EXPECT_EQ(Shop_Controller::instance, sc.shop);
  EXPECT_EQ(g.life_generic, 100);
  EXPECT_EQ(g.magic_generic, 100);
  EXPECT_EQ(g._multiply_damage, 1.0f);
  EXPECT_EQ(g.count_shoot, 1);

  const std::vector<std::string> expected = {
      "ui_anim", "real_life", "real_coins", "real_magia", "life_generic", "magic_generic", "_life_ropa",
      "_magic_ropa", "_life_arma", "_life_hat", "_magic_hat", "_magic_arma", "_Add_life_Skill",
      "_Add_magic_Skill", "_multiply_damage", "_false_life_hat", "_false_magia_hat", "_false_life_ropa",
      "_false_magia_ropa", "_false_life_arma", "_false_magia_arma", "count_shoot", "Evasion", "enemy_life",
      "enemy_magia", "enemy_magia_random", "enemy_magia_final"};
  const std::string text = core::write_record(g);
  EXPECT_EQ(text.rfind(R"({"ui_anim":null,"real_life":0,"real_coins":0,"real_magia":0,"life_generic":100,)", 0), 0u)
      << text;
  // ordered_json keeps the keys in the order of the text; plain nlohmann::json would sort them and
  // the order check would mean nothing.
  auto json = nlohmann::ordered_json::parse(text);
  std::vector<std::string> keys;
  for (auto it = json.begin(); it != json.end(); ++it) keys.push_back(it.key());
  EXPECT_EQ(keys, expected);
}

TEST(GeneralInfoRecord, ReadingOverwritesTheStoredFieldsAndKeepsTheLiveReference) {
  StatsScene sc;
  UIANIMATION& anim = sc.f.scene().create("UiAnimation").add_component<UIANIMATION>();
  GENERAL_INFO& g = *sc.info;
  // The record below gives null for this field, so a plain overwrite would drop the link to a live
  // scene object.
  g.ui_anim = &anim;
  ASSERT_TRUE(core::read_record(g, R"({"ui_anim":null,"real_life":420,"_multiply_damage":2.0,)"
                                   R"("_false_magia_arma":9,"count_shoot":3,"enemy_magia_final":17})"));
  EXPECT_EQ(g.ui_anim, &anim);
  EXPECT_EQ(g.real_life, 420);
  EXPECT_EQ(g._multiply_damage, 1.0f);  // double damage is never read back: it lives only while it runs
  EXPECT_EQ(g._false_magia_arma, 9);
  EXPECT_EQ(g.count_shoot, 3);
  EXPECT_EQ(g.enemy_magia_final, 17);
  EXPECT_EQ(g.life_generic, 100);  // not in the record: left as it was
}

// The camera object at a rest position away from the origin, so "back at rest" is not "at 0".
struct CameraScene {
  EngineFixture f;
  Botones* menu = nullptr;
  core::GameObject* cam_obj = nullptr;
  CamaraController* cam = nullptr;
  static constexpr core::Vec2 kRest{3, -4};

  // The order matters: CamaraController takes posInit from the object as it is added, so the
  // position has to be set before that.
  explicit CameraScene(bool with_menu = true) {
    core::Scene& s = f.scene();
    if (with_menu) menu = &s.create("Botones").add_component<Botones>();
    cam_obj = &s.create("Main Camera");
    cam_obj->set_position(kRest);
    cam_obj->add_component<core::Camera>();
    cam = &cam_obj->add_component<CamaraController>();
  }
  // Frames until the shake has stopped; -1 if it never does.
  int frames_until_still(int limit = 600) {
    // The frame on which the flag drops is counted, so a 0.2 s shake gives 12 at 60 frames a
    // second. The default limit is ten seconds.
    for (int n = 1; n <= limit; ++n) {
      f.frames(1);
      if (!cam->Temblor) return n;
    }
    return -1;
  }
};

TEST(CamaraControllerShake, CreationTakesTheRestPositionAndItsOwnChannel) {
  CameraScene sc;
  EXPECT_EQ(CamaraController::instance, sc.cam);
  EXPECT_EQ(sc.cam->posInit.x, 3.0f);
  EXPECT_EQ(sc.cam->posInit.y, -4.0f);
  ASSERT_NE(sc.cam->au, nullptr);
  EXPECT_EQ(sc.cam->au->name(), "camera");
  EXPECT_FALSE(sc.cam->Temblor);
}

// Each call leaves its own reset pending, and the first to fall due stops the shake. A 0.2 s call
// made six frames into a 2 s shake ends it at 6 + 12 = 18 frames; the other way round, the later 2
// s call does not extend the shake and it ends at 12. The delay runs on game time, so at half
// speed 0.2 s takes 24 frames.
TEST(CamaraControllerShake, TheEarliestPendingResetEndsTheShake) {
  struct Case {
    const char* name;
    float first;
    int gap_frames;  // before the second call; 0 for none
    float second;
    float time_scale;
    int frames;  // 60 per real second
  };
  const Case cases[] = {
      {"2 s then 0.2 s after 0.1 s stops at 0.3 s", 2.0f, 6, 0.2f, 1.0f, 18},
      {"0.2 s then 2 s after 0.1 s stops at 0.2 s", 0.2f, 6, 2.0f, 1.0f, 12},
      {"0.2 s alone", 0.2f, 0, 0, 1.0f, 12},
      {"0.2 s in slow motion lasts 0.4 s of real time", 0.2f, 0, 0, 0.5f, 24},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CameraScene sc;
    sc.f.engine->clock().time_scale = c.time_scale;
    sc.cam->_temblor(c.first);
    int n = 0;
    if (c.gap_frames > 0) {
      sc.f.frames(c.gap_frames);
      ASSERT_TRUE(sc.cam->Temblor);
      sc.cam->_temblor(c.second);
      n = c.gap_frames;
    }
    EXPECT_EQ(n + sc.frames_until_still(), c.frames);
  }
}

// While shaking, each axis stays within 10 of zero, not of the rest position, and the camera moves
// on every frame. A 0.25 s shake lasts 15 frames, and rest is checked one frame after the flag
// clears.
TEST(CamaraControllerShake, ShakesAroundTheOriginThenReturnsToRest) {
  CameraScene sc;
  sc.f.frames(2);
  EXPECT_EQ(sc.cam_obj->position().x, 3.0f);
  EXPECT_EQ(sc.cam_obj->position().y, -4.0f);

  sc.cam->_temblor(0.25f);
  std::vector<core::Vec2> seen;
  while (sc.cam->Temblor) {
    sc.f.frames(1);
    seen.push_back(sc.cam_obj->position());
  }
  ASSERT_EQ(seen.size(), 15u);
  for (size_t i = 0; i < seen.size(); ++i) {
    EXPECT_LE(std::abs(seen[i].x), 10.0f);
    EXPECT_LE(std::abs(seen[i].y), 10.0f);
    if (i > 0) {
      EXPECT_FALSE(seen[i].x == seen[i - 1].x && seen[i].y == seen[i - 1].y) << "frame " << i;
    }
  }
  sc.f.frames(1);
  EXPECT_EQ(sc.cam_obj->position().x, 3.0f);
  EXPECT_EQ(sc.cam_obj->position().y, -4.0f);

  // The 0.25 s reset already ran; a new shake still ends on its own.
  sc.cam->_temblor(0.1f);
  EXPECT_EQ(sc.frames_until_still(), 6);
}

// The volume moves one unit per second of game time. From 1.0, 15 frames give 1.0 - 15/60 = 0.75;
// from 0.2, 30 frames give 0.7, or 0.45 at half speed. In game it only comes down, so 0.3 stays
// where it is.
TEST(CamaraControllerVolume, MovesTowardsHalfInGameAndFullOtherwise) {
  struct Case {
    const char* name;
    bool menu, game_start;
    float volume, time_scale;
    int frames;
    float lo, hi;  // volume after the frames
  };
  // One frame's step at normal speed. Going down, the last step may carry the volume just under a
  // half, by no more than this.
  constexpr float kFrame = 1.0f / 60.0f;
  const Case cases[] = {
      {"in game, going down", true, true, 1.0f, 1.0f, 15, 0.7499f, 0.7501f},
      {"in game, settles at or just under half", true, true, 1.0f, 1.0f, 120, 0.5f - kFrame, 0.5f},
      {"in game, below half stays put", true, true, 0.3f, 1.0f, 60, 0.3f, 0.3f},
      {"menu, going up", true, false, 0.2f, 1.0f, 30, 0.6999f, 0.7001f},
      {"menu, stops at full", true, false, 0.2f, 1.0f, 120, 1.0f, 1.0f},
      {"menu, slow motion moves at game speed", true, false, 0.2f, 0.5f, 30, 0.4499f, 0.4501f},
      {"no menu controller, untouched", false, false, 0.4f, 1.0f, 60, 0.4f, 0.4f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CameraScene sc(c.menu);
    if (sc.menu) sc.menu->GameStart = c.game_start;
    sc.f.engine->clock().time_scale = c.time_scale;
    sc.cam->au->set_volume(c.volume);
    sc.f.frames(c.frames);
    EXPECT_GE(sc.cam->au->volume(), c.lo);
    EXPECT_LE(sc.cam->au->volume(), c.hi);
  }
}

}  // namespace
