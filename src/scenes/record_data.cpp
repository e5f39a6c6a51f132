/*
 * Reads records.json, which holds the starting values of the saved classes and the gifts of the
 * missions, and refuses the file with a DataError naming the entry and field at fault. For the
 * starting values, read_record_starts parses the text, rejects unknown entries, then takes each
 * class in turn: read_entry passes a StartReader through the class's own field list, and a check
 * function then tests rules that span fields where there are some. The gifts sit in the same file
 * but are read apart, by read_mission_gifts, which returns them instead of writing to an owner.
 */
#include "scenes/record_data.h"

#include <climits>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <set>
#include <sstream>
#include <vector>

#include <nlohmann/json.hpp>

#include "scenes/data.h"
#include "assets/sprites.h"
#include "equipment/shop_data.h"
#include "levelmap/lc_data.h"
#include "missions/MisionController.h"
#include "rewards/Ruleta_Controller.h"
#include "skills/SkillActiveInScene.h"
#include "skills/Skills_set_info.h"

namespace scenes {
namespace {

using nlohmann::json;

constexpr const char* kFile = "records.json";
constexpr const char* kGifts = "mission_gifts";
static_assert(shop_data::kItems == assets::kEquipCount, "the owned flags cover every item of the catalogues");

// Remembers which entry is being read so errors can name it. A missing field gives: data file
// records.json, entry shop_data, field 'candado_hat': missing.
struct At {
  std::string entry;
  [[noreturn]] void fail(std::string_view field, const std::string& what) const {
    throw DataError(std::string("data file ") + kFile + ", entry " + entry + ", field '" + std::string(field) +
                    "': " + what);
  }
};

// Words a range for an error message. INT_MAX counts as no upper limit: (0, INT_MAX) gives "from
// 0" and (1, 5) gives "from 1 to 5".
std::string from_text(long long lo, long long hi) {
  std::string r = "from " + std::to_string(lo);
  if (hi < INT_MAX) r += " to " + std::to_string(hi);
  return r;
}

// Reads one class's entry through its field list. Every listed field must be present (except
// those the class or another file sets), of its type, arrays exactly as long as the game's
// tables, whole numbers within their bounds (never negative: no starting value is), numbers
// finite and not negative; a field that is not listed is an error.
class StartReader {
 public:
  // The entry is kept by reference, so the parsed JSON must outlive the reader. Names in not_here
  // are fields the class lists but this file may not set.
  StartReader(At at, const json& entry, std::set<std::string, std::less<>> not_here)
      : at_(std::move(at)), entry_(entry), not_here_(std::move(not_here)) {}

  // The overloads are what a class's field list calls, chosen by the type of the field. Each one
  // overwrites the live value only when find returns a JSON value.
  void operator()(std::string_view name, int& v) { read_int(name, v, 0, INT_MAX); }
  // A negative lower bound is raised to 0: a field that may be -1 during play still cannot start
  // there.
  void operator()(std::string_view name, int& v, int lo, int hi) { read_int(name, v, std::max(lo, 0), hi); }
  void operator()(std::string_view name, float& v) {
    if (const json* j = find(name)) v = float(real(name, *j, "a number"));
  }
  void operator()(std::string_view name, double& v) {
    if (const json* j = find(name)) v = real(name, *j, "a number");
  }
  void operator()(std::string_view name, bool& v) {
    if (const json* j = find(name)) {
      if (!j->is_boolean()) at_.fail(name, "must be true or false");
      v = j->get<bool>();
    }
  }
  void operator()(std::string_view name, std::string& v) {
    if (const json* j = find(name)) {
      if (!j->is_string()) at_.fail(name, "must be a text");
      v = j->get<std::string>();
    }
  }
  template <class E>
  void operator()(std::string_view name, std::vector<E>& v, std::size_t min_len = 0) {
    const json* j = find(name);
    // A null here means the field is set elsewhere, so the live list stays as it is.
    if (!j) return;
    // The live array has the table's length already; a field the game indexes asks for it too.
    const std::size_t len = std::max(min_len, v.size());
    // The longer of the two lengths is required exactly: a live list of 8 with min_len 4 needs 8
    // elements, and an empty one with min_len 4 needs 4.
    const std::string what = "must be a list of " + std::to_string(len) + " " + element_words<E>();
    if (!j->is_array() || j->size() != len) at_.fail(name, what);
    // Collected in a separate list, so a bad element throws before the live list is touched.
    std::vector<E> next;
    for (const json& e : *j) next.push_back(element<E>(name, e, what));
    v = std::move(next);
  }
  // Fields with bounds of their own: the starting value must lie within them too.
  void operator()(std::string_view name, float& v, float lo, float hi) {
    (*this)(name, v);
    // The plain overload has already stored the value, so the test reads it from v. A field set
    // elsewhere is skipped, since v then did not come from this file.
    if (present(name) && !(v >= lo && v <= hi)) at_.fail(name, "must be a number from " + bounds(lo, hi));
  }
  template <class E>
  void operator()(std::string_view name, std::vector<E>& v, std::size_t len, E lo, E hi) {
    (*this)(name, v, len);
    // As with a single number, a list this file does not set is not judged.
    if (!present(name)) return;
    for (const E& e : v)
      if (!(e >= lo && e <= hi)) at_.fail(name, "must be a list of " + std::to_string(len) + " numbers from " + bounds(lo, hi));
  }
  // References between objects have no place in the file. The name is not marked as seen, so
  // finish rejects such a key if it does appear.
  void ref(std::string_view) {}

