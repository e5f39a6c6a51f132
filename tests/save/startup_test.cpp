// The start-up of the saved progress: the first run, later runs, the integer keys, the keys C and
// I, and the order in which the record owners start.
#include <gtest/gtest.h>

#include "battle/GENERAL_INFO.h"
#include "battle/GameController.h"
#include "core/record.h"
#include "equipment/shop_data.h"
#include "hero/New_Player_Controller.h"
#include "levelmap/lc_data.h"
#include "missions/MisionController.h"
#include "rewards/Avances_data.h"
#include "rewards/ruleta_data.h"
#include "save/ManagerSave.h"
#include "save_support.h"
#include "skills/SkillActiveInScene.h"
#include "skills/Skills_set_info.h"

using namespace save_test;

namespace {

struct StartUp : ::testing::Test {
  TempDir dir;
  std::string path = dir.file();
};

std::vector<std::string> store_keys(platform::SqliteStore& s) {
  std::vector<std::string> k;
  for (auto& [key, v] : s.all()) k.push_back(key);
  return k;
}

// Right after the start-up, before any other manager's own first writes (the options' refresh
// stores "avances" 0.1 s later).
TEST_F(StartUp, FirstRunGives150CoinsAndStoresOnlyCoinsMapAndFirst) {
  auto h = boot(path, false);
  EXPECT_EQ(store_keys(h->store()), (std::vector<std::string>{"coins", "first", "levelcontroller"}));
  h->frames(20);
  GameController& gc = *GameController::instance;
  EXPECT_EQ(gc.Coins, 150);
  EXPECT_EQ(gc.Coins_init->text, "150");
  EXPECT_EQ(gc.level, 1);
  EXPECT_EQ(ManagerSave::instance->FirstTime, 1);
  auto& st = h->store();
  EXPECT_EQ(st.get_int("first"), 1);
  EXPECT_EQ(st.get_int("coins"), 150);
  // The map record is the scene's: only the start entry won, the first level open.
  EXPECT_EQ(*st.get_string("levelcontroller"), core::write_record(*lc_data::instance));
  auto lc = parsed(st, "levelcontroller");
  EXPECT_EQ(lc["season"], 1);
  EXPECT_EQ(lc["maxLevel"], 1);
  ASSERT_EQ(lc["Ya_Lo_Pase"].size(), 161u);
  EXPECT_TRUE(lc["Ya_Lo_Pase"][0]);
  for (size_t i = 1; i < 161; ++i) EXPECT_FALSE(lc["Ya_Lo_Pase"][i]) << i;
  // The first run ends with its set-up: no delayed second half.
  for (auto& c : h->engine().scheduler().delayed_calls()) EXPECT_NE(c.name, "InitializedGenerales");
}

TEST_F(StartUp, SecondStartReadsCoinsAndMapAndKeepsSceneValuesOfMissingRecords) {
  {
    auto h = boot(path);
    lc_data::instance->maxLevel = 7;
    lc_data::instance->starts[3] = 2;
    ManagerSave::Guardar("levelcontroller", lc_data::instance);
  }
  std::vector<std::pair<std::string, core::StoreValue>> before;
  seed(path, [&](platform::SqliteStore& s) { before = s.all(); });
  auto h = boot(path, false);
  EXPECT_EQ(h->store().all(), before);  // a normal start-up reads; it writes nothing
  h->frames(20);
  GameController& gc = *GameController::instance;
  EXPECT_EQ(gc.Coins, 150);
  EXPECT_EQ(gc.Coins_init->text, "150");  // shown by the delayed second half
  EXPECT_EQ(ManagerSave::instance->FirstTime, 1);
  EXPECT_EQ(lc_data::instance->maxLevel, 7);
  EXPECT_EQ(lc_data::instance->starts[3], 2);
  // Records never stored leave their owners as the scene made them.
  EXPECT_EQ(MisionController::instance->suma_enemy, 20);
  EXPECT_EQ(Skills_set_info::instance->precio[8], 450);
  EXPECT_EQ(shop_data::instance->candado_hat[0], true);
  EXPECT_EQ(SkillActiveInScene::instance->time_activo[1], 10.0f);
  EXPECT_EQ(GENERAL_INFO::instance->life_generic, 100);
}

TEST_F(StartUp, FirstSetButCoinsMissingStartsWithNoCoins) {
  seed(path, [](platform::SqliteStore& s) { s.set_int("first", 1); });
  auto h = boot(path);
  EXPECT_EQ(GameController::instance->Coins, 0);
  EXPECT_EQ(GameController::instance->Coins_init->text, "0");
  EXPECT_FALSE(h->store().has_key("coins"));  // reading is not writing
}

TEST_F(StartUp, StoredLevelIsReadAndAnythingButALevelNumberReadsAsOne) {
  struct Case {
    std::function<void(platform::SqliteStore&)> level;
    int expect;
  };
  const Case cases[] = {
      {[](platform::SqliteStore& s) { s.set_int("level", 37); }, 37},
      {[](platform::SqliteStore& s) { s.set_int("level", 160); }, 160},
      {[](platform::SqliteStore&) {}, 1},
      {[](platform::SqliteStore& s) { s.set_int("level", 0); }, 1},
      {[](platform::SqliteStore& s) { s.set_int("level", 161); }, 1},
      {[](platform::SqliteStore& s) { s.set_int("level", -4); }, 1},
      {[](platform::SqliteStore& s) { s.set_int("level", 2147483647); }, 1},
      {[](platform::SqliteStore& s) { s.set_string("level", "12"); }, 1},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    TempDir d;
    seed(d.file(), [&](platform::SqliteStore& s) {
      s.set_int("first", 1);
      cases[i].level(s);
    });
    auto h = boot(d.file());
    EXPECT_EQ(GameController::instance->level, cases[i].expect) << "case " << i;
  }
}

TEST_F(StartUp, LevelIsWrittenOnlyByKeyC) {
  auto h = boot(path);
  GameController& gc = *GameController::instance;
  gc.level = 12;
  h->frames(40);
  EXPECT_FALSE(h->store().has_key("level"));
  h->engine().input().queue_key('c', true);
  h->frames(1);
  h->engine().input().queue_key('c', false);
  h->frames(1);
  EXPECT_EQ(h->store().get_int("level"), 12);
  h.reset();
  auto again = boot(path);
  EXPECT_EQ(GameController::instance->level, 12);
}

TEST_F(StartUp, KeyIEmptiesTheStoreAndTheNextStartIsAFirstRun) {
  {
    auto h = boot(path);
    GameController::instance->AddCoins(900);
    ManagerSave::Guardar("ruleta", ruleta_data::instance);
    h->engine().input().queue_key('i', true);
    h->frames(1);
    h->engine().input().queue_key('i', false);
    h->frames(1);
    EXPECT_TRUE(h->store().all().empty());
    EXPECT_EQ(GameController::instance->Coins, 1050);  // the live game is left as it is
  }
  auto h = boot(path, false);
  EXPECT_EQ(GameController::instance->Coins, 150);
  EXPECT_EQ(store_keys(h->store()), (std::vector<std::string>{"coins", "first", "levelcontroller"}));
}

TEST_F(StartUp, ResetGameDeletesEveryKey) {
  auto h = boot(path);
  ManagerSave::Guardar("avances", Avances_data::instance);
  ManagerSave::instance->resetgame();
  EXPECT_TRUE(h->store().all().empty());
}

// The delayed half reads "skillactivescene" for the first time and "generalinfo" once more.
TEST_F(StartUp, SecondHalfRunsAfterTwoTenthsOfASecond) {
  {
    auto h = boot(path);
    SkillActiveInScene& a = *SkillActiveInScene::instance;
    a.ocupado = {true, false, false};
    a._count_ocupado = 1;
    a.Save_Positions_skill = {7, 0, 0};
    a.Estoy_Activo[7] = true;
    ManagerSave::Guardar("skillactivescene", &a);
    GENERAL_INFO::instance->_Add_life_Skill = 40;
    ManagerSave::Guardar("generalinfo", GENERAL_INFO::instance);
  }
  auto h = boot(path, false);
  // The first frame of the game scene: the first half has read "generalinfo", not the slots.
  EXPECT_EQ(GENERAL_INFO::instance->_Add_life_Skill, 40);
  EXPECT_EQ(SkillActiveInScene::instance->_count_ocupado, 0);
  GENERAL_INFO::instance->_Add_life_Skill = 55;  // undone by the second read
  h->frames(10);
  EXPECT_EQ(SkillActiveInScene::instance->_count_ocupado, 0);
  EXPECT_EQ(GENERAL_INFO::instance->_Add_life_Skill, 55);
  h->frames(2);  // 0.2 s is the 12th frame after the start
  EXPECT_EQ(SkillActiveInScene::instance->_count_ocupado, 1);
  EXPECT_EQ(SkillActiveInScene::instance->Save_Positions_skill[0], 7);
  EXPECT_TRUE(SkillActiveInScene::instance->Estoy_Activo[7]);
  EXPECT_EQ(GENERAL_INFO::instance->_Add_life_Skill, 40);
}

// Skills_set_info registers only when it starts, so it must start before ManagerSave reads.
TEST_F(StartUp, SkillsSetInfoStartsBeforeTheRecordsAreRead) {
  {
    auto h = boot(path);
    Skills_set_info::instance->precio[2] = 777;
    Skills_set_info::instance->Me_Compraron[2] = true;
    ManagerSave::Guardar("skillsetinfo", Skills_set_info::instance);
  }
  auto h = boot(path, false);
  ASSERT_NE(Skills_set_info::instance, nullptr);
  EXPECT_EQ(Skills_set_info::instance->precio[2], 777);
  EXPECT_TRUE(Skills_set_info::instance->Me_Compraron[2]);
  // In the scene: created (and so started) before the keeper of the store.
  int skills = -1, keeper = -1, i = 0;
  for (auto& o : h->scene().objects()) {
    if (o->get_component<Skills_set_info>()) skills = i;
    if (o->get_component<ManagerSave>()) keeper = i;
    ++i;
  }
  EXPECT_GE(skills, 0);
  EXPECT_LT(skills, keeper);
}

// The statistics start after the records are read: their totals and the hero's come from the
// stored skill bonuses and the stored worn hat (the music switch of the options is tested with
// the options).
TEST_F(StartUp, StatisticsStartFromTheStoredRecord) {
  seed(path, [](platform::SqliteStore& s) {
    s.set_int("first", 1);
    s.set_string("generalinfo", R"({"_Add_life_Skill":40,"_Add_magic_Skill":25})");
    s.set_string("shopdata", R"({"Tengo_puesto_Hat":4})");  // +14 life
  });
  auto h = boot(path, false);
  EXPECT_EQ(GENERAL_INFO::instance->real_life, 154);
  EXPECT_EQ(New_Player_Controller::instance->hp, 154.0f);
  EXPECT_EQ(New_Player_Controller::instance->text_life->text, "154");
}

}  // namespace
