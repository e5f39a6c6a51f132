/*
 * Checks that structs survive a trip through JSON text, and that bad text cannot damage a live
 * struct. Each sample type lists its members once in fields(), and that one list drives
 * write_record, record_json and read_record, so names, order and limits agree between them.
 * Reading goes field by field: a missing or unknown key changes nothing, while a wrong value
 * leaves its field alone, adds its path to skipped and logs one warning. Text that does not parse,
 * or whose top level is not an object, is refused whole. The fixture collects the warnings so that
 * tests can count them.
 */
#include "core/record.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <nlohmann/json.hpp>
#include <random>

#include "core/log.h"

namespace {

struct Example {
  int season = 1;
  std::vector<int> stars;
  std::string name;
  bool on = false;
  float x = 0;
  template <class V>
  void fields(V& v) {
    v("season", season);
    // On reading, 161 is the exact length a stored array must have; 160 and 162 entries are both
    // refused. Writing does not apply it, so a shorter vector is still written as it stands.
    v("stars", stars, 161);
    v("name", name);
    v("on", on);
    v("x", x);
  }
};

struct Item {
  int id = 0;
  // The member defaults matter: array elements are read into a new Item, so a key missing from the
  // text ends up as 0, 1 or an empty tag.
  int level = 1;
  std::string tag;
  bool operator==(const Item&) const = default;
  template <class V>
  void fields(V& v) {
    v("id", id);
    // Both limits are inclusive: 1 and 160 are taken, 0 and 161 are skipped.
    v("level", level, 1, 160);
    v("tag", tag);
  }
};

struct Hero {
  // Warnings name the record by this string. Example has no such member and is reported under its
  // type name instead.
  static constexpr const char* record_name = "hero";
  Item weapon;
  std::vector<Item> items;
  std::vector<float> speeds;
  std::vector<double> odds;
  std::vector<bool> flags;
  std::vector<std::string> names;
  double gold = 0;
  bool operator==(const Hero&) const = default;
  template <class V>
  void fields(V& v) {
    v("weapon", weapon);
    // Holds a place in the key order without a member behind it: it is written as null, and
    // whatever is stored there is ignored on reading.
    v.ref("ui_anim");
    // For this vector of structs the 1 acts as a minimum: an empty array is refused, while one or
    // two elements are taken. The vectors below give no length, so flags can go from five entries
    // to three.
    v("items", items, 1);
    v("speeds", speeds);
    v("odds", odds);
    v("flags", flags);
    v("names", names);
    v("gold", gold);
  }
};

std::vector<int> iota_stars(int n) {
  std::vector<int> v(n);
  // Values cycle through 0 to 3, so a table that was shifted, refilled or partly overwritten
  // compares unequal.
  for (int i = 0; i < n; ++i) v[i] = i % 4;
  return v;
}

Hero sample_hero() {
  Hero h;
  h.weapon = {7, 12, "sword"};
  // The values sit on edges on purpose: level 160 is the highest allowed, the quotes need
  // escaping, and the names below include an empty and a non-ASCII one.
  h.items = {{1, 1, "hat"}, {2, 160, "suit \"gold\""}};
  h.speeds = {0.5f, 1.f, 0.1f, -3.25f};
  h.odds = {0.1, 1e-9, 2.0};
  h.flags = {true, false, true};
  h.names = {"Ann", "", "Zoë"};
  h.gold = 1234.5;
  return h;
}

class RecordTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The line arrives as a view, so it is copied into a string to outlive the call. Lines below
    // Warning are dropped, which keeps the counts in the tests about skipped or refused input
    // only.
    core::set_log_sink([this](core::LogLevel level, std::string_view line) {
      if (level >= core::LogLevel::Warning) warnings.emplace_back(line);
    });
  }
  // The sink captured this fixture, so it must be replaced before the fixture is destroyed, or a
  // later log line would write into a dead vector.
  void TearDown() override { core::set_log_sink({}); }
  std::vector<std::string> warnings;
};