  // Fields in the file that the class does not list.
  void finish() const {
    // Run only after the field list has been walked, because find fills seen_ on the way. A
    // leftover key is reported as set elsewhere if it is in not_here_, otherwise as unknown.
    for (const auto& [key, unused] : entry_.items()) {
      if (!seen_.count(key)) at_.fail(key, not_here_.count(key) ? "is not set here" : "unknown field");
    }
  }

 private:
  template <class E>
  static std::string bounds(E lo, E hi) {
    // A stream prints floats briefly: 0.5 and 2 read "0.5 to 2", where std::to_string would write
    // six decimals.
    std::ostringstream out;
    out << lo << " to " << hi;
    return out.str();
  }
  bool present(std::string_view name) const { return !not_here_.count(name) && entry_.contains(name); }
  // The single gate for reading a field: null when it is set elsewhere, an error when it is
  // missing, otherwise its value, with the name noted for finish.
  const json* find(std::string_view name) {
    if (not_here_.count(name)) return nullptr;
    seen_.insert(std::string(name));
    auto it = entry_.find(name);
    if (it == entry_.end()) at_.fail(name, "missing");
    return &*it;
  }
  void read_int(std::string_view name, int& v, int lo, int hi) {
    if (const json* j = find(name)) v = whole(name, *j, lo, hi, "must be a whole number " + from_text(lo, hi));
  }
  int whole(std::string_view name, const json& j, int lo, int hi, const std::string& what) const {
    // Judged by how the number is written: 3 passes, while 3.0 is a floating-point value in JSON
    // and fails.
    if (!j.is_number_integer()) at_.fail(name, what);
    // Compared in a wide type before narrowing, so 3000000000 is refused as above INT_MAX instead
    // of wrapping to a negative int.
    long double x = j.is_number_unsigned() ? (long double)j.get<std::uint64_t>() : (long double)j.get<std::int64_t>();
    if (x < lo || x > hi) at_.fail(name, what);
    return int(x);
  }
  double real(std::string_view name, const json& j, const std::string& kind) const {
    const std::string what = "must be " + kind + " from 0";
    if (!j.is_number()) at_.fail(name, what);
    double x = j.get<double>();
    // The float maximum applies to double fields as well; for float fields it keeps the later
    // narrowing from overflowing.
    if (!std::isfinite(x) || x < 0 || x > std::numeric_limits<float>::max()) at_.fail(name, what);
    return x;
  }
  template <class E>
  static std::string element_words() {
    // These words must agree with what element accepts for the same type, since they become its
    // error text.
    if constexpr (std::is_same_v<E, bool>) return "true or false";
    else if constexpr (std::is_same_v<E, int>) return "whole numbers from 0";
    else if constexpr (std::is_same_v<E, std::string>) return "texts";
    else return "numbers from 0";
  }
  // Checks and converts one list element. The message passed in describes the whole list, so an
  // error names the field but not the position of the bad element.
  template <class E>
  E element(std::string_view name, const json& e, const std::string& what) const {
    if constexpr (std::is_same_v<E, bool>) {
      if (!e.is_boolean()) at_.fail(name, what);
      return e.get<bool>();
    } else if constexpr (std::is_same_v<E, int>) {
      return whole(name, e, 0, INT_MAX, what);
    } else if constexpr (std::is_same_v<E, std::string>) {
      if (!e.is_string()) at_.fail(name, what);
      return e.get<std::string>();
    } else {
      if (!e.is_number()) at_.fail(name, what);
      double x = e.get<double>();
      if (!std::isfinite(x) || x < 0 || x > std::numeric_limits<float>::max()) at_.fail(name, what);
      return E(x);
    }
  }

