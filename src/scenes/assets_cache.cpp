#include "scenes/assets_cache.h"

#include <algorithm>
#include <system_error>
#include <unordered_map>
#include <type_traits>

#include "assets/sizes_only.h"
#include "assets/sprites.h"
#include "assets/synth.h"

namespace scenes {

const std::vector<std::string>& loading_sprite_steps() {
  static const std::vector<std::string> steps = {"ui panels and bars", "title plate", "meadow"};
  return steps;
}

SharedAssets& shared_assets() {
  static SharedAssets a;
  return a;
}

namespace {

// Rough peaks of a step's working buffers, to bound what the steps being made hold at once (what
// is made stays until the process ends anyway, taken or not).
// Made for their sizes alone (headless), the steps hold little and the budget is what keeps the
// headless peak low; made whole (a window), everything made stays anyway and the budget lets the
// music tracks, the longest steps, be made side by side.
int budget_mb(bool sizes_only) { return sizes_only ? 32 : 64; }
int weight_mb(const std::string& key, bool sizes_only) {
  // Made for their sizes alone, music is not rendered and pictures keep small buffers; effects
  // are rendered all the same (their lengths follow from the sound). Made whole: measured peaks.
  if (key.starts_with("clips/music")) return sizes_only ? 1 : 16;
  if (key.starts_with("clips/")) return sizes_only ? 8 : 6;
  return sizes_only ? 2 : 4;
}

// What making a step whole costs on one core, roughly (measured, ms), shared among its parts. A
// window's workers begin the costliest first, so that none is left to finish alone after the
// others; only the order the steps are begun in follows from it, never what they make.
int whole_cost_ms(const std::string& key) {
  static const std::unordered_map<std::string, int> cost = {
      {"sprites/bosses and mini-bosses", 200}, {"sprites/skills, wheel and chests", 110},
      {"clips/music: interlude", 71}, {"clips/music: mini-boss", 51}, {"clips/music: boss", 50},
      {"clips/music: battle", 49}, {"sprites/snow", 46}, {"clips/music: menu", 43},
      {"clips/sounds: rewards", 39}, {"sprites/suits", 39}, {"sprites/hats", 37},
      {"sprites/battle effects", 37}, {"sprites/foot soldiers", 36}, {"sprites/tower", 33},
      {"clips/sounds: interface and battle", 33}, {"sprites/battle shots and hud", 32},
      {"clips/music: mini game", 30}, {"sprites/birds, spiders and tanks", 26}, {"sprites/weapons", 23},
      {"sprites/ui icons and coins", 22}, {"sprites/title plate", 22}, {"sprites/ui icons", 13},
      {"sprites/ui buttons", 12}, {"sprites/ui panels and bars", 4}, {"sprites/hero", 2}};
  auto it = cost.find(key);
  return it != cost.end() ? it->second : 30;  // a season's backdrop, or a step new since
}

}  // namespace

struct AssetGenerator::Job {
  std::string key;
  void (*sprites_of)(core::SpriteLibrary&) = nullptr;
  void (*clips_of)(core::ClipLibrary&) = nullptr;
  int weight = 0;
  int cost = 0;   // of this part, ms on one core, roughly
  int state = 0;  // 0 waiting, 1 being made, 2 made, 3 taken
  bool sizes_only = false;  // made for its sizes alone whatever the generator's mode
  bool follows = false;     // made whole after its step was taken at its sizes, to fill it in
  core::SpriteLibrary sprites;
  core::ClipLibrary clips;
};

AssetGenerator::AssetGenerator(unsigned threads, bool sizes_only, bool bleed, const std::vector<std::string>& later)
    : sizes_only_(sizes_only), bleed_(bleed && !sizes_only) {
  std::vector<Job*> pictures, sounds, sized;
  auto add = [&](const std::string& key, auto* build, int weight, int cost, std::vector<Job*>& to) {
    auto make_job = [&] {
      jobs_.push_back(std::make_unique<Job>());
      Job& j = *jobs_.back();
      if constexpr (std::is_same_v<decltype(build), void (*)(core::SpriteLibrary&)>)
        j.sprites_of = build;
      else
        j.clips_of = build;
      j.weight = weight;
      j.cost = cost;
      j.key = key;
      return &j;
    };
    Job* j = make_job();
    if (sizes_only || std::find(later.begin(), later.end(), key) == later.end()) {
      to.push_back(j);
      return;
    }
    // Taken at its sizes; the whole follows.
    j->follows = true;
    follow_.push_back(j);
    Job* sizes = make_job();
    sizes->sizes_only = true;
    sizes->weight = std::max(1, weight_mb(key, true));
    sized.push_back(sizes);
  };
  for (const auto& st : assets::sprite_steps()) {
    const std::string key = std::string("sprites/") + st.name;
    if (st.parts.empty()) {
      add(key, st.build, weight_mb(key, sizes_only), whole_cost_ms(key), pictures);
      continue;
    }
    // A part holds a share of its step's buffers.
    const int weight = std::max(1, weight_mb(key, sizes_only) / 2);
    const int cost = std::max(1, whole_cost_ms(key) / int(st.parts.size()));
    for (auto* part : st.parts) add(key, part, weight, cost, pictures);
  }
  for (const auto& st : assets::clip_steps()) {
    const std::string key = std::string("clips/") + st.name;
    add(key, st.build, weight_mb(key, sizes_only), whole_cost_ms(key), sounds);
  }
  // The loading screen's pictures first.
  for (const std::string& name : loading_sprite_steps())
    for (Job* j : pictures)
      if (j->key == "sprites/" + name) order_.push_back(j);
  std::erase_if(pictures, [&](Job* j) { return std::find(order_.begin(), order_.end(), j) != order_.end(); });
  if (sizes_only) {
    // Light steps, taken one a frame: roughly in the order the loader takes them, a sound after
    // every picture, the music tracks first among the sounds.
    std::stable_partition(sounds.begin(), sounds.end(), [](Job* j) { return j->key.starts_with("clips/music"); });
    size_t p = 0, k = 0;
    while (p < pictures.size() || k < sounds.size()) {
      if (p < pictures.size()) order_.push_back(pictures[p++]);
      if (k < sounds.size()) order_.push_back(sounds[k++]);
    }
  } else {
    // Made whole, everything is waited for before the title: the costliest first. The steps
    // taken at their sizes come before (they are light), and what follows them after.
    auto costliest_first = [](std::vector<Job*> v) {
      std::stable_sort(v.begin(), v.end(), [](const Job* a, const Job* b) { return a->cost > b->cost; });
      return v;
    };
    std::vector<Job*> rest = pictures;
    rest.insert(rest.end(), sounds.begin(), sounds.end());
    for (auto* list : {&sized, &rest, &follow_}) {
      std::vector<Job*> v = costliest_first(*list);
      order_.insert(order_.end(), v.begin(), v.end());
    }
  }
  for (unsigned i = 0; i < threads; ++i) {
    try {
      workers_.emplace_back([this] { work(); });
    } catch (const std::system_error&) {
      break;  // no threads here (a browser page): the steps not begun are made when taken
    }
  }
}

AssetGenerator::~AssetGenerator() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stop_ = true;
  }
  changed_.notify_all();
  for (auto& w : workers_) w.join();
}