TEST_F(RecordTest, WritesFieldsInDeclarationOrderAsCompactJson) {
  Example e{3, {1, 2, 3}, "Ann", true, 0.5f};
  EXPECT_EQ(core::write_record(e), R"({"season":3,"stars":[1,2,3],"name":"Ann","on":true,"x":0.5})");
  Hero h;
  h.items = {{1, 2, "a"}, {}};
  EXPECT_EQ(core::write_record(h),
            R"({"weapon":{"id":0,"level":1,"tag":""},"ui_anim":null,"items":[{"id":1,"level":2,"tag":"a"},)"
            R"({"id":0,"level":1,"tag":""}],"speeds":[],"odds":[],"flags":[],"names":[],"gold":0})");
}

TEST_F(RecordTest, RecordJsonKeepsOrderAndPrintsLikeWriteRecord) {
  Hero h = sample_hero();
  // The ordered variant is needed because the default nlohmann::json sorts its keys, which would
  // lose the declaration order and make dump() differ from write_record.
  nlohmann::ordered_json j = core::record_json(h);
  std::vector<std::string> keys;
  for (auto& [k, v] : j.items()) keys.push_back(k);
  EXPECT_EQ(keys, (std::vector<std::string>{"weapon", "ui_anim", "items", "speeds", "odds", "flags", "names", "gold"}));
  EXPECT_TRUE(j["ui_anim"].is_null());
  EXPECT_EQ(j.dump(), core::write_record(h));
}

struct FloatCase {
  float value;
  const char* text;
};

TEST_F(RecordTest, FloatsAreWrittenInTheirShortestExactForm) {
  const FloatCase cases[] = {
      {0.5f, "0.5"},
      {1.f, "1"},
      {0.1f, "0.1"},
      {-2.25f, "-2.25"},
      {100.f, "100"},
      {1e-7f, "1e-07"},
      {16777216.f, "16777216"},
      {std::numeric_limits<float>::max(), "3.4028235e+38"},
      {std::numeric_limits<float>::quiet_NaN(), "null"},
      {std::numeric_limits<float>::infinity(), "null"},
  };
  // Shortest means the fewest digits that still give back the same float: 0.1f is "0.1", not the
  // longer digits of its value as a double. JSON has no NaN or infinity, so both become null.
  for (const auto& c : cases) {
    Example e;
    e.x = c.value;
    std::string text = core::write_record(e);
    // x is the last field, so including the closing brace matches the whole number; "0.5" could
    // not pass for the start of "0.55".
    EXPECT_NE(text.find(std::string("\"x\":") + c.text + "}"), std::string::npos) << text;
    EXPECT_EQ(core::record_json(e)["x"].dump(), c.text);
  }
}

struct Numbers {
  std::vector<float> f;
  std::vector<double> d;
  template <class V>
  void fields(V& v) {
    v("f", f);
    v("d", d);
  }
};

TEST_F(RecordTest, FloatsAndDoublesReadBackBitForBit) {
  Numbers out, in;
  std::mt19937 rng(7);
  while (out.f.size() < 100000) {
    std::uint32_t bits = rng();
    float f;
    std::memcpy(&f, &bits, sizeof f);
    // Random bit patterns reach very small, very large and negative values alike. NaN and infinity
    // are left out because they are written as null, which cannot be read back as a number.
    if (std::isfinite(f)) out.f.push_back(f);
  }
  std::mt19937_64 rng64(7);
  while (out.d.size() < 20000) {
    std::uint64_t bits = rng64();
    double d;
    std::memcpy(&d, &bits, sizeof d);
    if (std::isfinite(d)) out.d.push_back(d);
  }
  ASSERT_TRUE(core::read_record(in, core::write_record(out)).ok());
  ASSERT_EQ(in.f.size(), out.f.size());
  ASSERT_EQ(in.d.size(), out.d.size());
  // Bytes are compared because == would accept 0.0 where -0.0 was written.
  for (std::size_t i = 0; i < out.f.size(); ++i)
    ASSERT_EQ(std::memcmp(&in.f[i], &out.f[i], sizeof(float)), 0) << out.f[i];
  for (std::size_t i = 0; i < out.d.size(); ++i)
    ASSERT_EQ(std::memcmp(&in.d[i], &out.d[i], sizeof(double)), 0) << out.d[i];
  // The value in a dump reads back as the same float too.
  Numbers via_json;
  ASSERT_TRUE(core::read_record(via_json, core::record_json(out).dump()).ok());
  EXPECT_EQ(via_json.f, out.f);
}