  At at_;
  // Only a reference; read_entry keeps the reader no longer than the JSON it points into.
  const json& entry_;
  std::set<std::string, std::less<>> not_here_;
  std::set<std::string, std::less<>> seen_;
};

// Works for any class with a fields function that accepts the reader, so the class's own list
// decides which keys the file must hold.
template <class T>
void read_entry(const json& root, const char* cls, T& owner, std::set<std::string, std::less<>> not_here = {}) {
  At at{cls};
  auto it = root.find(cls);
  if (it == root.end()) at.fail("(entry)", "missing");
  if (!it->is_object()) at.fail("(entry)", "must be an object of the class's fields");
  StartReader r(at, *it, std::move(not_here));
  // Values go straight into the live object as the list is walked; if a later field throws, the
  // earlier ones are already changed.
  owner.fields(r);
  r.finish();
}

// Rules between fields of one entry, after each has passed on its own.
void check_shop(const shop_data& s) {
  // What is worn must be owned. If Tengo_puesto_Hat is 3, candado_hat[3] must be true. The index
  // is used as it stands, so the class's field bounds must already keep it inside the list.
  At at{"shop_data"};
  auto owned = [&](const char* field, const char* flags, const std::vector<bool>& f, int i) {
    if (!f[size_t(i)]) at.fail(field, std::string("must name an owned item (") + flags + "[" + std::to_string(i) + "] is false)");
  };
  owned("Tengo_puesto_Ropa", "candado_ropa", s.candado_ropa, s.Tengo_puesto_Ropa);
  owned("Tengo_puesto_Hat", "candado_hat", s.candado_hat, s.Tengo_puesto_Hat);
  owned("Tengo_puesto_Arma", "candado_arma", s.candado_arma, s.Tengo_puesto_Arma);
}

void check_slots(const SkillActiveInScene& a) {
  At at{"SkillActiveInScene"};
  // Has to come first: the loop below uses the saved skill numbers as indices into Estoy_Activo.
  if (!a.slots_name_skills())
    at.fail("Save_Positions_skill", "must hold skill indices from 0 to " + std::to_string(SkillActiveInScene::kSkills - 1));
  int taken = 0;
  for (int k = 0; k < SkillActiveInScene::kSlots; ++k) {
    // Free slots are skipped, so the skill number they hold is not required to be active.
    if (!a.ocupado[size_t(k)]) continue;
    ++taken;
    int skill = a.Save_Positions_skill[size_t(k)];
    if (!a.Estoy_Activo[size_t(skill)])
      at.fail("Estoy_Activo", "must be true for skill " + std::to_string(skill) + ", held by slot " + std::to_string(k));
  }
  // The stored count has to match the flags: with two slots taken, a _count_ocupado of 3 is
  // refused and the message gives 2.
  if (a._count_ocupado != taken)
    at.fail("_count_ocupado", "must be the number of taken slots (" + std::to_string(taken) + ")");
}

void check_missions(const MisionController& m) {
  At at{"MisionController"};
  // The targets grow by claims up to these; a start above them would never be reached again.
  auto target = [&](const char* field, int v, int top) {
    if (v < 1 || v > top) at.fail(field, "must be a whole number from 1 to " + std::to_string(top));
  };
  const auto& top = MisionController::kTop;
  // Positions in kTop follow the order enemy, ara, tank, bird, and each target must be paired with
  // its own limit.
  target("suma_enemy", m.suma_enemy, top[0]);
  target("suma_ara", m.suma_ara, top[1]);
  target("suma_tank", m.suma_tank, top[2]);
  target("suma_bird", m.suma_bird, top[3]);
}

// The highest start allowed is one below kLevels: if that were 50, 49 would pass and 50 would not.
void check_map(const lc_data& lc) {
  if (lc.maxLevel < 1 || lc.maxLevel > lc_data::kLevels - 1)
    At{"lc_data"}.fail("maxLevel", "must be a whole number from 1 to " + std::to_string(lc_data::kLevels - 1) +
                                       " at the start");
}

}  // namespace

// Fills the owners in place, one class after another. If a later entry fails, the earlier classes
// already hold the file's values, so a caller that catches the error should not go on using them.
void read_record_starts(std::string_view text, const RecordOwners& o) {
  // The last argument turns off the parser's own exceptions; bad text comes back as a discarded
  // value and is reported as a DataError like the other errors.
  json root = json::parse(text, nullptr, false);
  if (root.is_discarded()) throw DataError(std::string("data file ") + kFile + ": not valid JSON");
  if (!root.is_object()) throw DataError(std::string("data file ") + kFile + ": must hold one JSON object");
  // A class added to the file needs its name here as well as a read_entry call below; without the
  // name its entry is refused as unknown.
  static const std::set<std::string, std::less<>> classes = {"lc_data", "shop_data", "Skills_set_info",
                                                             "SkillActiveInScene", "MisionController",
                                                             "Ruleta_Controller"};
  // Done before any owner is written, so a misspelt entry name changes nothing. The gifts entry is
  // let through but not examined here.
  for (const auto& [key, unused] : root.items()) {
    if (!classes.count(key) && key != kGifts) At{key}.fail("(entry)", "unknown class");
  }
  // The season fields are set at creation, the per-level arrays come from levels.json.
  read_entry(root, "lc_data", *o.lc, {"season", "min", "max", "Ya_Lo_Pase", "barra_scaler", "starts"});
  // The cross-field checks look at the live object, so each must follow the read_entry for its
  // class.
  check_map(*o.lc);
  read_entry(root, "shop_data", *o.shop);
  check_shop(*o.shop);
  read_entry(root, "Skills_set_info", *o.skills);
  read_entry(root, "SkillActiveInScene", *o.slots);
  check_slots(*o.slots);
  read_entry(root, "MisionController", *o.missions);
  check_missions(*o.missions);
  // Only the prize tables come from here; the rest is the wheel's running state.
  read_entry(root, "Ruleta_Controller", *o.roulette,
             {"girando", "work_rulete", "velocity", "Number_chosse", "random_coin", "cofre_anim_number", "Decide",
              "save_number", "real_random", "dontrepeatani", "random_skill", "gift_pending"});
}

namespace {
// Reads the whole file as text. Each load function calls it anew, so starting values and gifts
// parse the file separately.
std::string file_text(const std::string& data_dir) {
  std::ifstream in(std::filesystem::path(data_dir) / kFile);
  if (!in) throw DataError(std::string("data file ") + kFile + ": cannot be read from " + data_dir);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}
}  // namespace

void load_record_starts(const std::string& data_dir, const RecordOwners& owners) {
  read_record_starts(file_text(data_dir), owners);
}

// Stands on its own: it needs no owners and ignores the class entries beside the gifts.
MissionGifts read_mission_gifts(std::string_view text) {
  json root = json::parse(text, nullptr, false);
  if (root.is_discarded() || !root.is_object()) throw DataError(std::string("data file ") + kFile + ": not valid JSON");
  At at{kGifts};
  if (!root.contains(kGifts) || !root[kGifts].is_object()) at.fail("(entry)", "must be present and hold an object");
  const json& g = root[kGifts];
  // The member pointer says which list of MissionGifts a tier fills, so one loop can serve all
  // three.
  struct Tier {
    const char* field;
    size_t count;
    std::set<std::string> allowed;
    std::vector<std::string> MissionGifts::*out;
  };
  // Each allowed set matches the gifts that have a claim handler for that tier in kGifts of
  // missions.cpp. Allowing a name here without a handler there would give its claim button a null
  // function.
  const Tier tiers[] = {{"basic", MisionController::kBasic, {"coins", "basic", "golden"}, &MissionGifts::basic},
                        {"mini", MisionController::kSeasons, {"basic", "golden", "purple"}, &MissionGifts::mini},
                        {"boss", MisionController::kSeasons, {"golden", "purple"}, &MissionGifts::boss}};
  MissionGifts out;
  for (const auto& [key, unused] : g.items())
    if (key != "basic" && key != "mini" && key != "boss") at.fail(key, "unknown field");
  for (const Tier& t : tiers) {
    // The set is sorted, so the basic tier's message lists "basic, coins, golden" whatever order
    // the table uses.
    std::string allowed;
    for (const auto& a : t.allowed) {
      if (!allowed.empty()) allowed += ", ";
      allowed += a;
    }
    const std::string what = "must be an array of " + std::to_string(t.count) + " gifts, each one of " + allowed;
    // The presence test must come first, because indexing a const JSON object with a missing key
    // is undefined.
    if (!g.contains(t.field) || !g[t.field].is_array() || g[t.field].size() != t.count) at.fail(t.field, what);
    for (const json& e : g[t.field]) {
      // Checks the type before asking for the text, since get on a non-string would throw the JSON
      // library's own error without the field's name.
      if (!e.is_string() || !t.allowed.count(e.get<std::string>())) at.fail(t.field, what);
      (out.*t.out).push_back(e.get<std::string>());
    }
  }
  return out;
}

MissionGifts load_mission_gifts(const std::string& data_dir) { return read_mission_gifts(file_text(data_dir)); }

}  // namespace scenes