std::vector<std::string> AssetGenerator::keys() {
  std::vector<std::string> out;
  for (const auto& st : assets::sprite_steps()) out.push_back(std::string("sprites/") + st.name);
  for (const auto& st : assets::clip_steps()) out.push_back(std::string("clips/") + st.name);
  return out;
}

bool AssetGenerator::make(const std::string& key, core::SpriteLibrary& sprites, core::ClipLibrary& clips) {
  for (const auto& st : assets::sprite_steps())
    if (key == std::string("sprites/") + st.name) return st.build(sprites), true;
  for (const auto& st : assets::clip_steps())
    if (key == std::string("clips/") + st.name) return st.build(clips), true;
  return false;
}

void AssetGenerator::run(Job& job, bool sizes_only, bool bleed) {
  assets::SizesOnly guard(sizes_only);
  if (job.sprites_of) job.sprites_of(job.sprites);
  if (job.clips_of) job.clips_of(job.clips);
  if (sizes_only) {
    // What was drawn or rendered to learn a size goes now, not when the step is taken.
    job.sprites.keep_sizes_only();
    job.clips.keep_lengths_only();
  }
  if (bleed) job.sprites.bleed_edges();
}

void AssetGenerator::work() {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    if (stop_) return;
    Job* pick = nullptr;
    bool any_waiting = false;
    for (Job* j : order_) {
      if (j->state != 0) continue;
      any_waiting = true;
      if (in_flight_mb_ == 0 || in_flight_mb_ + j->weight <= budget_mb(sizes_only_)) {
        pick = j;
        break;
      }
    }
    if (!any_waiting) return;
    if (!pick) {
      changed_.wait(lock);
      continue;
    }
    pick->state = 1;
    in_flight_mb_ += pick->weight;
    lock.unlock();
    run(*pick, sizes_only_ || pick->sizes_only, bleed_ && !pick->sizes_only);
    lock.lock();
    pick->state = 2;
    in_flight_mb_ -= pick->weight;
    changed_.notify_all();
  }
}

