// The eight JSON records: their stored form, the round trip through a restart, partial records,
// other keys, and the dump's view of them.
#include <gtest/gtest.h>

#include "tools/dump.h"
#include "battle/GENERAL_INFO.h"
#include "battle/GameController.h"
#include "core/record.h"
#include "equipment/shop_data.h"
#include "levelmap/lc_data.h"
#include "missions/MisionController.h"
#include "rewards/Avances_data.h"
#include "rewards/ruleta_data.h"
#include "save/ManagerSave.h"
#include "save_support.h"
#include "skills/SkillActiveInScene.h"
#include "skills/Skills_set_info.h"

using namespace save_test;
using nlohmann::ordered_json;

namespace {

// Stores the live record of a key, and gives its JSON as the dump would show it.
struct Record {
  // The name the record is stored under. Guardar gets it together with the object, and parsed()
  // looks the stored text up by it.
  std::string key;
  std::string owner;  // class name, as under "live" in the dump
  std::function<void()> guardar;
  // Read from the object at the moment of the call, so a snapshot of the old state has to be taken
  // before change() runs or the game closes.
  std::function<ordered_json()> live;
  std::function<void()> change;  // gives every kind of field a value the scene does not have
  std::vector<std::string> names;  // the stored form: every field, in order
  // The fields a record written by a default-made object loses when read back (none, if the
  // object's own defaults keep to its ranges).
  std::function<std::vector<std::string>()> fresh_skipped;
};

// Builds the callbacks for one class. They hold the function inst, not the pointer it returns, so
// each call finds the object of the game running then. A list can therefore be built with no game
// running, and a restart does not leave it with pointers to destroyed objects.
template <class T>
Record record(std::string key, std::string owner, T* (*inst)(), std::function<void(T&)> change,
              std::vector<std::string> names) {
  // key is copied here and again into the guardar lambda, so it must not be moved at either place;
  // names is used once and can be moved.
  return Record{key,
                owner,
                [key, inst] { ManagerSave::Guardar(key, inst()); },
                [inst] { return core::record_json(*inst()); },
                [inst, change] { change(*inst()); },
                std::move(names),
                [] {
                  // Needs no running game: one default-made object is written to text and that
                  // text is read into a second one, so the fields the reader skips are those whose
                  // defaults it refuses.
                  T fresh, again;
                  const core::RecordReadResult r = core::read_record(again, core::write_record(fresh));
                  std::vector<std::string> lost(r.skipped.begin(), r.skipped.end());
                  // A text that cannot be read at all might list no skipped fields, so this entry
                  // keeps the result from looking like a full success.
                  if (!r.ok()) lost.push_back("(unreadable)");
                  return lost;
                }};
}

// The order of the list is fixed, and the restart test relies on it to pair entries of two
// separate calls by index. Each list of names is compared in order, so a field added to a class or
// moved within it has to be changed here too.
std::vector<Record> all_records() {
  return {
      record<lc_data>("levelcontroller", "lc_data", [] { return lc_data::instance; },
                      [](lc_data& r) {
                        // Consistent with the progress: the start-up shows the highest season reached.
                        r.season = 3;
                        // Entry 0 is the start entry, which a first run already marks as won, so
                        // the levels begin at 1. With 1 to 40 won, the next open level is the 41
                        // put in maxLevel below.
                        for (int i = 1; i <= 40; ++i) r.Ya_Lo_Pase[size_t(i)] = true;
                        r.barra_scaler[2] = 0.75f;
                        // 0.1 has no exact binary form, unlike the 0.75 above, so it shows whether
                        // the text keeps enough digits to give back the same float.
                        r.barra_scaler[3] = 0.1f;
                        r.starts[2] = 3;
                        r.maxLevel = 41;
                        r.active = 2;
                        r.desactive = 3;
                      },
                      {"season", "min", "max", "Ya_Lo_Pase", "barra_scaler", "starts", "maxLevel", "active",
                       "desactive"}),
      record<Avances_data>("avances", "Avances_data", [] { return Avances_data::instance; },
                           [](Avances_data& r) {
                             r.musica = true;
                             r.TUTORIAL_GIRO = false;
                             r.GetGifSkill[5] = true;
                             r.GETRATEGAME[9] = true;
                           },
                           {"musica", "sounds", "bloqued_ads", "TUTORIAL_LEVEL", "TUTORIAL_RULETA", "TUTORIAL_ROPA",
                            "TUTORIAL_SKILLS", "TUTORIAL_GIRO", "TUTORIAL_MOVEUP", "TUTORIAL_RATE", "GetGifSkill",
                            "GETADS", "GETCOIN_LEVEL", "GETRATEGAME"}),
      record<ruleta_data>("ruleta", "ruleta_data", [] { return ruleta_data::instance; },
                          [](ruleta_data& r) {
                            // The six numbers all differ, so a value read back into a neighbouring
                            // field makes the comparison fail.
                            r.save_gift_arma = 3;
                            r.save_gift_ropa = 4;
                            r.save_gift_hat = 5;
                            r.save_gift_arma_morado = 6;
                            r.save_gift_ropa_morado = 7;
                            r.save_gift_hat_morado = 14;
                          },
                          {"save_gift_arma", "save_gift_ropa", "save_gift_hat", "save_gift_arma_morado",
                           "save_gift_ropa_morado", "save_gift_hat_morado"}),
      record<shop_data>("shopdata", "shop_data", [] { return shop_data::instance; },
                        [](shop_data& r) {
                          r.candado_hat[4] = true;
                          r.Tengo_puesto_Hat = 4;
                          r.candado_arma[9] = true;
                          r.Tengo_puesto_Arma = 9;
                        },
                        {"candado_hat", "candado_ropa", "candado_arma", "Tengo_puesto_Ropa", "Tengo_puesto_Hat",
                         "Tengo_puesto_Arma"}),
      record<Skills_set_info>("skillsetinfo", "Skills_set_info", [] { return Skills_set_info::instance; },
                              [](Skills_set_info& r) {
                                // Quotes and a backslash need escaping in JSON, and the two hex
                                // bytes are one UTF-8 character. The space after them matters in
                                // C++ too: a hex digit there would be taken as part of the escape.
                                r.setinfo[0] = "Barrera \"doble\" \xc3\xb1 \\ fin";
                                r.precio[3] = 333;
                                r.activate = 3;
                                r.Me_Compraron[3] = true;
                                r.ice_count = -1;  // a last charge used up goes below zero
                                r.xDamage = 2.5f;
                                r.agreelife = 500;
                                r.barrier_active = true;
                              },
                              {"setinfo", "precio", "activate", "its_acumulable", "Me_Compraron", "barrier_count",
                               "rainshot_count", "ice_count", "fire_count", "xDamage", "agreelife", "agreemagic",
                               "agreeEvasion", "barrier_active", "rain_active"}),
      record<GENERAL_INFO>("generalinfo", "GENERAL_INFO", [] { return GENERAL_INFO::instance; },
                           [](GENERAL_INFO& r) {
                             r._Add_life_Skill = 490;
                             r.Evasion = 30;
                             // The start-up works out real_life from its parts, as the 154 of the
                             // statistics test shows. The restart test still finds 777 because
                             // boot() runs past the delayed second read of this record.
                             r.real_life = 777;
                             r.count_shoot = 3;
                           },
                           {"ui_anim", "real_life", "real_coins", "real_magia", "life_generic", "magic_generic",
                            "_life_ropa", "_magic_ropa", "_life_arma", "_life_hat", "_magic_hat", "_magic_arma",
                            "_Add_life_Skill", "_Add_magic_Skill", "_multiply_damage", "_false_life_hat",
                            "_false_magia_hat", "_false_life_ropa", "_false_magia_ropa", "_false_life_arma",
                            "_false_magia_arma", "count_shoot", "Evasion", "enemy_life", "enemy_magia",
                            "enemy_magia_random", "enemy_magia_final"}),
      record<MisionController>("misiondata", "MisionController", [] { return MisionController::instance; },
                               [](MisionController& r) {
                                 // Consistent with the progress: levels 1 to 40 won complete the
                                 // first two mini-boss and boss missions.
                                 r.checklist_basic[2] = true;
                                 for (size_t k = 0; k < 2; ++k) r.checklist_minibosses[k] = r.checklist_bosses[k] = true;
                                 r.suma_enemy = 240;
                                 r.killed_bird = 7;
                                 r.before_claim_boss[7] = true;
                               },
                               {"checklist_basic", "checklist_minibosses", "checklist_bosses", "suma_enemy",
                                "suma_ara", "suma_tank", "suma_bird", "killed_enemy", "killed_arac", "killed_bird",
                                "killed_tank", "before_claim_basic", "claim_basic", "before_claim_mini", "claim_mini",
                                "before_claim_boss", "claim_boss"}),
      record<SkillActiveInScene>("skillactivescene", "SkillActiveInScene",
                                 [] { return SkillActiveInScene::instance; },
                                 [](SkillActiveInScene& r) {
                                   // The slot fields agree with each other: two slots are taken,
                                   // the count is 2, and their entries 1 and 8 are the ones marked
                                   // in Estoy_Activo. The last 8 belongs to a slot that is not
                                   // taken.
                                   r.ocupado = {true, true, false};
                                   r._count_ocupado = 2;
                                   r.Save_Positions_skill = {1, 8, 8};
                                   r.Estoy_Activo[1] = true;
                                   r.Estoy_Activo[8] = true;
                                   // The scene has 10 here, so 12.5 can only come from the record.
                                   r.time_activo[1] = 12.5f;
                                 },
                                 {"time_activo", "time_desactivo", "ocupado", "_count_ocupado",
                                  "Save_Positions_skill", "Estoy_Activo"}),
  };
}

struct Records : ::testing::Test {
  TempDir dir;
  // Must stay below dir: members are initialised in declaration order, and file() needs the
  // folder's path. The folder is removed when the fixture is destroyed, after the test body has
  // closed its games.
  std::string path = dir.file();
};

TEST_F(Records, EachIsStoredUnderItsKeyWithEveryFieldInDeclarationOrder) {
  auto h = boot(path);
  for (auto& r : all_records()) {
    r.guardar();
    ordered_json stored = parsed(h->store(), r.key);
    // ordered_json keeps members in the order of the text, and vectors compare by position, so a
    // missing, extra or moved field fails here.
    EXPECT_EQ(member_names(stored), r.names) << r.key;
    EXPECT_EQ(stored, r.live()) << r.key;
  }
  auto gi = parsed(h->store(), "generalinfo");
  // A field with nothing to store is written as null, not left out, so its name keeps its place in
  // the record.
  EXPECT_TRUE(gi["ui_anim"].is_null());
  auto lc = parsed(h->store(), "levelcontroller");
  // The comparison with live() would also pass if both sides used the same unwanted JSON type, so
  // the types are checked separately.
  EXPECT_TRUE(lc["barra_scaler"].is_array());
  EXPECT_TRUE(lc["Ya_Lo_Pase"][0].is_boolean());
  EXPECT_TRUE(lc["starts"][0].is_number_integer());
  auto sk = parsed(h->store(), "skillsetinfo");
  EXPECT_TRUE(sk["setinfo"][0].is_string());
  EXPECT_TRUE(sk["xDamage"].is_number());
}

// Uses no fixture and starts no game: fresh_skipped makes its own objects, and the callbacks that
// need a live instance are not called.
TEST(RecordDefaults, ADefaultMadeRecordReadsBackWhole) {
  for (auto& r : all_records()) EXPECT_EQ(r.fresh_skipped(), std::vector<std::string>{}) << r.key;
}

TEST_F(Records, EachComesBackAfterARestart) {
  std::vector<ordered_json> before;
  {
    auto h = boot(path);
    for (auto& r : all_records()) {
      r.change();
      // A JSON copy is kept because the objects themselves go away with the harness at the end of
      // this block, which also closes the store before the second boot opens it.
      before.push_back(r.live());
      r.guardar();
    }
  }
  auto h = boot(path);
  auto recs = all_records();
  for (size_t i = 0; i < recs.size(); ++i) {
    EXPECT_EQ(recs[i].live(), before[i]) << recs[i].key;
    // Also compares with the file after the restart, so a start-up that altered a record in memory
    // without storing it would fail.
    EXPECT_EQ(recs[i].live(), parsed(h->store(), recs[i].key)) << recs[i].key;
  }
  // Spot checks that the comparison is not between two unchanged copies.
  EXPECT_EQ(lc_data::instance->barra_scaler[3], 0.1f);
  EXPECT_EQ(Skills_set_info::instance->setinfo[0], "Barrera \"doble\" \xc3\xb1 \\ fin");
  EXPECT_EQ(Skills_set_info::instance->ice_count, -1);
  EXPECT_EQ(GENERAL_INFO::instance->_Add_life_Skill, 490);
  // The outer parentheses are needed: the macro would otherwise split its arguments at the commas
  // inside the braces.
  EXPECT_EQ(SkillActiveInScene::instance->Save_Positions_skill, (std::vector<int>{1, 8, 8}));
}

TEST_F(Records, DumpShowsEveryRecordUnderLive) {
  auto h = boot(path);
  for (auto& r : all_records()) r.change();
  // guardar() is not called first, so the changed values can only appear if the dump is taken from
  // the live objects and not from the store.
  ordered_json live = tools::make_dump(h->engine())["live"];
  for (auto& r : all_records()) {
    // Stops the test here because operator[] on a missing name would add a null member and hide
    // the real cause.
    ASSERT_TRUE(live.contains(r.owner)) << r.owner;
    EXPECT_EQ(live[r.owner], r.live()) << r.owner;
  }
}

TEST_F(Records, APartialRecordOverwritesOnlyItsFields) {
  seed(path, [](platform::SqliteStore& s) {
    // Marks the store as already used. Without it the start-up would take the first-run path,
    // which stores a levelcontroller record of its own.
    s.set_int("first", 1);
    std::string many = "[";
    // Builds 161 entries with a comma before each but the first: 0 to 40 are true and 41 to 160
    // false.
    for (int i = 0; i < 161; ++i) many += std::string(i ? "," : "") + (i <= 40 ? "true" : "false");  // season 3 reached
    s.set_string("levelcontroller", R"({"season":3,"Ya_Lo_Pase":)" + many + "]}");
    s.set_string("avances", R"({"sounds":true})");
    s.set_string("generalinfo", R"({"Evasion":20})");
  });
  auto h = boot(path);
  lc_data& lc = *lc_data::instance;
  EXPECT_EQ(lc.season, 3);
  EXPECT_TRUE(lc.Ya_Lo_Pase[40]);
  EXPECT_FALSE(lc.Ya_Lo_Pase[41]);
  EXPECT_EQ(lc.starts.size(), 161u);
  // maxLevel is absent from the seeded text, so it keeps the scene's 1; reading does not work it
  // out from the 40 levels marked as won.
  EXPECT_EQ(lc.maxLevel, 1);
  EXPECT_TRUE(Avances_data::instance->sounds);
  EXPECT_TRUE(Avances_data::instance->TUTORIAL_LEVEL);
  EXPECT_EQ(GENERAL_INFO::instance->Evasion, 20);
  EXPECT_EQ(GENERAL_INFO::instance->life_generic, 100);
}

TEST_F(Records, OtherKeysStoreAndReadNothing) {
  auto h = boot(path);
  auto keys = [&] { return h->store().all().size(); };
  size_t n = keys();
  // Makes the live object differ from the stored one, so an unwanted write would show as season 6
  // in the store.
  lc_data::instance->season = 6;
  ManagerSave::Guardar("other", lc_data::instance);
  // Keys are matched with their exact case, so this is not the map record's key.
  ManagerSave::Guardar("Levelcontroller", lc_data::instance);
  ManagerSave::Guardar("", lc_data::instance);
  ManagerSave::instance->SaveData("other");
  ManagerSave::instance->SaveData("Coins");
  // A valid record key, but SaveData handles the integer keys and leaves records to Guardar.
  ManagerSave::instance->SaveData("avances");
  EXPECT_EQ(keys(), n);
  // The count of keys cannot show an existing key being overwritten, so the stored value is
  // checked as well.
  EXPECT_EQ(parsed(h->store(), "levelcontroller")["season"], 1);
  // Comes after the count check because it adds a key itself. The text is a readable map record,
  // so season staying 6 and not becoming 2 shows that Cargar goes by the key.
  h->store().set_string("other", R"({"season":2})");
  ManagerSave::Cargar("other", lc_data::instance);
  EXPECT_EQ(lc_data::instance->season, 6);
}

TEST_F(Records, SaveDataWritesTheThreeIntegerKeys) {
  auto h = boot(path);
  GameController& gc = *GameController::instance;
  gc.Coins = 4321;
  gc.level = 77;
  ManagerSave::instance->FirstTime = 9;
  ManagerSave::instance->SaveData("coins");
  ManagerSave::instance->SaveData("level");
  // The name passed here differs from the stored key, which is "first", as the last check below
  // shows.
  ManagerSave::instance->SaveData("firsttime");
  EXPECT_EQ(h->store().get_int("coins"), 4321);
  EXPECT_EQ(h->store().get_int("level"), 77);
  EXPECT_EQ(h->store().get_int("first"), 9);
}

// Where the text says a record is stored at once: a change is on the file before any frame.
TEST_F(Records, CoinsAreStoredByTheOperationThatChangesThem) {
  auto h = boot(path);
  GameController& gc = *GameController::instance;
  gc.AddCoins(25);
  // A first run starts with 150 coins, and 150 + 25 = 175. No frame runs in between, so the write
  // has to happen inside the call.
  EXPECT_EQ(h->store().get_int("coins"), 175);
  gc.Comprar(100, false);
  // 175 - 100 = 75, again read from the store straight after the call.
  EXPECT_EQ(h->store().get_int("coins"), 75);
  gc.GetCoins(5);  // not stored
  EXPECT_EQ(h->store().get_int("coins"), 75);
}

}  // namespace
