// The journal is folded into the store file only at calm moments: never in a battle's frames.
#include <gtest/gtest.h>

#include "scenes/battle.h"
#include "battle/GameController.h"
#include "rewards/ruleta_data.h"
#include "save/ManagerSave.h"
#include "save_support.h"

using namespace save_test;

namespace {

struct Checkpoints : ::testing::Test {
  TempDir dir;
  std::unique_ptr<GameHarness> h;
  GameController* gc = nullptr;
  void SetUp() override {
    h = boot(dir.file());
    h->frames(40);  // the first run's writes are folded on the title
    gc = GameController::instance;
  }
  int journal() { return h->store().journal_pages(); }
};

TEST_F(Checkpoints, TheTitleFoldsTheStartUpsWrites) {
  EXPECT_EQ(journal(), 0);
  EXPECT_EQ(ManagerSave::instance->unfolded_writes(), 0);
}

TEST_F(Checkpoints, MenuWritesAreFoldedOnceTheyPause) {
  for (int i = 0; i < 5; ++i) {
    gc->AddCoins(1);
    h->frames(10);  // a burst of taps: each write restarts the wait
  }
  EXPECT_GT(journal(), 0);
  h->frames(30);
  EXPECT_EQ(journal(), 0);
}

TEST_F(Checkpoints, ABattleNeverPaysForOneAndItsEndDoes) {
  scenes::start_level(h->scene(), 1);
  h->frames(40);  // the start-up's and the play action's writes wait for the battle's end
  ASSERT_TRUE(gc->GAMESTART);
  gc->AddCoins(5);
  ManagerSave::Guardar("ruleta", ruleta_data::instance);
  int pages = journal();
  EXPECT_GT(pages, 0);
  h->frames(300);
  EXPECT_GE(journal(), pages);
  EXPECT_GT(ManagerSave::instance->unfolded_writes(), 0);
  gc->ENDGAMEPLAY();
  h->frames(35);
  EXPECT_EQ(journal(), 0);
}

TEST_F(Checkpoints, TheVictoryOfALevelIsACalmMoment) {
  scenes::start_level(h->scene(), 1);
  h->frames(2);
  gc->AddCoins(5);
  gc->PointsForNextLevel[1] = 1;
  gc->ActualizarKills(1, false);
  ASSERT_TRUE(gc->BOSSDEATH_ENDGAME);
  // The victory sequence stores the level map as it goes; once it is done and 0.5 s have been
  // calm, the journal is folded back.
  h->frames(600);
  EXPECT_EQ(journal(), 0);
}

TEST_F(Checkpoints, APausedBattleIsACalmMoment) {
  scenes::start_level(h->scene(), 1);
  h->frames(2);
  gc->AddCoins(5);
  h->frames(40);
  EXPECT_GT(journal(), 0);
  h->engine().clock().time_scale = 0;
  h->frames(35);
  EXPECT_EQ(journal(), 0);
  h->engine().clock().time_scale = 1;
}

}  // namespace
