/*
 * Finds the folder with the game's JSON files and turns game.json into a GameData, refusing bad
 * input with a DataError. The folder is worked out from the running program's path, and the reader
 * then opens files inside it. Every field passes through a small checker that carries the file and
 * entry names, so a failure deep in the parsing still says where the bad value sits. The first
 * fault found ends the load, and no partly filled result is returned.
 */
#include "scenes/data.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

namespace scenes {
namespace {

using nlohmann::json;

json read_json(const std::string& dir, const std::string& file) {
  // The last argument turns off the library's own exceptions: broken text gives a discarded value,
  // which becomes a DataError here like the other faults.
  json j = json::parse(read_data_text(dir, file), nullptr, false);
  if (j.is_discarded()) throw DataError("data file " + file + ": not valid JSON");
  if (!j.is_object()) throw DataError("data file " + file + ": must hold one JSON object");
  return j;
}

// Where a value sits, for the error message.
struct At {
  std::string file, entry;
  [[noreturn]] void fail(const std::string& field, const std::string& what) const {
    throw DataError("data file " + file + ", entry " + entry + ", field '" + field + "': " + what);
  }
  // Returns a reference into o, so o must outlive the result. The end iterator is never
  // dereferenced, because fail always throws.
  const json& get(const json& o, const std::string& field) const {
    auto it = o.find(field);
    if (it == o.end()) fail(field, "missing");
    return *it;
  }
  std::string str(const json& o, const std::string& field) const {
    const json& v = get(o, field);
    if (!v.is_string() || v.get_ref<const std::string&>().empty()) fail(field, "must be a non-empty text");
    return v.get<std::string>();
  }
  bool boolean(const json& o, const std::string& field) const {
    const json& v = get(o, field);
    if (!v.is_boolean()) fail(field, "must be true or false");
    return v.get<bool>();
  }
  // The length must match exactly, so callers can index up to len without a further check.
  const json& array(const json& o, const std::string& field, size_t len) const {
    const json& v = get(o, field);
    if (!v.is_array() || v.size() != len) fail(field, "must be a list of " + std::to_string(len) + " entries");
    return v;
  }
};

}  // namespace

std::string read_data_text(const std::string& dir, const std::string& file) {
  std::ifstream in(std::filesystem::path(dir) / file);
  if (!in) throw DataError("data file " + file + ": cannot be read from " + dir);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

std::string data_dir_for(const std::filesystem::path& exe) {
  const std::filesystem::path dir = exe.parent_path();
  // Beside it in the build tree (or a copied folder), the standard place once installed.
  for (const std::filesystem::path& d : {dir / "data", dir.parent_path() / "share" / "torvanelquix" / "data"}) {
    // With an error code, a folder that cannot be examined counts as not found instead of
    // throwing, and the next candidate is tried. For a program at /opt/bin/game the order is
    // /opt/bin/data, then the data folder under /opt/share.
    std::error_code ec;
    if (std::filesystem::exists(d / "game.json", ec)) return d.string();
  }
  return {};
}

std::string data_dir() {
  std::error_code ec;
#ifdef __EMSCRIPTEN__
  // A page has no program file: its data is preloaded at the root of its file system.
  const std::filesystem::path exe = "/torvanelquix";
#else
  const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
#endif
  // When the link could not be read, exe is empty and must not be searched from. The empty result
  // then leads to the same error as a missing folder.
  std::string dir = ec ? std::string() : data_dir_for(exe);
  if (dir.empty())
    throw DataError("the game's data folder was not found beside " + (ec ? std::string("the program") : exe.string()) +
                    " (data/) or in ../share/torvanelquix/data");
  return dir;
}

GameData load_game_data(const std::string& dir) {
  GameData d;
  json g = read_json(dir, "game.json");
  At at{"game.json", "(top)"};
  d.title = at.str(g, "title");
  d.tagline = at.str(g, "tagline");
  d.store_url = at.str(g, "store_url");
  d.ad_app_id = at.str(g, "ad_app_id");
  d.ad_test_mode = at.boolean(g, "ad_test_mode");
  const json& seasons = at.array(g, "seasons", 8);
  for (size_t i = 0; i < seasons.size(); ++i) {
    At sa{"game.json", "seasons[" + std::to_string(i) + "]"};
    // Checked before the name is looked up: a lookup in a non-object finds nothing and would
    // report the name as missing instead of the entry as malformed.
    if (!seasons[i].is_object()) sa.fail("name", "the entry must be an object");
    d.season_names.push_back(sa.str(seasons[i], "name"));
  }
  At mg{"game.json", "mini_game"};
  const json& mini = at.get(g, "mini_game");
  if (!mini.is_object()) at.fail("mini_game", "must be an object");
  const json& values = mg.get(mini, "valor_moneda_level");
  if (!values.is_array() || values.empty()) mg.fail("valor_moneda_level", "must be a list of at least one value");
  // The list starts with a default of 1, which would otherwise stay as entry 0 and shift the
  // values from the file.
  d.mini_game_coin_values.clear();
  for (const json& v : values) {
    // The type test comes first because converting a text would throw the library's own error. The
    // range test is done in the wide type, so the later conversion to int cannot lose anything.
    if (!v.is_number_integer() || v.get<long long>() < 0 || v.get<long long>() > 1000)
      mg.fail("valor_moneda_level", "every value must be a whole number from 0 to 1000");
    d.mini_game_coin_values.push_back(v.get<int>());
  }
  return d;
}

}  // namespace scenes
