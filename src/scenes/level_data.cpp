/*
 * Reads levels.json into one vector per field, indexed by level number, driven by a single table
 * of columns that gives each field's class, name, destination and range. load_levels parses the
 * file, checks the number of entries and passes them in order to read_entry. That rejects unknown
 * keys, appends one value per column and lets check_entry test the rules between fields. A failed
 * check throws DataError, so a half-filled table does not get out. apply_levels is a separate,
 * later step that copies one group of the table into the GameController.
 */
#include "scenes/level_data.h"

#include <climits>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <set>
#include <sstream>
#include <variant>

#include <nlohmann/json.hpp>

#include "battle/GameController.h"

namespace scenes {
namespace {

using nlohmann::json;

constexpr const char* kFile = "levels.json";

using IntGet = std::vector<int>& (*)(LevelTable&);
using FloatGet = std::vector<float>& (*)(LevelTable&);
using BoolGet = std::vector<bool>& (*)(LevelTable&);
using TextGet = std::vector<std::string>& (*)(LevelTable&);

// One field of an entry: where it sits in the file, where it goes in the table, what it may hold.
struct Column {
  const char* cls;
  const char* name;
  // The alternative held here also decides which JSON type read_value accepts. The getter takes
  // the table as an argument, so the shared column list is tied to no particular table.
  std::variant<IntGet, FloatGet, BoolGet, TextGet> get;
  // Used for whole numbers and floats; flags and texts leave both at 0 and have no range check. A
  // double holds every int exactly, so the int limits lose nothing.
  double lo = 0, hi = 0;
};

// Leaving out hi means no limit beyond the type's own, and range_text then leaves the upper end
// out of the message.
Column whole(const char* cls, const char* name, IntGet g, int lo, int hi = INT_MAX) { return {cls, name, g, double(lo), double(hi)}; }
// The default upper limit is the largest float, so a value that passes the range check still fits
// when read_value narrows it from double.
Column real(const char* cls, const char* name, FloatGet g, double lo, double hi = std::numeric_limits<float>::max()) {
  return {cls, name, g, lo, hi};
}
Column flag(const char* cls, const char* name, BoolGet g) { return {cls, name, g}; }
Column text(const char* cls, const char* name, TextGet g) { return {cls, name, g}; }

// The file's layout, class by class. The lower bounds are what keeps a level playable: a bar
// needs a kill, a grid must be allowed a soldier, a spider wave waits within [1, T/2].
const std::vector<Column>& columns() {
  // Built once, on the first call. Each lambda becomes a plain function pointer whose return type
  // must match the column's kind, so a flag column pointed at a vector of ints does not compile.
  // The order here is the order in which values are read, and so decides which of several bad
  // values is reported.
  static const std::vector<Column> cols = {
      whole("GameController", "Cost_Revive", +[](LevelTable& t) -> auto& { return t.game_controller.Cost_Revive; }, 0),
      whole("GameController", "GiftCoinsPassLevel", +[](LevelTable& t) -> auto& { return t.game_controller.GiftCoinsPassLevel; }, 0),
      whole("GameController", "LifeEnemyForNextLevel", +[](LevelTable& t) -> auto& { return t.game_controller.LifeEnemyForNextLevel; }, 1),
      whole("GameController", "EnemyMagiaForNextLevel", +[](LevelTable& t) -> auto& { return t.game_controller.EnemyMagiaForNextLevel; }, 0),
      whole("GameController", "PointsForNextLevel", +[](LevelTable& t) -> auto& { return t.game_controller.PointsForNextLevel; }, 1),
      real("GameController", "LifeBossForLevels", +[](LevelTable& t) -> auto& { return t.game_controller.LifeBossForLevels; }, 0),
      text("GameController", "Bosses", +[](LevelTable& t) -> auto& { return t.game_controller.Bosses; }),
      flag("GameController", "ActivateBoss", +[](LevelTable& t) -> auto& { return t.game_controller.ActivateBoss; }),
      flag("GameController", "ActivateMiniBoss", +[](LevelTable& t) -> auto& { return t.game_controller.ActivateMiniBoss; }),
      text("GameController", "MiniBosses", +[](LevelTable& t) -> auto& { return t.game_controller.MiniBosses; }),
      flag("GameController", "GetLevelBonnus", +[](LevelTable& t) -> auto& { return t.game_controller.GetLevelBonnus; }),
      flag("GameController", "Victory", +[](LevelTable& t) -> auto& { return t.game_controller.Victory; }),
      whole("GameController", "disparos", +[](LevelTable& t) -> auto& { return t.game_controller.disparos; }, 1),
      whole("GameController", "coin_ads", +[](LevelTable& t) -> auto& { return t.game_controller.coin_ads; }, 0),

      flag("NewEnemysController", "active_new_enemys", +[](LevelTable& t) -> auto& { return t.new_enemys_controller.active_new_enemys; }),
      real("NewEnemysController", "velocityTank", +[](LevelTable& t) -> auto& { return t.new_enemys_controller.velocityTank; }, 1),
      whole("NewEnemysController", "life_basic_enemy", +[](LevelTable& t) -> auto& { return t.new_enemys_controller.life_basic_enemy; }, 1),
      whole("NewEnemysController", "life_tank_enemy", +[](LevelTable& t) -> auto& { return t.new_enemys_controller.life_tank_enemy; }, 1),
      whole("NewEnemysController", "ataque_basic", +[](LevelTable& t) -> auto& { return t.new_enemys_controller.ataque_basic; }, 0),
      whole("NewEnemysController", "ataque_pro", +[](LevelTable& t) -> auto& { return t.new_enemys_controller.ataque_pro; }, 0),
      whole("NewEnemysController", "max_waves_for_level", +[](LevelTable& t) -> auto& { return t.new_enemys_controller.max_waves_for_level; }, 0),
      whole("NewEnemysController", "max_count_enemy", +[](LevelTable& t) -> auto& { return t.new_enemys_controller.max_count_enemy; }, 1),
      real("NewEnemysController", "time_to_call", +[](LevelTable& t) -> auto& { return t.new_enemys_controller.time_to_call; }, 2),
      flag("NewEnemysController", "ActiveSkills", +[](LevelTable& t) -> auto& { return t.new_enemys_controller.ActiveSkills; }),

      whole("Intanciate_grid", "max", +[](LevelTable& t) -> auto& { return t.intanciate_grid.max; }, 1),
      real("Intanciate_grid", "time_to_call_enemy", +[](LevelTable& t) -> auto& { return t.intanciate_grid.time_to_call_enemy; }, 0.1),
      whole("Intanciate_grid", "min_toattack", +[](LevelTable& t) -> auto& { return t.intanciate_grid.min_toattack; }, 0),
      whole("Intanciate_grid", "max_toattack", +[](LevelTable& t) -> auto& { return t.intanciate_grid.max_toattack; }, 0),

      whole("ui_miniboss", "list_damage_for_level", +[](LevelTable& t) -> auto& { return t.ui_miniboss.list_damage_for_level; }, 0),
      whole("Boss_Damage_Control", "points_to_damage", +[](LevelTable& t) -> auto& { return t.boss_damage_control.points_to_damage; }, 0, kMostWeakPoints),

      flag("Avances_data", "GetGifSkill", +[](LevelTable& t) -> auto& { return t.avances_data.GetGifSkill; }),
      flag("Avances_data", "GETADS", +[](LevelTable& t) -> auto& { return t.avances_data.GETADS; }),
      flag("Avances_data", "GETCOIN_LEVEL", +[](LevelTable& t) -> auto& { return t.avances_data.GETCOIN_LEVEL; }),
      flag("Avances_data", "GETRATEGAME", +[](LevelTable& t) -> auto& { return t.avances_data.GETRATEGAME; }),

      text("BACKGROUND_CHANGE", "backgrounds", +[](LevelTable& t) -> auto& { return t.background_change.backgrounds; }),
      flag("BACKGROUND_CHANGE", "change", +[](LevelTable& t) -> auto& { return t.background_change.change; }),

      flag("lc_data", "Ya_Lo_Pase", +[](LevelTable& t) -> auto& { return t.lc_data.Ya_Lo_Pase; }),
      real("lc_data", "barra_scaler", +[](LevelTable& t) -> auto& { return t.lc_data.barra_scaler; }, 0, 1),
      whole("lc_data", "starts", +[](LevelTable& t) -> auto& { return t.lc_data.starts; }, 0, 3),
  };
  return cols;
}

// A stream prints 0.1 as "0.1", where std::to_string would give "0.100000".
std::string number_text(double v) {
  std::ostringstream s;
  s << v;
  return s.str();
}

// top is the limit of the value's type. With lo 0 and hi 12 the text ends in "from 0 to 12"; with
// lo 1 and hi equal to top it stops at "from 1".
std::string range_text(const char* kind, double lo, double hi, double top) {
  std::string r = std::string("must be ") + kind + " from " + number_text(lo);
  if (hi < top) r += " to " + number_text(hi);
  return r;
}

// For faults of the file as a whole, where there is no level or field to name.
[[noreturn]] void fail_file(const std::string& what) { throw DataError(std::string("data file ") + kFile + ": " + what); }

// Where a value sits, for the one message a bad file gives.
struct At {
  int level;
  [[noreturn]] void fail(const std::string& field, const std::string& what) const {
    throw DataError(std::string("data file ") + kFile + ", level " + std::to_string(level) + ", field '" + field + "': " + what);
  }
};

// Appends exactly one value to the column's vector, or throws before touching it. The value's
// index is therefore the number of entries read before it, which is why entries must arrive in
// level order.
void read_value(const At& at, const Column& c, const json& v, LevelTable& table) {
  const std::string field = std::string(c.cls) + "." + c.name;
  if (auto* g = std::get_if<IntGet>(&c.get)) {
    std::string what = range_text("a whole number", c.lo, c.hi, double(INT_MAX));
    // Judged by how the number is written: 5 passes, 5.0 is a floating-point value and does not.
    if (!v.is_number_integer()) at.fail(field, what);
    // Going through double keeps a very large unsigned number large instead of wrapping it to a
    // negative one, so it fails the upper limit. The cast to int happens after that check, when
    // the value is known to fit.
    double x = v.is_number_unsigned() ? double(v.get<std::uint64_t>()) : double(v.get<std::int64_t>());
    if (x < c.lo || x > c.hi) at.fail(field, what);
    (*g)(table).push_back(int(x));
  } else if (auto* g = std::get_if<FloatGet>(&c.get)) {
    std::string what = range_text("a number", c.lo, c.hi, double(std::numeric_limits<float>::max()));
    // A number written without a decimal point is accepted too, so 4 is fine in a float column.
    if (!v.is_number()) at.fail(field, what);
    double x = v.get<double>();
    if (!std::isfinite(x) || x < c.lo || x > c.hi) at.fail(field, what);
    (*g)(table).push_back(float(x));
  } else if (auto* g = std::get_if<BoolGet>(&c.get)) {
    if (!v.is_boolean()) at.fail(field, "must be true or false");
    (*g)(table).push_back(v.get<bool>());
  } else if (auto* g = std::get_if<TextGet>(&c.get)) {
    if (!v.is_string()) at.fail(field, "must be a text");
    (*g)(table).push_back(v.get<std::string>());
  }
}

// Rules between fields of one entry, after each field has passed on its own.
void check_entry(const At& at, const LevelTable& t) {
  // Entry n is checked straight after its values were appended, so index n exists in each vector
  // read below and is its last element.
  const size_t i = size_t(at.level);
  const auto& gc = t.game_controller;
  if (at.level >= 1 && !gc.Victory[i]) at.fail("GameController.Victory", "must be true on a playable level");
  if (gc.ActivateBoss[i] && gc.ActivateMiniBoss[i])
    at.fail("GameController.ActivateMiniBoss", "must be false where ActivateBoss is set (one fight per level)");
  // The column itself allows 0, so that levels without a fight can carry it; a fight needs at
  // least 1.
  if ((gc.ActivateBoss[i] || gc.ActivateMiniBoss[i]) && gc.LifeBossForLevels[i] < 1)
    at.fail("GameController.LifeBossForLevels", "must be at least 1 on a boss or mini-boss level");
  if (gc.ActivateBoss[i] && gc.Bosses[i].empty())
    at.fail("GameController.Bosses", "must name the boss template where ActivateBoss is set");
  if (gc.ActivateMiniBoss[i] && gc.MiniBosses[i].empty())
    at.fail("GameController.MiniBosses", "must name the mini-boss template where ActivateMiniBoss is set");
  // Points are shown three at a time and the last group must end the list.
  const int points = t.boss_damage_control.points_to_damage[i];
  // Together with the column's range of 0 to kMostWeakPoints (12), this leaves 0, 3, 6, 9 and 12
  // as valid counts.
  if (points % 3 != 0) at.fail("Boss_Damage_Control.points_to_damage", "must be a multiple of 3");
  // 0 is a multiple of 3 and passes the check above, so a boss level needs this one as well.
  if (gc.ActivateBoss[i] && points < 3) at.fail("Boss_Damage_Control.points_to_damage", "must be at least 3 where ActivateBoss is set");
  const auto& grid = t.intanciate_grid;
  // Equal values pass and give a fixed number.
  if (grid.max_toattack[i] < grid.min_toattack[i])
    at.fail("Intanciate_grid.max_toattack", "must be at least min_toattack (" + std::to_string(grid.min_toattack[i]) + ")");
  if (at.level == 0 && !t.lc_data.Ya_Lo_Pase[0])
    at.fail("lc_data.Ya_Lo_Pase", "must be true in the start entry (it opens level 1)");
}

void read_entry(const At& at, const json& e, LevelTable& table) {
  if (!e.is_object()) at.fail("(entry)", "must be an object holding the level's classes");
  auto lv = e.find("level");
  if (lv == e.end()) at.fail("level", "missing");
  // The number in the entry must agree with its position, so an entry that was inserted, dropped
  // or swapped is caught here instead of shifting values onto the wrong levels.
  if (!lv->is_number_integer() || lv->get<std::int64_t>() != at.level)
    at.fail("level", "must be " + std::to_string(at.level) + ", the entry's place in the list (found " + lv->dump() + ")");

  // Both lookup sets are derived from the columns, so a new column is accepted here without a
  // second list to maintain.
  static const std::set<std::string> classes = [] {
    std::set<std::string> s;
    for (const Column& c : columns()) s.insert(c.cls);
    return s;
  }();
  static const std::set<std::string> known(level_field_names().begin(), level_field_names().end());
  // Unknown keys are looked for before any column is read. A misspelt field is thus reported under
  // the name found in the file, not as the correct name being missing.
  for (const auto& [key, value] : e.items()) {
    if (key == "level") continue;
    if (!classes.count(key)) at.fail(key, "unknown class");
    if (!value.is_object()) at.fail(key, "must be an object of the class's fields");
    for (const auto& [name, unused] : value.items()) {
      if (!known.count(key + "." + name)) at.fail(key + "." + name, "unknown field");
    }
  }
  // Walking the columns rather than the file's keys makes every field required and grows every
  // vector by one per entry. The loop above has already made sure that a class found here is an
  // object.
  for (const Column& c : columns()) {
    auto cls = e.find(c.cls);
    if (cls == e.end()) at.fail(c.cls, "missing");
    auto v = cls->find(c.name);
    if (v == cls->end()) at.fail(std::string(c.cls) + "." + c.name, "missing");
    read_value(at, c, *v, table);
  }
  check_entry(at, table);
}

json read_file(const std::string& dir) {
  std::ifstream in(std::filesystem::path(dir) / kFile);
  if (!in) fail_file("cannot be read from " + dir);
  std::stringstream ss;
  ss << in.rdbuf();
  try {
    // Parse errors are caught below and rethrown as DataError, so a syntax mistake reads like the
    // other messages about this file.
    return json::parse(ss.str());
  } catch (const json::parse_error& e) {
    // Keep the reader's own words ("parse error at line 3, column 5: ...") without its tag.
    std::string why = e.what();
    // The library's text starts with a bracketed tag; the cut falls just after "] ". If that mark
    // is not found, the text is kept whole.
    if (auto p = why.find("] "); p != std::string::npos) why = why.substr(p + 2);
    fail_file("not valid JSON (" + why + ")");
  }
}

}  // namespace

// Built once from the columns, in their order, and kept for the life of the program, so the
// returned reference stays valid. read_entry uses the same names to recognise fields.
const std::vector<std::string>& level_field_names() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> n;
    for (const Column& c : columns()) n.push_back(std::string(c.cls) + "." + c.name);
    return n;
  }();
  return names;
}

