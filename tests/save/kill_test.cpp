// A process killed in the middle of a burst of the game's own writes loses no write that had
// returned, and leaves every record whole.
#include <gtest/gtest.h>

#include "battle/GameController.h"
#include "core/record.h"
#include "levelmap/lc_data.h"
#include "missions/MisionController.h"
#include "rewards/ruleta_data.h"
#include "save/ManagerSave.h"
#include "save_support.h"
#include "support/killed_child.h"

using namespace save_test;

namespace {

// The child: the game on the store file, then the operations that store, as fast as they go,
// with a pause now and then long enough for the title to fold the journal. After each round
// whose writes have all returned it reports the round's number down the pipe.
[[noreturn]] void burst(const std::string& path, int out) {
  try {
    auto h = boot(path);
    GameController& gc = *GameController::instance;
    for (int round = 1;; ++round) {
      gc.AddCoins(1);
      MisionController::instance->killed_enemy = round;
      ManagerSave::Guardar("misiondata", MisionController::instance);
      ruleta_data::instance->save_gift_hat = round;
      ManagerSave::Guardar("ruleta", ruleta_data::instance);
      lc_data::instance->maxLevel = 1 + round % 160;
      lc_data::instance->starts[size_t(1 + round % 160)] = 1 + round % 3;
      ManagerSave::Guardar("levelcontroller", lc_data::instance);
      testing_support::report(out, round);
      if (round % 50 == 0) h->frames(31);  // a checkpoint, which the kill may also hit
    }
  } catch (...) {
  }
  _exit(3);
}

TEST(KillDuringWrites, EveryReturnedWriteSurvives) {
  for (int attempt = 0; attempt < 3; ++attempt) {
    TempDir dir;
    const std::string path = dir.file();
    const int kill_after = 150 + attempt * 97;  // a different moment each time
    auto run = testing_support::kill_after_report(kill_after, [&](int out) { burst(path, out); });
    ASSERT_TRUE(run.killed) << "the child ended on its own: " << run.status;
    const int last = run.last;
    ASSERT_GE(last, kill_after);

    auto st = platform::SqliteStore::open(path);
    EXPECT_TRUE(st->moved_aside_to().empty());
    // Every returned write is there; at most the round in flight is partly there too.
    int coins = st->get_int("coins").value_or(0);
    EXPECT_GE(coins, 150 + last);
    EXPECT_LE(coins, 150 + last + 1);
    for (const char* key : {"misiondata", "ruleta", "levelcontroller"}) {
      auto t = st->get_string(key);
      ASSERT_TRUE(t) << key;
      auto j = nlohmann::json::parse(*t, nullptr, false);
      ASSERT_FALSE(j.is_discarded()) << key << " is not whole";
    }
    auto mis = nlohmann::json::parse(*st->get_string("misiondata"));
    EXPECT_GE(mis["killed_enemy"].get<int>(), last);
    EXPECT_LE(mis["killed_enemy"].get<int>(), last + 1);
    auto rul = nlohmann::json::parse(*st->get_string("ruleta"));
    EXPECT_GE(rul["save_gift_hat"].get<int>(), last);
    auto lc = nlohmann::json::parse(*st->get_string("levelcontroller"));
    int lc_round = lc["maxLevel"].get<int>() - 1;
    EXPECT_TRUE(lc_round == last % 160 || lc_round == (last + 1) % 160) << lc_round;
    st->close();

    // And the game starts on it and reads it back whole.
    auto h = boot(path);
    EXPECT_EQ(GameController::instance->Coins, coins);
    EXPECT_EQ(MisionController::instance->killed_enemy, mis["killed_enemy"].get<int>());
    EXPECT_EQ(lc_data::instance->maxLevel, lc["maxLevel"].get<int>());
  }
}

}  // namespace