TEST_F(RecordTest, StringsAreEscapedAndBadUtf8IsReplaced) {
  Example e;
  // The explicit length of 13 keeps the embedded zero byte and the "end" after it; without it the
  // string would stop at the zero.
  e.name = std::string("q\"b\\n\n\t\x01z\0end", 13) + " é漢🙂";
  std::string text = core::write_record(e);
  EXPECT_NE(text.find(R"("q\"b\\n\n\t\u0001z\u0000end é漢🙂")"), std::string::npos) << text;
  Example back;
  ASSERT_TRUE(core::read_record(back, text).ok());
  EXPECT_EQ(back.name, e.name);

  // Bytes that are not UTF-8 would make the parser refuse the whole record.
  const char* bad[] = {"a\xff" "b", "\xc0\xaf", "\xed\xa0\x80", "cut \xe6\xbc"};
  // The four inputs break UTF-8 in different ways: a byte that never occurs in it, an overlong
  // form of a slash, an encoded surrogate, and a three-byte character cut after two bytes.
  for (const char* s : bad) {
    Example b;
    b.name = s;
    b.season = 9;
    Example r;
    ASSERT_TRUE(core::read_record(r, core::write_record(b)).ok()) << s;
    EXPECT_EQ(r.season, 9);
    EXPECT_NE(r.name.find("\xEF\xBF\xBD"), std::string::npos);
    // By default dump() throws on invalid UTF-8, so the replacement must already have been made in
    // the tree that record_json returns.
    EXPECT_NO_THROW(core::record_json(b).dump());
  }
}

TEST_F(RecordTest, ReadingOverwritesOnlyTheFieldsPresent) {
  Example e{5, iota_stars(161), "Bo", true, 2.5f};
  auto r = core::read_record(e, R"({"name":"Cy","x":-1})");
  ASSERT_TRUE(r.ok());
  EXPECT_TRUE(r.skipped.empty());
  EXPECT_EQ(e.name, "Cy");
  EXPECT_EQ(e.x, -1.f);
  EXPECT_EQ(e.season, 5);
  EXPECT_EQ(e.stars, iota_stars(161));
  EXPECT_TRUE(e.on);
  EXPECT_TRUE(warnings.empty());
}

TEST_F(RecordTest, AnArrayReplacesTheLiveOneOnlyAtTheTablesLength) {
  for (int stored : {161, 170}) {
    Example e;
    // The live table has 200 entries, matching neither stored length. What decides is the stored
    // length against the declared 161, not against the vector being replaced.
    e.stars = std::vector<int>(200, 9);
    Example src;
    src.stars = iota_stars(stored);
    auto r = core::read_record(e, core::write_record(src));
    ASSERT_TRUE(r.ok());
    // An over-long table would change its length for every later write.
    EXPECT_EQ(e.stars, stored == 161 ? iota_stars(161) : std::vector<int>(200, 9)) << stored;
    EXPECT_EQ(r.skipped.empty(), stored == 161) << stored;
  }
}

std::string stars_json(int n, const std::string& bad_entry = "") {
  std::string s = "[";
  // The bad entry goes in the middle, index 80 of 161. A reader that stored entries as it went
  // would leave 80 ones behind, which the comparison with the old table would catch.
  for (int i = 0; i < n; ++i) s += (i ? "," : "") + (i == n / 2 && !bad_entry.empty() ? bad_entry : "1");
  return s + "]";
}

struct SkipCase {
  const char* what;
  std::string field;
  std::string value;
};

TEST_F(RecordTest, WrongValuesAreSkippedOneLineEach) {
  // Several cases lie just past a limit: -2147483649 is one below the smallest int, 1e39 is above
  // the largest float, and 160 and 162 entries surround the required 161.
  const SkipCase cases[] = {
      {"string for int", "season", R"("3")"},
      {"fraction for int", "season", "2.5"},
      {"int too big", "season", "3000000000"},
      {"int too small", "season", "-2147483649"},
      {"huge number", "season", "1e30"},
      {"beyond 64 bits", "season", "123456789012345678901234567890"},
      {"bool for int", "season", "true"},
      {"null for int", "season", "null"},
      {"number for string", "name", "5"},
      {"array for string", "name", R"(["a"])"},
      {"number for bool", "on", "1"},
      {"string for float", "x", R"("1")"},
      {"float out of range", "x", "1e39"},
      {"string for array", "stars", R"("x")"},
      {"object for array", "stars", "{}"},
      {"array too short", "stars", stars_json(160)},
      {"array too long", "stars", stars_json(162)},
      {"empty array", "stars", "[]"},
      {"one bad entry", "stars", stars_json(161, R"("2")")},
      {"fraction entry", "stars", stars_json(161, "0.5")},
      {"null entry", "stars", stars_json(161, "null")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    warnings.clear();
    Example e{5, iota_stars(161), "Bo", false, 2.5f};
    // A good field next to the bad one is still taken.
    std::string other = c.field == "on" ? R"("name":"Di")" : R"("on":true)";
    auto r = core::read_record(e, "{" + other + ",\"" + c.field + "\":" + c.value + "}");
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(r.skipped, std::vector<std::string>{c.field});
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("Example"), std::string::npos) << warnings[0];
    EXPECT_NE(warnings[0].find(c.field), std::string::npos) << warnings[0];
    EXPECT_EQ(e.season, 5);
    EXPECT_EQ(e.stars, iota_stars(161));
    EXPECT_EQ(e.x, 2.5f);
    if (c.field == "on") {
      EXPECT_EQ(e.name, "Di");
      EXPECT_FALSE(e.on);
    } else {
      EXPECT_EQ(e.name, "Bo");
      EXPECT_TRUE(e.on);
    }
  }
}

// The value counts, not its spelling: 3.0 and 1e2 are read as 3 and 100, and both extremes of int
// are accepted.
TEST_F(RecordTest, IntsTakeWholeNumbersInRange) {
  struct Case {
    const char* text;
    int expect;
  } cases[] = {{"3.0", 3}, {"-2147483648", INT_MIN}, {"2147483647", INT_MAX}, {"1e2", 100}, {"-0", 0}};
  for (const auto& c : cases) {
    Example e;
    auto r = core::read_record(e, std::string(R"({"season":)") + c.text + "}");
    EXPECT_TRUE(r.skipped.empty()) << c.text;
    EXPECT_EQ(e.season, c.expect) << c.text;
  }
}

TEST_F(RecordTest, IntWithARangeSkipsValuesOutsideIt) {
  struct Case {
    int stored;
    bool taken;
  } cases[] = {{0, false}, {1, true}, {160, true}, {161, false}, {-5, false}};
  for (const auto& c : cases) {
    Item item{1, 50, ""};
    auto r = core::read_record(item, R"({"level":)" + std::to_string(c.stored) + "}");
    // A value out of range is not clamped: a stored 161 leaves level at 50 rather than moving it
    // to 160.
    EXPECT_EQ(item.level, c.taken ? c.stored : 50) << c.stored;
    EXPECT_EQ(r.skipped.empty(), c.taken) << c.stored;
  }
}

struct Bounded {
  std::vector<int> stars = {1, 1, 1};
  std::vector<float> fills = {0.5f, 0.5f};
  float scale = 1.0f;
  template <class V>
  void fields(V& v) {
    // For a vector the length comes first, then inclusive limits for each entry; a single number
    // such as scale takes only the limits. One entry outside them refuses the whole array, so
    // [0,4,2] leaves 1, 1, 1.
    v("stars", stars, 3, 0, 3);
    v("fills", fills, 2, 0.0f, 1.0f);
    v("scale", scale, 0.0f, 10.0f);
  }
};

TEST_F(RecordTest, BoundedFieldsSkipValuesOutsideTheirRange) {
  struct Case {
    const char* text;
    const char* skipped;  // nullptr: taken
  } cases[] = {
      {R"({"stars":[0,3,2]})", nullptr},   {R"({"stars":[0,4,2]})", "stars"}, {R"({"stars":[-1,0,0]})", "stars"},
      {R"({"fills":[0,1]})", nullptr},     {R"({"fills":[0,1.5]})", "fills"}, {R"({"scale":10})", nullptr},
      {R"({"scale":-0.5})", "scale"},      {R"({"scale":1e20})", "scale"},
  };
  for (const auto& c : cases) {
    Bounded b;
    auto r = core::read_record(b, c.text);
    ASSERT_TRUE(r.ok()) << c.text;
    if (c.skipped) {
      EXPECT_EQ(r.skipped, std::vector<std::string>{c.skipped}) << c.text;
      // Bounded has no ==, so its text is compared with that of a default one, which shows that
      // neither the refused field nor its neighbours moved.
      EXPECT_EQ(core::write_record(b), core::write_record(*std::make_unique<Bounded>())) << c.text;
    } else {
      EXPECT_TRUE(r.skipped.empty()) << c.text;
    }
  }
}

TEST_F(RecordTest, TextThatIsNotAnObjectChangesNothing) {
  struct Case {
    const char* text;
    core::RecordReadResult::Status status;
  } cases[] = {
      {"", core::RecordReadResult::Status::not_json},
      {"{", core::RecordReadResult::Status::not_json},
      {"season: 3", core::RecordReadResult::Status::not_json},
      {R"({"season":})", core::RecordReadResult::Status::not_json},
      {R"({"season":3} {"season":4})", core::RecordReadResult::Status::not_json},
      {"{\"name\":\"a\xff\"}", core::RecordReadResult::Status::not_json},
      {"[1,2]", core::RecordReadResult::Status::not_object},
      {"3", core::RecordReadResult::Status::not_object},
      {R"("season")", core::RecordReadResult::Status::not_object},
      {"null", core::RecordReadResult::Status::not_object},
  };
  // The status separates text that does not parse from valid JSON of the wrong kind. A second
  // object after the first, or a stray byte inside a string, counts as not parsing, so even the
  // good season before it is not applied.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    warnings.clear();
    Example e{5, iota_stars(161), "Bo", true, 2.5f};
    std::string before = core::write_record(e);
    auto r = core::read_record(e, c.text);
    EXPECT_FALSE(r.ok());
    EXPECT_FALSE(r);
    EXPECT_EQ(r.status, c.status);
    EXPECT_FALSE(r.error.empty());
    EXPECT_EQ(core::write_record(e), before);
    EXPECT_EQ(warnings.size(), 1u);
  }
}