LevelTable load_levels(const std::string& data_dir) {
  json root = read_file(data_dir);
  const std::string needs = "needs " + std::to_string(kLevelEntries) + " (levels 0 to " + std::to_string(kLevelEntries - 1) + ")";
  if (!root.is_array()) fail_file("must hold a list of level entries; it " + needs);
  const int count = int(root.size());
  // Entries count from 0, so the first absent level has the number count: a list of 100 entries
  // holds levels 0 to 99 and the message names level 100.
  if (count < kLevelEntries)
    At{count}.fail("level", "missing: the list holds " + std::to_string(count) + " entries and " + needs);
  // The first surplus entry sits at index kLevelEntries, so that is the level named.
  if (count > kLevelEntries)
    At{kLevelEntries}.fail("level", "no such level: the list holds " + std::to_string(count) + " entries and " + needs);

  LevelTable table;
  // The ascending order is essential: values are appended, and a vector's index equals the level
  // number only if entry 0 goes first and none is skipped.
  for (int i = 0; i < kLevelEntries; ++i) read_entry(At{i}, root[size_t(i)], table);
  return table;
}

// Hands over the game_controller group alone; the other groups stay in the table for whoever needs
// them, as link_background does with background_change. A field added to this group needs a line
// here too, or the controller never receives it.
void apply_levels(const LevelTable& table, GameController& gc) {
  const auto& t = table.game_controller;
  gc.Cost_Revive = t.Cost_Revive;
  gc.GiftCoinsPassLevel = t.GiftCoinsPassLevel;
  gc.LifeEnemyForNextLevel = t.LifeEnemyForNextLevel;
  gc.EnemyMagiaForNextLevel = t.EnemyMagiaForNextLevel;
  gc.PointsForNextLevel = t.PointsForNextLevel;
  gc.LifeBossForLevels = t.LifeBossForLevels;
  gc.Bosses = t.Bosses;
  gc.ActivateBoss = t.ActivateBoss;
  gc.ActivateMiniBoss = t.ActivateMiniBoss;
  gc.MiniBosses = t.MiniBosses;
  gc.GetLevelBonnus = t.GetLevelBonnus;
  gc.Victory = t.Victory;
  gc.disparos = t.disparos;
  gc.coin_ads = t.coin_ads;
}

}  // namespace scenes
