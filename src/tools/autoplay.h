#pragma once
// The automatic player: plays levels through the pointer and button taps only, reading the world
// the way a player's eyes would, and records how each level went for the balance report.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/engine.h"

namespace tools {

struct AutoplayOptions {
  int first = 1, last = 1;
  double skill = 1.0;  // 1: no aim error, quick reactions; 0: a clumsy player
  uint64_t seed = 1;   // the player's own generator; the game's stream is never touched
  int max_attempts = 3;
  bool watch_adverts = true;  // false where adverts are skipped or fail: a gift is declined
};

struct LevelResult {
  int level = 0;
  std::string result;  // "won" or "lost"
  int attempts = 0, shots = 0, par = 0, stars = 0, coins_earned = 0, life_left = 0, deaths = 0, revives = 0;
  double duration = 0;  // game seconds, every attempt
  std::vector<std::string> met;     // what the level brought: "waves", "boss", "mini_boss", ...
  std::vector<std::string> bought;  // bought before it: "hat 3", "weapon 7", "skill 1", "life"
  int spent = 0;                    // coins those cost
  int skills_used = 0;              // battle skills fired, every attempt
  std::vector<std::string> claimed;  // missions claimed before it, "basic 0", "mini 1", "boss 2"
  int claim_coins = 0;               // coins those claims paid
  // The coins spent by kind: equipment, skills and stat upgrades, wheel spins (all bought before
  // the level, their sum is `spent`), and revives during it.
  int spent_equipment = 0, spent_skills = 0, spent_roulette = 0, spent_revives = 0;
  int purse = 0;  // coins in hand when the level is over
  // Owned then: hats, suits and weapons past the free first ones (45 in all), battle skills (6).
  int owned_equipment = 0, owned_skills = 0;
  // The hero as the level began: full life, top damage of a shot (a head shot doubles it), and
  // the evasion taken off each soldier's throw.
  int hero_life = 0, hero_magic = 0, hero_evasion = 0;
};

struct AutoplayReport {
  std::vector<LevelResult> levels;
  std::string stopped;  // why the run ended early; empty when every level was played
};

// The shot's flight under the game's per-frame rules: the first impulse in the firing frame, the
// second at the shot's start, then 1/60 s steps with the gravity scale growing each frame.
std::vector<core::Vec2> predict_flight(core::Vec2 muzzle, core::Vec2 dir, int steps = 150);
// Distance from `target` to the predicted path; the pull direction (unit) that minimises it.
// A flight sure to miss by more than `worse_than` may stop early: it then returns some miss
// above that, not its own.
float flight_miss(core::Vec2 muzzle, core::Vec2 dir, core::Vec2 target, float worse_than = 1e9f);
core::Vec2 aim_direction(core::Vec2 muzzle, core::Vec2 target, float* miss = nullptr);
// The canvas points of the player's drag: pressed at the anchor, pulled to the finger point, the
// shot flies along `dir` (unit, world).
core::Vec2 drag_anchor();
// The soldiers' projectile that would hit the hero soonest, within `before_frame` frames: the
// frame it would hit and the point of its path where a shot fired after `latency` frames meets it.
// Empty when none would, or none can be met in time.
std::optional<std::pair<int, core::Vec2>> incoming_threat(core::Engine& engine, core::Vec2 muzzle, int latency,
                                                          int before_frame);
core::Vec2 drag_finger(core::Vec2 dir);

// Levels of pay the player lets its next piece of gear wait for a stat upgrade or a spin.
constexpr int kGearPatience = 3;
// The coins the player can spare between levels: what is left beyond the revive reserve and
// what the next piece of gear (`gear_price`, 0 when none is wanted) still needs after
// kGearPatience levels of `pay`, the last level's. Below 0 when nothing can be spared.
int spare_coins(int coins, int reserve, int gear_price, int pay);

class Autoplayer {
 public:
  Autoplayer(core::Engine& engine, std::function<void()> run_frame, AutoplayOptions o)
      : engine_(engine), run_frame_(std::move(run_frame)), opt_(o), rng_state_(o.seed * 0x9E3779B97F4A7C15ull + 1) {}
  // Plays the run; 0 when it ran (lost levels included), 2 when level `first` is not open.
  int run();
  const AutoplayReport& report() const { return report_; }
  const std::string& error() const { return error_; }

 private:
  void frames(int n);
  bool has_button(const std::string& name);
  bool tap(const std::string& name);
  bool wait_for_button(const std::string& name, double seconds);
  bool enter_level(int level);
  // From the title or the victory panel: buys what it values for `next_level`, then closes the shop.
  void shop_for(int next_level);
  // In the open shop: buys and equips the battle skills, keeping `reserve` coins, and one stat
  // upgrade from the coins spare beyond `keep`.
  bool shop_skills(int reserve, int keep);
  bool tap_shown(const std::string& name);
  // In battle: fires an equipped skill when it helps.
  void use_skills(LevelResult& r);
  // With the shop open: one paid spin of the wheel when the spare coins cover it (or, for a
  // `treat`, the coins beside the reserve), and the claim of a chest it wins.
  void spin_wheel(int reserve, bool treat);
  // The skill gift at a level's start: the advert watched to its close button, or declined.
  void take_gift();
  void watch_advert();
  // On the title: opens the mission screen when its badge is lit, claims every mission ready on
  // each tab, takes each gift, and closes the screen.
  void claim_missions();
  bool claims_waiting(int won_level);  // 0: on the title
  enum class Outcome { Won, Lost, Stuck, NotStarted };
  Outcome play_level(LevelResult& r);
  // A bonus level: the catcher steered under the coins with the held buttons, then continue,
  // back to the level map.
  Outcome play_mini_game(LevelResult& r);
  // Holds one steering button (or none, with an empty name) as a finger would.
  void steer(const std::string& button);
  bool fire_once(int& shots);
  // Raises the tower out of a tank's path when the control is there and the tank cannot be shot
  // down in time. True when it dragged.
  bool dodge_tank();
  // Bosses: a weak point on show to aim at; the tower moved out of a coming spike row.
  std::optional<core::Vec2> weak_point();
  // The mini-boss: its head while it fights; its lines read and tapped through.
  std::optional<core::Vec2> mini_boss_head();
  bool read_dialogue();
  std::optional<float> spike_escape();
  bool spike_row_coming();
  bool dodge_spikes();
  void drag_floor(float to_y);
  double uniform();
  double gaussian();

  core::Engine& engine_;
  std::function<void()> run_frame_;
  AutoplayOptions opt_;
  uint64_t rng_state_;
  AutoplayReport report_;
  std::vector<std::string> bought_;  // since the last level began
  std::string steering_;             // the steering button held down
  int spent_ = 0;
  int spent_equipment_ = 0, spent_skills_ = 0, spent_roulette_ = 0;
  int pay_ = 0;                       // coins the last battle level paid
  bool upgraded_since_gear_ = false;  // a stat upgrade bought since the last piece of gear
  std::vector<std::string> claimed_;  // since the last level began
  int claim_coins_ = 0;
  std::string error_;
};

nlohmann::ordered_json report_json(const AutoplayReport& r);
std::string report_table(const AutoplayReport& r);

}  // namespace tools