std::vector<AssetGenerator::Job*> AssetGenerator::parts_of(const std::string& key) {
  std::vector<Job*> out;
  for (auto& j : jobs_)
    if (j->key == key && !j->follows) out.push_back(j.get());
  return out;
}

std::vector<AssetGenerator::Job*> AssetGenerator::later_parts_of(const std::string& key) {
  std::vector<Job*> out;
  for (Job* j : follow_)
    if (j->key == key) out.push_back(j);
  return out;
}

bool AssetGenerator::fill(core::SpriteLibrary& sprites, core::ClipLibrary& clips) {
  if (workers_.empty()) return false;  // later steps were made whole when taken
  std::vector<Job*> made;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (filled_ == follow_.size()) return false;
    for (Job* j : follow_)
      if (j->state == 2 && taken_.count(j->key)) {
        j->state = 3;
        made.push_back(j);
      }
    filled_ += made.size();
  }
  for (Job* j : made) {
    j->sprites.fill_into(sprites);
    j->clips.fill_into(clips);
  }
  return !made.empty();
}

bool AssetGenerator::ready(const std::string& key) {
  if (workers_.empty()) return true;  // made when taken, nothing to wait for
  std::lock_guard<std::mutex> lock(mutex_);
  for (Job* j : parts_of(key))
    if (j->state < 2) return false;
  return true;
}

bool AssetGenerator::take(const std::string& key, core::SpriteLibrary& sprites, core::ClipLibrary& clips) {
  std::vector<Job*> parts = parts_of(key);
  // With no workers nothing would make a later step afterwards: it is made whole now.
  if (workers_.empty())
    if (std::vector<Job*> whole = later_parts_of(key); !whole.empty()) parts = whole;
  if (parts.empty()) return false;
  std::unique_lock<std::mutex> lock(mutex_);
  for (Job* job : parts) {
    if (job->state != 0) continue;
    // Nobody has begun it: made here, whatever the budget, so a build step never waits idle.
    job->state = 1;
    in_flight_mb_ += job->weight;
    lock.unlock();
    run(*job, sizes_only_ || job->sizes_only, bleed_ && !job->sizes_only);
    lock.lock();
    job->state = 2;
    in_flight_mb_ -= job->weight;
    changed_.notify_all();
  }
  changed_.wait(lock, [&] { return std::all_of(parts.begin(), parts.end(), [](Job* j) { return j->state >= 2; }); });
  if (parts.front()->state == 3) return false;
  for (Job* job : parts) job->state = 3;
  taken_.insert(key);
  lock.unlock();
  for (Job* job : parts) {
    sprites.take_all(job->sprites);
    clips.take_all(job->clips);
  }
  return true;
}

const std::vector<std::string>& later_steps() {
  // What the title does not show: the other seasons, the battle's figures and effects, the
  // rewards and every music track but the menu's.
  static const std::vector<std::string> keys = {
      "sprites/desert", "sprites/snow", "sprites/autumn forest", "sprites/swamp", "sprites/volcano",
      "sprites/night castle", "sprites/storm sky", "sprites/battle shots and hud", "sprites/battle effects",
      "sprites/foot soldiers", "sprites/birds, spiders and tanks", "sprites/bosses and mini-bosses",
      "sprites/skills, wheel and chests", "clips/music: battle", "clips/music: interlude",
      "clips/music: mini-boss", "clips/music: boss", "clips/music: mini game"};
  return keys;
}

namespace {

bool listed(const std::vector<std::string>& v, const std::string& s) { return std::find(v.begin(), v.end(), s) != v.end(); }

bool& on_demand() {
  static bool on = false;
  return on;
}

std::unique_ptr<AssetGenerator>& process_generator() {
  // The step tables are made first, so they outlive the generator whose workers read them.
  assets::sprite_steps();
  assets::clip_steps();
  static std::unique_ptr<AssetGenerator> g;
  return g;
}

AssetGenerator& generator() {
  auto& g = process_generator();
  if (!g) g = std::make_unique<AssetGenerator>(0, on_demand(), !on_demand());
  return *g;
}

// Which step made each picture and sound, to make them again.
std::unordered_map<std::string, std::string>& made_by() {
  static std::unordered_map<std::string, std::string> m;
  return m;
}

// Takes a step's results into the shared libraries once per process.
void take_shared(const std::string& key) {
  auto& a = shared_assets();
  if (!a.done.insert(key).second) return;
  size_t sprites_before = a.sprites.size(), clips_before = a.clips.size();
  generator().take(key, a.sprites, a.clips);
  // A later step's pictures may be drawn before they are filled in: they are made again then.
  if (!on_demand() && !listed(later_steps(), key)) return;
  for (size_t i = sprites_before; i < a.sprites.size(); ++i) {
    made_by()[a.sprites.get(core::SpriteId(i)).name] = key;
    if (on_demand()) a.sprites.drop_pixels(core::SpriteId(i));
  }
  for (size_t i = clips_before; i < a.clips.size(); ++i) {
    made_by()[a.clips.get(core::ClipId(i)).name] = key;
    if (on_demand()) a.clips.drop_samples(core::ClipId(i));
  }
}

bool ready_shared(const std::string& key) { return shared_assets().done.count(key) || generator().ready(key); }

// Makes the step that made `name` again and hands out what `pick` takes from it, by name.
template <class T, class Pick>
std::vector<std::pair<std::string, T>> remake(const std::string& name, Pick pick) {
  std::vector<std::pair<std::string, T>> out;
  auto it = made_by().find(name);
  if (it == made_by().end()) return out;
  core::SpriteLibrary sprites;
  core::ClipLibrary clips;
  AssetGenerator::make(it->second, sprites, clips);
  pick(sprites, clips, out);
  return out;
}

}  // namespace