TEST_F(RecordTest, UnknownFieldsAreIgnored) {
  Example e;
  // Keys are matched by exact case: "Season" is just another unknown key, so its 8 does not
  // replace the 4.
  auto r = core::read_record(e, R"({"zzz":[1,{"a":2}],"season":4,"Season":8})");
  EXPECT_TRUE(r.ok());
  EXPECT_TRUE(r.skipped.empty());
  EXPECT_EQ(e.season, 4);
  EXPECT_TRUE(warnings.empty());
}

TEST_F(RecordTest, NestedStructsAndVectorsOfStructsRoundTrip) {
  Hero h = sample_hero();
  Hero back;
  // Starts longer than the three flags stored, so the round trip passes only if the array is
  // replaced rather than overwritten from the front.
  back.flags = {false, false, false, false, false};
  auto r = core::read_record(back, core::write_record(h));
  ASSERT_TRUE(r.ok());
  EXPECT_TRUE(r.skipped.empty());
  EXPECT_EQ(back, h);
  EXPECT_EQ(core::write_record(back), core::write_record(h));
}

TEST_F(RecordTest, NestedObjectMergesButArrayElementsStartFresh) {
  Hero h;
  h.weapon = {3, 9, "sword"};
  h.items = {{1, 5, "old"}, {2, 6, "older"}};
  // The weapon keeps the level 9 and tag that the text leaves out. The items element does not
  // inherit 5 and "old" from the first live item; it gets level 1 and an empty tag.
  ASSERT_TRUE(core::read_record(h, R"({"weapon":{"id":4},"items":[{"id":9}]})").ok());
  EXPECT_EQ(h.weapon, (Item{4, 9, "sword"}));
  EXPECT_EQ(h.items, (std::vector<Item>{{9, 1, ""}}));
}

