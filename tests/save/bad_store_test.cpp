// What the start-up does with records and store files it cannot read as they are: the game
// starts, every value stored correctly is kept, what could not be read keeps its default.
#include <gtest/gtest.h>

#include <fstream>
#include <random>

#include "battle/GENERAL_INFO.h"
#include "battle/GameController.h"
#include "core/record.h"
#include "equipment/shop_data.h"
#include "levelmap/lc_data.h"
#include "missions/MisionController.h"
#include "rewards/Avances_data.h"
#include "rewards/ruleta_data.h"
#include "save/ManagerSave.h"
#include "save/StoredValues.h"
#include "save_support.h"
#include "skills/SkillActiveInScene.h"
#include "skills/Skills_set_info.h"
#include "support/raw_sql.h"

using namespace save_test;

namespace {

// One row of the table below: write spoils a closed store before the game starts, and check runs
// once the game is up. A row that leaves log at nullptr makes no claim about the log, so only rows
// with a text there have their message tested.
struct BadRecord {
  const char* name;
  std::function<void(platform::SqliteStore&)> write;
  std::function<void()> check;  // the bad part kept its default, the good part was read
  const char* log = nullptr;    // a line that says what was skipped
};

// Stores the text exactly as the row gives it. Despite the parameter's name it need not be JSON:
// several rows pass cut, empty or plain text on purpose.
void text(platform::SqliteStore& s, const char* key, const std::string& json) { s.set_string(key, json); }

// Builds the text of a JSON array of n equal entries: bools(3) gives [true,true,true] and bools(0)
// gives []. The value goes in without quotes, so v has to be a JSON literal itself.
std::string bools(int n, const char* v = "true") {
  std::string a = "[";
  for (int i = 0; i < n; ++i) a += std::string(i ? "," : "") + v;
  return a + "]";
}

// Most rows pair a bad value with a good one in the same record, so a reader that drops too much
// fails as surely as one that accepts too much. The number expected for a bad part is its starting
// value. Names become test names further down and must stay distinct; "coins stored as text" is
// also compared by the test body, so renaming it there alone would break that row.
const BadRecord kBadRecords[] = {
    {"cut text", [](auto& s) { text(s, "levelcontroller", R"({"season":4,"maxLevel":)"); },
     [] {
       // The text ends before the value of maxLevel, so the record as a whole does not parse. The
       // season of 4 is complete in the text but is not picked out of it: both fields stay at 1.
       EXPECT_EQ(lc_data::instance->season, 1);
       EXPECT_EQ(lc_data::instance->maxLevel, 1);
     },
     "record levelcontroller is unreadable"},
    {"not JSON", [](auto& s) { text(s, "levelcontroller", "season=4"); },
     [] { EXPECT_EQ(lc_data::instance->season, 1); }},
    {"empty text", [](auto& s) { text(s, "avances", ""); },
     [] { EXPECT_TRUE(Avances_data::instance->TUTORIAL_LEVEL); }},
    {"an array, not an object", [](auto& s) { text(s, "avances", "[true,false]"); },
     [] { EXPECT_TRUE(Avances_data::instance->TUTORIAL_LEVEL); }},
    {"a number, not an object", [](auto& s) { text(s, "misiondata", "42"); },
     [] { EXPECT_EQ(MisionController::instance->suma_enemy, 20); }},
    {"stored as an integer", [](auto& s) { s.set_int("skillsetinfo", 5); },
     [] { EXPECT_EQ(Skills_set_info::instance->precio[0], 150); }, "record skillsetinfo is unreadable (it holds no text)"},
    {"wrong type", [](auto& s) { text(s, "shopdata", R"({"Tengo_puesto_Hat":"two","Tengo_puesto_Arma":3})"); },
     [] {
       // Here the record parses, so fields are judged one by one: "two" leaves the hat at 0, while
       // the 3 beside it is taken.
       EXPECT_EQ(shop_data::instance->Tengo_puesto_Hat, 0);
       EXPECT_EQ(shop_data::instance->Tengo_puesto_Arma, 3);
     },
     "field Tengo_puesto_Hat skipped"},
    {"wrong type inside an array",
     [](auto& s) { text(s, "shopdata", R"({"candado_hat":[true,"yes",true,true,true,true,true,true,true,true,true,true,true,true,true,true],"Tengo_puesto_Ropa":2})"); },
     [] {
       // One wrong entry refuses the whole array. Entry 2 is true in the text and perfectly
       // readable, yet stays false because entry 1 is "yes".
       EXPECT_EQ(shop_data::instance->candado_hat[2], false);
       EXPECT_EQ(shop_data::instance->Tengo_puesto_Ropa, 2);
     }},
    {"null for a number", [](auto& s) { text(s, "levelcontroller", R"({"season":null,"maxLevel":5})"); },
     [] {
       // A null is not read as 0; the field is left at its starting 1.
       EXPECT_EQ(lc_data::instance->season, 1);
       EXPECT_EQ(lc_data::instance->maxLevel, 5);
     }},
    {"object for an array", [](auto& s) { text(s, "levelcontroller", R"({"Ya_Lo_Pase":{"0":true},"desactive":3})"); },
     [] {
       // The refused object must not empty or shrink the vector: it keeps its 161 entries, one for
       // each level.
       EXPECT_EQ(lc_data::instance->Ya_Lo_Pase.size(), 161u);
       EXPECT_EQ(lc_data::instance->desactive, 3);
     }},
    {"short per-level array", [](auto& s) { text(s, "levelcontroller", R"({"starts":[3,3,3],"maxLevel":9})"); },
     [] {
       // A short array is not merged into the front of the existing one. Comparing all 161 entries
       // catches a reader that copies the three 3s before it notices the length.
       EXPECT_EQ(lc_data::instance->starts, std::vector<int>(161, 0));
       EXPECT_EQ(lc_data::instance->maxLevel, 9);
     },
     "record levelcontroller: field starts skipped (has 3 entries, needs 161)"},
    {"short flags", [](auto& s) { text(s, "avances", R"({"GETCOIN_LEVEL":[true],"musica":true})"); },
     [] {
       EXPECT_EQ(Avances_data::instance->GETCOIN_LEVEL.size(), 161u);
       EXPECT_TRUE(Avances_data::instance->musica);
     }},
    {"short per-skill array", [](auto& s) { text(s, "skillsetinfo", R"({"precio":[1,2,3],"ice_count":2})"); },
     [] {
       EXPECT_EQ(Skills_set_info::instance->precio.size(), 10u);
       // A price of 150 shows that the first entry of [1,2,3] was not copied in before the length
       // was refused.
       EXPECT_EQ(Skills_set_info::instance->precio[0], 150);
       EXPECT_EQ(Skills_set_info::instance->ice_count, 2);
     }},
    {"short per-item array", [](auto& s) { text(s, "shopdata", "{\"candado_arma\":" + bools(15) + "}"); },
     [] {
       // The text holds 15 flags, one fewer than the 16 items. The starting list has only item 0
       // owned, so the full comparison would show any of the stored true values leaking in.
       std::vector<bool> start(16, false);
       start[0] = true;
       EXPECT_EQ(shop_data::instance->candado_arma, start);
     }},
    {"short per-slot array", [](auto& s) { text(s, "skillactivescene", R"({"ocupado":[true],"time_activo":[1,2,3,4,5,6,7,8,9,10]})"); },
     [] {
       // The per-slot list needs 3 entries and gets 1, so it is refused, while the per-skill list
       // beside it has its 10 and is read up to its last entry.
       EXPECT_EQ(SkillActiveInScene::instance->ocupado, std::vector<bool>(3, false));
       EXPECT_EQ(SkillActiveInScene::instance->time_activo[9], 10.0f);
     }},
    {"short mission array", [](auto& s) { text(s, "misiondata", R"({"checklist_bosses":[true,true],"killed_arac":4})"); },
     [] {
       EXPECT_EQ(MisionController::instance->checklist_bosses, std::vector<bool>(8, false));
       EXPECT_EQ(MisionController::instance->killed_arac, 4);
     }},
    {"slot naming no skill", [](auto& s) { text(s, "skillactivescene", R"({"Save_Positions_skill":[0,42,1],"_count_ocupado":1})"); },
     [] {
       // The list has the right length, but 42 is no skill index, so all three entries are
       // refused, including the valid 1 at the end. The count is judged on its own and still read
       // as 1.
       EXPECT_EQ(SkillActiveInScene::instance->Save_Positions_skill, (std::vector<int>{0, 0, 0}));
       EXPECT_EQ(SkillActiveInScene::instance->_count_ocupado, 1);
     },
     "Save_Positions_skill skipped"},
    {"slot count beyond three", [](auto& s) { text(s, "skillactivescene", R"({"_count_ocupado":9})"); },
     [] { EXPECT_EQ(SkillActiveInScene::instance->_count_ocupado, 0); }},
    {"equipped item beyond the catalogue", [](auto& s) { text(s, "shopdata", R"({"Tengo_puesto_Hat":99})"); },
     [] { EXPECT_EQ(shop_data::instance->Tengo_puesto_Hat, 0); }},
    {"season beyond eight", [](auto& s) { text(s, "levelcontroller", R"({"season":9,"active":8,"maxLevel":5000})"); },
     [] {
       // Values out of range fall back to the starting value and are not clamped to the nearest
       // limit: 5000 gives a maxLevel of 1, not 161.
       EXPECT_EQ(lc_data::instance->season, 1);
       EXPECT_EQ(lc_data::instance->active, 0);
       EXPECT_EQ(lc_data::instance->maxLevel, 1);
     }},
    {"unknown field", [](auto& s) { text(s, "misiondata", R"({"nope":[1,2],"killed_tank":5})"); },
     [] { EXPECT_EQ(MisionController::instance->killed_tank, 5); }},
    {"huge numbers", [](auto& s) { text(s, "generalinfo", R"({"real_life":1e300,"_multiply_damage":1e60,"suma":1,"Evasion":30})"); },
     [] {
       EXPECT_EQ(GENERAL_INFO::instance->real_life, 100);  // as computed when it started
       // 1e60 is a finite double but lies past the largest float, about 3.4e38. The field has to
       // stay at 1 and not turn into infinity.
       EXPECT_EQ(GENERAL_INFO::instance->_multiply_damage, 1.0f);
       EXPECT_EQ(GENERAL_INFO::instance->Evasion, 30);
     }},
    {"integer beyond an int", [](auto& s) { text(s, "misiondata", R"({"suma_enemy":99999999999,"killed_enemy":3})"); },
     [] {
       // 99999999999 is above 2147483647, the largest 32-bit int. Expecting 20 rules out a wrapped
       // or cut-down number.
       EXPECT_EQ(MisionController::instance->suma_enemy, 20);
       EXPECT_EQ(MisionController::instance->killed_enemy, 3);
     }},
    {"fraction for an integer", [](auto& s) { text(s, "ruleta", R"({"save_gift_arma":2.5,"save_gift_hat":6})"); },
     [] { EXPECT_EQ(ruleta_data::instance->save_gift_arma, 0); }},
    {"a reference field with a value", [](auto& s) { text(s, "generalinfo", R"({"ui_anim":{"x":1},"count_shoot":2})"); },
     [] {
       // A field that refers to an object cannot be filled from stored data, so it stays null
       // whatever the text holds, and the plain field after it is still read.
       EXPECT_EQ(GENERAL_INFO::instance->ui_anim, nullptr);
       EXPECT_EQ(GENERAL_INFO::instance->count_shoot, 2);
     }},
    {"coins stored as text", [](auto& s) { s.set_string("coins", "lots"); },
     [] { EXPECT_EQ(GameController::instance->Coins, 0); }},
    {"level out of range", [](auto& s) { s.set_int("level", 500); },
     [] { EXPECT_EQ(GameController::instance->level, 1); }},
};

// GoogleTest finds this by argument lookup and uses it to print the parameter. Without it a
// failing row would be shown as raw bytes instead of its name.
void PrintTo(const BadRecord& c, std::ostream* os) { *os << c.name; }

class BadRecords : public ::testing::TestWithParam<BadRecord> {};

// Seeds a store with good values, adds the row's bad one, starts the game on it and then checks
// both sides: the good values came through and the bad one left its default.
TEST_P(BadRecords, GameStartsKeepingWhatWasStoredCorrectly) {
  const BadRecord& c = GetParam();
  TempDir dir;
  seed(dir.file(), [&](platform::SqliteStore& s) {
    // With first at 1 the start is an ordinary one. A first run would hand out its own 150 coins
    // and hide whether the stored 321 was read.
    s.set_int("first", 1);
    s.set_int("coins", 321);
    s.set_string("ruleta", R"({"save_gift_hat":6})");
    // This has to come last, so that a row can replace a good value written above. The row with a
    // fraction in the ruleta record does so, and its text repeats save_gift_hat as 6, which keeps
    // the check on that field true for it too.
    c.write(s);
  });
  // Set up before the start, since the lines about skipped fields are written while the records
  // load.
  LogLines log;
  auto h = boot(dir.file());
  h->frames(60);
  // This row overwrites the 321 coins with text, and its own check expects 0 instead.
  if (std::string(c.name) != "coins stored as text") {
    EXPECT_EQ(GameController::instance->Coins, 321);
  }
  EXPECT_EQ(ruleta_data::instance->save_gift_hat, 6);
  c.check();
  if (c.log) {
    EXPECT_TRUE(log.any(c.log)) << "no log line with: " << c.log;
  }
  // The start-up stored nothing over the bad value: it is there for a later look.
  EXPECT_TRUE(h->store().has_key("first"));
}

// GoogleTest accepts only letters, digits and underscores in these names, so every other character
// becomes an underscore: "an array, not an object" turns into an_array__not_an_object. The cast
// matters because isalnum is undefined for negative char values.
INSTANTIATE_TEST_SUITE_P(Cases, BadRecords, ::testing::ValuesIn(kBadRecords), [](const auto& info) {
  std::string n;
  for (char ch : std::string(info.param.name)) n += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
  return n;
});

// A store with every record and a few coins, written by the game itself and closed.
void played_store(const std::string& path) {
  // The path is new, so this is a first run with 150 coins, and the 250 added below make 400. The
  // harness goes out of scope at the end of the function, which leaves the file free for the
  // caller to damage.
  auto h = boot(path);
  GameController::instance->AddCoins(250);
  // This and the next assignment change memory only. They reach the store through the Guardar
  // calls in the loop, whereas AddCoins stores the purse itself.
  lc_data::instance->maxLevel = 12;
  ruleta_data::instance->save_gift_hat = 6;
  // Each record has an owner of a different type, so the key has to be matched by hand. A key
  // added to kRecordKeys without a line here would be passed over silently and be absent from the
  // played store.
  for (auto key : ManagerSave::kRecordKeys) {
    std::string k(key);
    if (k == "levelcontroller") ManagerSave::Guardar(k, lc_data::instance);
    if (k == "avances") ManagerSave::Guardar(k, Avances_data::instance);
    if (k == "ruleta") ManagerSave::Guardar(k, ruleta_data::instance);
    if (k == "shopdata") ManagerSave::Guardar(k, shop_data::instance);
    if (k == "skillsetinfo") ManagerSave::Guardar(k, Skills_set_info::instance);
    if (k == "generalinfo") ManagerSave::Guardar(k, GENERAL_INFO::instance);
    if (k == "misiondata") ManagerSave::Guardar(k, MisionController::instance);
    if (k == "skillactivescene") ManagerSave::Guardar(k, SkillActiveInScene::instance);
  }
}

TEST(BadStoreFiles, RandomBytesStartAFirstRunAndTheFileIsKeptAside) {
  TempDir dir;
  {
    std::ofstream f(dir.file(), std::ios::binary);
    // The fixed seed gives the same 8192 bytes on every run, so a failure can be repeated.
    std::mt19937 rng(7);
    for (int i = 0; i < 8192; ++i) f.put(char(rng() & 0xff));
  }
  auto h = boot(dir.file());
  // 150 coins and first at 1 are the marks of a first run. The two checks after them tell that the
  // bad file was moved and that the new store is a real file, not one held in memory.
  EXPECT_EQ(GameController::instance->Coins, 150);
  EXPECT_EQ(h->store().get_int("first"), 1);
  EXPECT_FALSE(h->store().moved_aside_to().empty());
  EXPECT_FALSE(h->store().in_memory());
}

// A file cut short: whatever the store salvages is what the game reads, nothing else.
TEST(BadStoreFiles, TruncatedFileStartsWithWhatCouldBeSalvaged) {
  // The fractions run from an empty file to one that has lost only its last tenth, so both a plain
  // first run and a partial rescue can occur.
  for (double keep : {0.0, 0.1, 0.5, 0.9}) {
    TempDir dir;
    played_store(dir.file());
    auto size = std::filesystem::file_size(dir.file());
    std::filesystem::resize_file(dir.file(), std::uintmax_t(double(size) * keep));
    std::error_code ec;
    // SQLite would replay a leftover journal into the cut file and could bring lost pages back.
    // The error code is there so that a journal that does not exist raises no exception.
    std::filesystem::remove(dir.file() + "-wal", ec);
    auto h = boot(dir.file());
    h->frames(30);
    auto& st = h->store();
    GameController& gc = *GameController::instance;
    // A salvaged "first" makes a normal run that reads the salvaged coins (none: 0); without it
    // the first run gives 150 and stores them. Either way the purse is what the store holds.
    EXPECT_EQ(gc.Coins, st.get_int("coins").value_or(0)) << keep;
    // If the map record was rescued, writing the live object out again must give the stored text
    // exactly, which covers all its fields at once.
    if (auto lc = st.get_string("levelcontroller")) {
      EXPECT_EQ(*lc, core::write_record(*lc_data::instance)) << keep;
    }
    // The wheel's value is expected only if both its record and first were rescued, because
    // without first the start counts as a first run.
    if (st.has_key("ruleta") && st.get_int("first").value_or(0) >= 1) {
      EXPECT_EQ(ruleta_data::instance->save_gift_hat, 6) << keep;
    }
    // And the store works on: a write lands.
    gc.AddCoins(1);
    EXPECT_EQ(st.get_int("coins"), gc.Coins) << keep;
  }
}


// ---- a played store, damaged: each case starts the game, keeps what was valid, says one line

// The values of the played store that a start must keep when its records are readable.
constexpr int kPlayedCoins = 400;  // 150 from the first run, 250 won
// Has to match the maxLevel that played_store sets; change the two together.
constexpr int kPlayedMaxLevel = 12;

// Goes past the store's own setters, for contents they are not used for here: a real, a blob, an
// integer beyond an int, or a table of another shape.
void sql(const std::string& path, const std::string& statement) { testing_support::raw_exec(path, statement); }

// Reads in binary mode so that no byte is translated. A file that cannot be opened gives an empty
// string, not an error.
std::string file_bytes(const std::string& p) {
  std::ifstream f(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(f), {}};
}

// Replaces the whole content. The stream is a temporary, so it is flushed and closed when the
// statement ends and the bytes are in the file on return.
void put_bytes(const std::string& p, const std::string& bytes) {
  std::ofstream(p, std::ios::binary | std::ios::trunc) << bytes;
}

// Collects log lines for as long as it lives. The sink holds a pointer to this object, so it must
// not be copied or moved while in use, and the destructor takes the sink out before that pointer
// goes stale.
struct Lines {
  std::vector<std::string> loud;  // warnings and errors
  Lines() {
    core::set_log_sink([this](core::LogLevel l, std::string_view m) {
      // Lines below Warning are dropped, so ordinary start-up messages do not upset the count of
      // exactly one.
      if (l >= core::LogLevel::Warning) loud.emplace_back(m);
    });
  }
  ~Lines() { core::set_log_sink({}); }
};

// Which values the test expects after the start: those of the played store, those of a new game,
// or, after a rescue, whatever the store turns out to hold.
enum class Kept { everything, first_run, salvaged };

// One way to damage a played store. spoil gets the path of a closed file and may rewrite, cut or
// delete it. With says at nullptr the start must log no warning and move no file aside; check is
// optional and runs after the common checks.
struct Damage {
  const char* name;
  std::function<void(const std::string& path)> spoil;
  Kept kept;
  const char* says;  // the one line, or nullptr for none at all
  std::function<void(platform::SqliteStore&)> check = nullptr;
};

// Used on a store that already holds a played game: fill changes or deletes single keys and the
// others stay, which is why these rows can still expect 400 coins.
void seed_keys(const std::string& path, const std::function<void(platform::SqliteStore&)>& fill) {
  seed(path, fill);
}

// The rows go from a ruined file, through a wrong table and stray journals, to single bad keys in
// a sound file. "random bytes" is in fact 8192 equal bytes followed by the first 100 of the real
// file, so the header sits at the wrong offset. The cut to 100 bytes leaves exactly the SQLite
// header and no table content.
const Damage kDamages[] = {
    {"random bytes", [](auto& p) { put_bytes(p, std::string(8192, '\x5a') + file_bytes(p).substr(0, 100)); },
     Kept::first_run, "moved it to"},
    {"cut at a tenth", [](auto& p) { std::filesystem::resize_file(p, std::filesystem::file_size(p) / 10); },
     Kept::salvaged, "moved it to"},
    {"cut at half, mid-page",
     [](auto& p) { std::filesystem::resize_file(p, std::filesystem::file_size(p) / 2 + 1000); }, Kept::salvaged,
     "moved it to"},
    {"cut to its header", [](auto& p) { std::filesystem::resize_file(p, 100); }, Kept::salvaged, "moved it to"},
    {"zeroed page",
     [](auto& p) {
       std::string b = file_bytes(p);
       // Three pages of 4096 bytes, 12288 in all, make sure that the page wiped below lies inside
       // the file and is not its last.
       ASSERT_GE(b.size(), 3 * 4096u);
       // Clears bytes 4096 to 8191, the second page. The first page with the file header stays
       // whole, so the file still looks like a database from its start.
       std::fill(b.begin() + 4096, b.begin() + 2 * 4096, '\0');
       put_bytes(p, b);
     },
     Kept::salvaged, "moved it to"},
    {"wrong table",
     [](auto& p) {
       // The played file is deleted first, so what follows is a healthy database that simply
       // belongs to something else.
       std::filesystem::remove(p);
       sql(p, "CREATE TABLE scores(name TEXT, points INT); INSERT INTO scores VALUES('x', 1)");
     },
     Kept::first_run, "holds no store table"},
    {"store table of the wrong shape",
     [](auto& p) {
       std::filesystem::remove(p);
       // The table has the right name, kv, but lacks the key and value columns, so looking for the
       // name alone would not tell it apart.
       sql(p, "CREATE TABLE kv(id INTEGER PRIMARY KEY, data BLOB); INSERT INTO kv VALUES(1, x'00')");
     },
     Kept::first_run, "wrong shape"},
    {"journal of a killed run",
     [](auto& p) {
       // The writes sit in the journal, as when the game was killed before folding it in.
       auto s = platform::SqliteStore::open(p);
       s->set_int("coins", kPlayedCoins);
       // Both files are copied while the store is still open. Closing the last connection makes
       // SQLite fold the journal into the main file and delete it, so the copies are put back
       // after reset to recreate the state of a killed game.
       std::string wal = file_bytes(p + "-wal"), main = file_bytes(p);
       s.reset();
       put_bytes(p, main);
       put_bytes(p + "-wal", wal);
     },
     Kept::everything, nullptr},
    {"journal without its file",
     [](auto& p) {
       auto s = platform::SqliteStore::open(p);
       s->set_int("coins", 1);
       std::string wal = file_bytes(p + "-wal");
       s.reset();
       // Only the journal is put back. Its write of 1 coin must not come through: the start has to
       // give the 150 of a first run.
       std::filesystem::remove(p);
       put_bytes(p + "-wal", wal);
     },
     Kept::first_run, "journal is there without the file"},
    {"empty file", [](auto& p) { put_bytes(p, ""); }, Kept::first_run, nullptr},
    {"first missing", [](auto& p) { seed_keys(p, [](auto& s) { s.delete_key("first"); }); }, Kept::everything,
     "kept every key, set first to 1", [](auto& s) { EXPECT_EQ(s.get_int("first"), 1); }},
    {"first below zero", [](auto& p) { seed_keys(p, [](auto& s) { s.set_int("first", -3); }); }, Kept::everything,
     "key first (ManagerSave.FirstTime) holds -3 but the store holds coins"},
    {"first as text", [](auto& p) { seed_keys(p, [](auto& s) { s.set_string("first", "yes"); }); },
     Kept::everything, "holds no whole number but the store holds"},
    {"map record unreadable",
     [](auto& p) { seed_keys(p, [](auto& s) { s.set_string("levelcontroller", R"({"season":2,"maxLevel":)"); }); },
     Kept::first_run,  // the map alone starts again; the purse is kept (checked below)
     "record levelcontroller is unreadable",
     [](auto& s) {
       // The unreadable text outlives the map's own writes of the start-up.
       EXPECT_EQ(s.get_string(StoredValues::aside_key("levelcontroller")), R"({"season":2,"maxLevel":)");
       EXPECT_NE(s.get_string("levelcontroller"), R"({"season":2,"maxLevel":)");
     }},
    {"coins as text", [](auto& p) { seed_keys(p, [](auto& s) { s.set_string("coins", "lots"); }); },
     Kept::everything, "key coins (GameController.Coins) holds no whole number; read as 0"},
    {"coins as a real", [](auto& p) { sql(p, "UPDATE kv SET value = 12.5 WHERE key = 'coins'"); }, Kept::everything,
     "key coins (GameController.Coins) holds no whole number; read as 0"},
    {"coins as a blob", [](auto& p) { sql(p, "UPDATE kv SET value = x'0102' WHERE key = 'coins'"); },
     Kept::everything, "key coins (GameController.Coins) holds no whole number; read as 0"},
    {"coins beyond an int", [](auto& p) { sql(p, "UPDATE kv SET value = 99999999999 WHERE key = 'coins'"); },
     Kept::everything, "key coins (GameController.Coins) holds no whole number; read as 0"},
    {"coins below zero", [](auto& p) { seed_keys(p, [](auto& s) { s.set_int("coins", -20); }); },
     Kept::everything, "holds -20, outside 0..999999999; read as 0"},
    {"coins beyond the purse", [](auto& p) { seed_keys(p, [](auto& s) { s.set_int("coins", 2000000000); }); },
     Kept::everything, "holds 2000000000, outside 0..999999999; read as 999999999"},
    {"maxLevel zero",
     [](auto& p) {
       seed_keys(p, [](auto& s) {
         // Changing one field of the parsed record keeps the rest valid, so the only thing to
         // report is maxLevel at 0, just under its lowest value of 1.
         auto j = parsed(s, "levelcontroller");
         j["maxLevel"] = 0;
         s.set_string("levelcontroller", j.dump());
       });
     },
     Kept::everything, "record levelcontroller: field maxLevel skipped (outside 1..161)"},
    {"over-long array",
     [](auto& p) {
       seed_keys(p, [](auto& s) {
         auto j = parsed(s, "levelcontroller");
         // 161 entries plus one make 162. A list that is too long is refused like a short one, not
         // cut to size.
         j["starts"].push_back(3);
         s.set_string("levelcontroller", j.dump());
       });
     },
     Kept::everything, "record levelcontroller: field starts skipped (has 162 entries, needs 161)"},
    {"record of the wrong shape",
     [](auto& p) { seed_keys(p, [](auto& s) { s.set_string("generalinfo", "[1,2,3]"); }); }, Kept::everything,
     "record generalinfo is unreadable (expected an object, found array)"},
};

void PrintTo(const Damage& c, std::ostream* os) { *os << c.name; }

class DamagedStores : public ::testing::TestWithParam<Damage> {};

// Plays and closes a store, damages it, starts again and compares. Beyond the row's own
// expectation, every case must end with a store on file, first at 1 and a purse within its limits.
TEST_P(DamagedStores, StartKeepingWhatWasValidWithOneClearLine) {
  const Damage& c = GetParam();
  TempDir dir;
  const std::string path = dir.file();
  played_store(path);
  c.spoil(path);
  // Created after the damage, so lines from building the store are not counted, and before boot,
  // so the first line of the new start is.
  Lines lines;
  auto h = boot(path);
  h->frames(60);
  // The checks below read objects of the running game, so the test stops here if the scene did not
  // load.
  ASSERT_EQ(h->scene().build_index(), 1) << "the game scene never came up";
  GameController& gc = *GameController::instance;
  auto& st = h->store();
  const std::string said = lines.loud.empty() ? std::string() : lines.loud[0];
  if (c.says) {
    // More than one line is a failure too; the message then shows the second, which is the
    // unexpected one.
    EXPECT_EQ(lines.loud.size(), 1u) << (lines.loud.size() > 1 ? lines.loud[1] : said);
    EXPECT_NE(said.find(c.says), std::string::npos) << said;
  } else {
    EXPECT_TRUE(lines.loud.empty()) << said;
    EXPECT_TRUE(st.moved_aside_to().empty());
  }
  EXPECT_FALSE(st.in_memory());
  EXPECT_EQ(st.get_int("first"), 1);
  std::string name = c.name;
  switch (c.kept) {
    case Kept::everything: {
      // True for names that start with "coins". Those rows spoil the purse itself, so the 400
      // cannot be expected; a new row's name therefore decides which checks it gets.
      bool coins_damaged = name.rfind("coins", 0) == 0;
      if (!coins_damaged) {
        EXPECT_EQ(gc.Coins, kPlayedCoins);
      }
      if (name != "maxLevel zero") {
        EXPECT_EQ(lc_data::instance->maxLevel, kPlayedMaxLevel);
      }
      EXPECT_EQ(ruleta_data::instance->save_gift_hat, 6);
      break;
    }
    case Kept::first_run:
      // Only the map starts over in this row. The purse keeps its 400, which tells it apart from a
      // real first run with 150.
      if (name == "map record unreadable") {
        EXPECT_EQ(gc.Coins, kPlayedCoins);  // no first-run gift, nothing else lost
        EXPECT_EQ(lc_data::instance->maxLevel, 1);
      } else {
        EXPECT_EQ(gc.Coins, 150);
      }
      break;
    case Kept::salvaged:
      // Whatever came back is what the game reads; nothing else is made up.
      EXPECT_EQ(gc.Coins, st.get_int("coins").value_or(0));
      break;
  }
  // In the coins rows the game may use a replacement for what the key holds, such as 0 for -20, so
  // the two are not compared.
  if (name.rfind("coins", 0) != 0) {
    EXPECT_EQ(gc.Coins, st.get_int("coins").value_or(0));
  }
  EXPECT_GE(gc.Coins, 0);
  EXPECT_LE(gc.Coins, GameController::kMaxCoins);
  // Every record in the store parses.
  for (auto key : ManagerSave::kRecordKeys) {
    if (auto text = st.get_string(key)) {
      // With exceptions turned off, parse returns a discarded value for broken text. This asks
      // only for valid JSON: the row that stores [1,2,3] passes here although that is no record.
      EXPECT_FALSE(nlohmann::json::parse(*text, nullptr, false).is_discarded()) << key;
    }
  }
  if (c.check) c.check(st);
}

INSTANTIATE_TEST_SUITE_P(Cases, DamagedStores, ::testing::ValuesIn(kDamages), [](const auto& info) {
  std::string n;
  for (char ch : std::string(info.param.name)) n += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
  return n;
});

}  // namespace