namespace {
void install_remakers() {
  auto& a = shared_assets();
  a.sprites.set_remaker([](const std::string& name) {
    return remake<core::Image>(name, [](core::SpriteLibrary& sprites, core::ClipLibrary&, auto& out) {
      for (size_t i = 0; i < sprites.size(); ++i) {
        const core::Sprite& sp = sprites.get(core::SpriteId(i));
        out.emplace_back(sp.name, sp.image);
      }
    });
  });
  a.clips.set_remaker([](const std::string& name) {
    return remake<std::vector<int16_t>>(name, [](core::SpriteLibrary&, core::ClipLibrary& clips, auto& out) {
      for (size_t i = 0; i < clips.size(); ++i) {
        const core::Clip& c = clips.get(core::ClipId(i));
        out.emplace_back(c.name, c.samples);
      }
    });
  });
}
}  // namespace

void make_asset_data_on_demand(bool on) {
  on_demand() = on;
  auto& a = shared_assets();
  if (!on) {
    a.sprites.set_remaker({});
    a.clips.set_remaker({});
    return;
  }
  install_remakers();
}

void start_asset_generation(unsigned threads) {
  auto& g = process_generator();
  if (g) return;
  if (threads == 0) {
    // Every core but the one that opens the window and runs the loader. Made for their sizes
    // alone the steps are light, and more workers would only add their heaps to the peak.
    const unsigned cores = std::thread::hardware_concurrency();
    threads = std::clamp(cores > 1 ? cores - 1 : 1u, 1u, on_demand() ? 6u : 12u);
  }
  if (on_demand()) {
    g = std::make_unique<AssetGenerator>(threads, true);
    return;
  }
  // Pictures kept whole are shown: their edges are bled on the workers, not at the upload. What
  // the title does not show is taken at its sizes first and filled in as it is made.
  g = std::make_unique<AssetGenerator>(threads, false, true, later_steps());
  install_remakers();
}

void fill_later_assets() {
  auto& g = process_generator();
  if (g) g->fill(shared_assets().sprites, shared_assets().clips);
}

std::vector<core::SceneBuildStep> sprite_build_steps(const std::vector<std::string>& only,
                                                     const std::vector<std::string>& skip) {
  std::vector<core::SceneBuildStep> out;
  for (const auto& st : assets::sprite_steps()) {
    std::string name = st.name;
    if (!only.empty() && !listed(only, name)) continue;
    if (listed(skip, name)) continue;
    out.push_back({"sprites: " + name, [name](core::Scene&) { take_shared("sprites/" + name); },
                   [name] { return ready_shared("sprites/" + name); }});
  }
  return out;
}

std::vector<core::SceneBuildStep> clip_build_steps() {
  std::vector<core::SceneBuildStep> out;
  // The music tracks are made on first use (or by the workers), so their takes are light: they
  // share one step, which keeps the title early.
  std::vector<std::string> music;
  for (const auto& st : assets::clip_steps()) {
    std::string name = st.name;
    if (name.rfind("music: ", 0) == 0) {
      music.push_back(name);
      continue;
    }
    out.push_back({"sounds: " + name, [name](core::Scene&) { take_shared("clips/" + name); },
                   [name] { return ready_shared("clips/" + name); }});
  }
  if (!music.empty())
    out.push_back({"sounds: music",
                   [music](core::Scene&) {
                     for (const auto& name : music) take_shared("clips/" + name);
                   },
                   [music] {
                     return std::all_of(music.begin(), music.end(),
                                        [](const std::string& name) { return ready_shared("clips/" + name); });
                   }});
  return out;
}

}  // namespace scenes