struct NestedSkipCase {
  const char* text;
  std::string path;
};

TEST_F(RecordTest, BadNestedValuesAreSkippedByPath) {
  const NestedSkipCase cases[] = {
      {R"({"weapon":{"level":"x"}})", "weapon.level"},
      {R"({"weapon":{"level":0}})", "weapon.level"},
      {R"({"weapon":[]})", "weapon"},
      {R"({"items":[{"id":1},3]})", "items"},
      {R"({"items":[]})", "items"},
      {R"({"items":{"id":1}})", "items"},
      {R"({"speeds":[1,"fast"]})", "speeds"},
      {R"({"flags":[true,0]})", "flags"},
      {R"({"names":["a",null]})", "names"},
      {R"({"gold":"lots"})", "gold"},
  };
  // Paths join nested names with a dot. When an element has the wrong type altogether, as the 3
  // among items, the array is refused under its own name with no index.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    warnings.clear();
    Hero h = sample_hero();
    auto r = core::read_record(h, c.text);
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(r.skipped, std::vector<std::string>{c.path});
    EXPECT_EQ(h, sample_hero());
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("hero"), std::string::npos) << warnings[0];
    EXPECT_NE(warnings[0].find(c.path), std::string::npos) << warnings[0];
  }
  // A bad field inside one element skips that field only; the array is still taken.
  Hero h = sample_hero();
  auto r = core::read_record(h, R"({"items":[{"id":1,"tag":"a"},{"id":"b","tag":"c"}]})");
  EXPECT_EQ(r.skipped, std::vector<std::string>{"items[1].id"});
  // The second id is 0, the default of a fresh Item, and not the 2 that the replaced item held.
  EXPECT_EQ(h.items, (std::vector<Item>{{1, 1, "a"}, {0, 1, "c"}}));
}

TEST_F(RecordTest, ReferenceFieldIsWrittenAsNullAndIgnoredWhenRead) {
  Hero h = sample_hero();
  EXPECT_NE(core::write_record(h).find(R"("ui_anim":null)"), std::string::npos);
  // An object, a number and null are all passed over without a skip or a warning, since a
  // reference has no type to check against.
  for (const char* text : {R"({"ui_anim":{"frame":3}})", R"({"ui_anim":17})", R"({"ui_anim":null})"}) {
    auto r = core::read_record(h, text);
    EXPECT_TRUE(r.ok());
    EXPECT_TRUE(r.skipped.empty()) << text;
  }
  EXPECT_EQ(h, sample_hero());
  EXPECT_TRUE(warnings.empty());
}

}  // namespace
