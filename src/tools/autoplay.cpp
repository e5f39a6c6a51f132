#include "tools/autoplay.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <type_traits>

#include "tools/dump.h"
#include "battle/GENERAL_INFO.h"
#include "battle/GameController.h"
#include "bosses/Boss_Damage_Control.h"
#include "bosses/MiniBoss_control.h"
#include "bosses/ui_miniboss.h"
#include "bosses/ShootBoss.h"
#include "core/physics.h"
#include "core/draw.h"
#include "core/input.h"
#include "enemies/Enemigo_Controller.h"
#include "enemies/NewEnemysController.h"
#include "enemies/ShootEnemy.h"
#include "enemies/aracnide.h"
#include "enemies/enemy_1.h"
#include "enemies/tank.h"
#include "hero/New_Player_Controller.h"
#include "hero/PISO_CONTROLLER.h"
#include "screens/TUTORIAL_CONTROLLER.h"
#include "levelmap/LevelController.h"
#include "levelmap/lc_data.h"
#include "minigame/MiniGameController.h"
#include "minigame/PlayerMiniGame.h"
#include "missions/MisionComponets.h"
#include "equipment/Shop_Controller.h"
#include "equipment/shop_data.h"
#include "rewards/Avances_data.h"
#include "rewards/Ruleta_Controller.h"
#include "screens/Continue_Pantalla.h"
#include "skills/SkillActiveInScene.h"
#include "skills/Skills_Controller.h"
#include "skills/Skills_set_info.h"

namespace tools {
namespace {

// The advert panel's close button, once its countdown has run out.
constexpr const char* kAdCloseButton = "Ads.Close";

constexpr float kStep = 1.0f / 60.0f;
constexpr float kImpulseSpeed = 450.0f / 0.75f;  // one impulse on the shot's mass
constexpr float kGravity = -9.81f;
constexpr float kStartScale = 40.0f;
constexpr float kScaleGrowth = 25.0f;  // a second
// Where the drag starts (canvas) and how far it pulls (world units; the hero needs > 50).
constexpr core::Vec2 kAnchor{700.0f, 420.0f};
constexpr float kPull = 200.0f;
constexpr double kPi = 3.14159265358979323846;
// A soldier's projectile is a circle of 18 units: it hurts when it touches a hero zone.
constexpr float kThrowReach = 18.0f;
constexpr int kThrowFlightFrames = 60;

float segment_distance_sq(core::Vec2 a, core::Vec2 b, core::Vec2 p) {
  core::Vec2 ab = b - a;
  float len2 = ab.x * ab.x + ab.y * ab.y;
  float t = len2 > 0 ? std::clamp(((p.x - a.x) * ab.x + (p.y - a.y) * ab.y) / len2, 0.0f, 1.0f) : 0.0f;
  return (a + ab * t - p).length_sq();
}

core::Vec2 from_angle(double deg) { return {float(std::cos(deg * kPi / 180.0)), float(std::sin(deg * kPi / 180.0))}; }

// The season page the map shows, read off the pages themselves (0-based), or -1.
int shown_page() {
  LevelController* lc = LevelController::instance;
  if (!lc) return -1;
  for (size_t p = 0; p < lc->Level_Seasons.size(); ++p)
    if (lc->Level_Seasons[p] && lc->Level_Seasons[p]->active_self()) return int(p);
  return -1;
}

// A bird, spider or tank on the field: where to aim, how it moves, how soon it hurts the hero.
struct WaveTarget {
  core::GameObject* object = nullptr;
  core::Vec2 at{}, velocity{};
  float seconds_to_hero = 1e9f;
};

// The wave enemies that will reach the hero, each with the time it takes.
std::vector<WaveTarget> wave_targets(core::Engine& engine, core::Vec2 hero) {
  std::vector<WaveTarget> out;
  auto on_screen = [](core::Vec2 p) { return p.x < 940 && p.x > -960 && p.y < 540 && p.y > -540; };
  for (core::GameObject* o : engine.scene().find_with_tag("bird")) {
    auto* b = o->get_component<enemy_1>();
    if (!b || b->gone() || !on_screen(o->position())) continue;
    float speed = b->iceando ? enemy_1::kSpeedIce : enemy_1::kSpeed;
    core::Vec2 to = hero - o->position();
    float d = to.length();
    out.push_back({o, o->position(), d > 0 ? to * (speed / d) : core::Vec2{}, d / speed});
  }
  for (core::GameObject* o : engine.scene().find_with_tag("aracnide")) {
    auto* s = o->get_component<aracnide>();
    if (!s || s->gone() || s->attacking || s->golpeado) continue;  // a leaping spider is too quick to hit
    float left = float(std::max(0.0, s->leap_due() - engine.clock().now()));
    core::Vec2 body = o->transform_point({10, -34});
    if (o->position().y > aracnide::kHangY + 1) continue;  // still dropping
    out.push_back({o, body, {}, left + 0.8f});
  }
  for (core::GameObject* o : engine.scene().find_with_tag("tank")) {
    auto* t = o->get_component<tank>();
    if (!t || t->gone() || t->hit_player || !on_screen(o->position())) continue;
    // Only a ram at the hero's height is a threat; a raised tower lets it pass under.
    auto* npc = New_Player_Controller::instance;
    core::Rect body = npc->_body->world_bounds();
    float ram_top = o->position().y + 38, ram_bottom = o->position().y - 38;
    if (ram_top < body.y || ram_bottom > body.y + body.h) continue;
    float speed = t->iceando ? t->velocity_ice : t->velocity;
    float front = o->position().x - 115;
    float gap = front - (body.x + body.w);
    out.push_back({o, o->position() + core::Vec2{-40, 0}, {-speed, 0}, std::max(0.0f, gap) / std::max(speed, 1.0f)});
  }
  return out;
}

// The purchase the player would make now: of every kind, the first item past the worn one that
// it does not own and that gives more life and magic together than the worn one (weapons firing
// one projectile only: every extra one counts against par); of those, the cheapest, when the
// coins cover it and still keep the revive reserve.
struct Purchase {
  Shop_Controller::Kind kind;
  int item, price;
};
std::optional<Purchase> next_equipment() {
  const Shop_Controller& sc = *Shop_Controller::instance;
  const shop_data& sd = *shop_data::instance;
  using K = Shop_Controller::Kind;
  std::optional<Purchase> best;
  for (K k : {K::Hat, K::Ropa, K::Arma}) {
    const std::vector<bool>& owned = k == K::Hat ? sd.candado_hat : k == K::Ropa ? sd.candado_ropa : sd.candado_arma;
    const int worn = k == K::Hat ? sd.Tengo_puesto_Hat : k == K::Ropa ? sd.Tengo_puesto_Ropa : sd.Tengo_puesto_Arma;
    const int worth = sc.life_of(k, worn) + sc.magic_of(k, worn);
    for (int n = worn + 1; n < sc.items_of(k); ++n) {
      if (size_t(n) < owned.size() && owned[size_t(n)]) continue;
      if (k == K::Arma && sc.ssarma[size_t(n)].count_shoots != 1) continue;
      if (sc.life_of(k, n) + sc.magic_of(k, n) <= worth) continue;
      int price = sc.price_of(k, n);
      if (!best || price < best->price) best = Purchase{k, n, price};
      break;
    }
  }
  return best;
}
std::optional<Purchase> next_purchase(int coins, int reserve) {
  auto best = next_equipment();
  if (!best || coins - best->price < reserve) return std::nullopt;
  return best;
}

// The skills the player wants, best first: the barrier takes a throw, double damage and the rain
// end crowded fields sooner, fire burns down what a miss leaves, super and bounce shots follow.
constexpr int kSkillWish[] = {0, 1, 8, 4, 2, 7};
// The stat upgrades: life, evasion, magic.
constexpr int kUpgrades[] = {5, 9, 6};

int upgrades_of(int k) {
  const GENERAL_INFO* gi = GENERAL_INFO::instance;
  if (!gi) return 0;
  return (k == 5 ? gi->_Add_life_Skill : k == 6 ? gi->_Add_magic_Skill : gi->Evasion) / 10;
}

// The next battle skill worth its price with `reserve` coins kept back, or -1.
int next_skill(int coins, int reserve) {
  const Skills_set_info& set = *Skills_set_info::instance;
  for (int k : kSkillWish)
    if (!set.Me_Compraron[size_t(k)]) return coins - set.precio[size_t(k)] >= reserve ? k : -1;
  return -1;
}

// The stat upgrade `spare` coins buy, or -1: of those it covers, the one its stat has had
// fewest of (gifts included), the cheapest of those first.
int next_upgrade(int spare) {
  const Skills_set_info& set = *Skills_set_info::instance;
  int best = -1;
  for (int k : kUpgrades) {
    if (set.Me_Compraron[size_t(k)] || set.precio[size_t(k)] > spare) continue;
    if (best < 0 || upgrades_of(k) < upgrades_of(best) ||
        (upgrades_of(k) == upgrades_of(best) && set.precio[size_t(k)] < set.precio[size_t(best)]))
      best = k;
  }
  return best;
}

// The price of the cheapest stat upgrade still on sale; 0 when none is.
int cheapest_upgrade() {
  const Skills_set_info& set = *Skills_set_info::instance;
  int best = 0;
  for (int k : kUpgrades)
    if (!set.Me_Compraron[size_t(k)] && (best == 0 || set.precio[size_t(k)] < best)) best = set.precio[size_t(k)];
  return best;
}

}  // namespace

int spare_coins(int coins, int reserve, int gear_price, int pay) {
  return coins - reserve - std::max(0, gear_price - kGearPatience * pay);
}

namespace {

bool alive(const Enemigo_Controller& e) {
  return !e.deathed && e.game_object().active_in_hierarchy() && e.head && e.head->game_object().active_in_hierarchy();
}

}  // namespace

namespace {

// The shot's positions step by step after the muzzle, each handed to `at`; an `at` that
// returns false stops the walk.
template <class At>
void walk_flight(core::Vec2 muzzle, core::Vec2 dir, int steps, At at) {
  // Both impulses land before the first step that moves the shot.
  core::Vec2 v = dir * (2.0f * kImpulseSpeed);
  core::Vec2 p = muzzle;
  float scale = kStartScale;
  for (int i = 0; i < steps; ++i) {
    v.y += kGravity * scale * kStep;
    p = p + v * kStep;
    if constexpr (std::is_same_v<decltype(at(p)), bool>) {
      if (!at(p)) break;
    } else {
      at(p);
    }
    scale += kScaleGrowth * kStep;
    if (p.y < -600.0f) break;  // below the ground line: gone
  }
}

}  // namespace

std::vector<core::Vec2> predict_flight(core::Vec2 muzzle, core::Vec2 dir, int steps) {
  std::vector<core::Vec2> path{muzzle};
  walk_flight(muzzle, dir, steps, [&](core::Vec2 p) { path.push_back(p); });
  return path;
}

float flight_miss(core::Vec2 muzzle, core::Vec2 dir, core::Vec2 target, float worse_than) {
  // Walked, not kept: the aim search tries hundreds of flights a shot. Squared distances, one
  // root at the end: the root keeps their order. The margins cover rounding.
  auto with_margin = [](float sq) { return sq * 1.0021f + 1e-4f; };
  const float cutoff_sq = worse_than < 1e9f ? with_margin(worse_than * worse_than) : 1e18f;
  float best_sq = 1e18f;
  core::Vec2 prev = muzzle;
  walk_flight(muzzle, dir, 150, [&](core::Vec2 p) {
    best_sq = std::min(best_sq, segment_distance_sq(prev, p, target));
    // The shot keeps its speed across and only ever falls faster: once it is past the target,
    // or falling below it, by more than the best miss, no later point comes nearer. A flight
    // already worse than the cutoff stops once no later point comes within the cutoff.
    const float beyond = best_sq > cutoff_sq ? cutoff_sq : with_margin(best_sq);
    auto clear = [&](float gap) { return gap > 0 && gap * gap > beyond; };
    const bool past = p.x > prev.x && clear(p.x - target.x);
    const bool below = p.y < prev.y && clear(target.y - p.y);
    prev = p;
    return !past && !below;
  });
  return std::sqrt(best_sq);
}

namespace {

// The search's angles and their directions, worked out once: the coarse sweep, then for each
// of its angles the fine sweep around it, stepped exactly as the search steps them.
struct AimAngle {
  double deg;
  core::Vec2 dir;
};
struct AimAngles {
  std::vector<AimAngle> coarse;
  std::vector<std::vector<AimAngle>> fine;  // by coarse index
  size_t straight = 0;                      // the coarse index of 0 degrees
  AimAngles() {
    for (double a = -70; a <= 80; a += 1.0) {
      if (a == 0) straight = coarse.size();
      coarse.push_back({a, from_angle(a)});
    }
    for (const AimAngle& c : coarse) {
      auto& f = fine.emplace_back();
      double lo = c.deg - 1, hi = c.deg + 1;
      for (double a = lo; a <= hi; a += 0.05) f.push_back({a, from_angle(a)});
    }
  }
};
const AimAngles& aim_angles() {
  static const AimAngles angles;
  return angles;
}

using Lanes = float __attribute__((vector_size(16)));
using LaneMask = int __attribute__((vector_size(16)));
constexpr int kLanes = 4;

// Lane by lane `m ? yes : no`, as a blend of bits.
Lanes pick(LaneMask m, Lanes yes, Lanes no) { return (Lanes)((m & (LaneMask)yes) | (~m & (LaneMask)no)); }

// flight_miss of up to four flights at once, lane by lane the same operations in the same order
// (so the same roundings), for the aim search. All four are held to the one cutoff: a flight
// that can beat a cutoff is never cut short, so a search comparing each against its best so
// far picks what it would pick flight by flight.
void flight_misses(core::Vec2 muzzle, const AimAngle* dirs, int n, core::Vec2 target, float worse_than, float* out) {
  auto with_margin = [](Lanes sq) { return sq * 1.0021f + 1e-4f; };
  const float cutoff = worse_than < 1e9f ? worse_than * worse_than * 1.0021f + 1e-4f : 1e18f;
  Lanes vx{}, vy{};
  for (int l = 0; l < kLanes; ++l) {
    const core::Vec2 d = dirs[l < n ? l : 0].dir;
    vx[l] = d.x * (2.0f * kImpulseSpeed);
    vy[l] = d.y * (2.0f * kImpulseSpeed);
  }
  Lanes px = Lanes{} + muzzle.x, py = Lanes{} + muzzle.y;
  Lanes best = Lanes{} + 1e18f;
  const Lanes tx = Lanes{} + target.x, ty = Lanes{} + target.y;
  LaneMask live{};
  for (int l = 0; l < n && l < kLanes; ++l) live[l] = -1;
  float scale = kStartScale;
  for (int i = 0; i < 150; ++i) {
    vy += kGravity * scale * kStep;
    const Lanes qx = px + vx * kStep, qy = py + vy * kStep;
    // The segment from the last point to this one, nearest the target.
    const Lanes abx = qx - px, aby = qy - py;
    const Lanes len2 = abx * abx + aby * aby;
    Lanes t = ((tx - px) * abx + (ty - py) * aby) / len2;
    t = pick(t < 0.0f, Lanes{}, pick(1.0f < t, Lanes{} + 1.0f, t));
    t = pick(len2 > 0.0f, t, Lanes{});
    const Lanes ex = px + abx * t - tx, ey = py + aby * t - ty;
    const Lanes d = ex * ex + ey * ey;
    best = pick(live & (d < best), d, best);
    const Lanes beyond = pick(best > cutoff, Lanes{} + cutoff, with_margin(best));
    const Lanes gx = qx - tx, gy = ty - qy;
    const LaneMask past = (qx > px) & (gx > 0.0f) & (gx * gx > beyond);
    const LaneMask below = (qy < py) & (gy > 0.0f) & (gy * gy > beyond);
    live &= ~(past | below) & ~(qy < -600.0f);
    px = qx;
    py = qy;
    scale += kScaleGrowth * kStep;
    bool any = false;
    for (int l = 0; l < kLanes; ++l) any = any || live[l];
    if (!any) break;
  }
  for (int l = 0; l < n && l < kLanes; ++l) out[l] = std::sqrt(best[l]);
}

}  // namespace

core::Vec2 aim_direction(core::Vec2 muzzle, core::Vec2 target, float* miss) {
  const AimAngles& angles = aim_angles();
  size_t best_c = angles.straight;  // when nothing comes nearer than the start, straight ahead
  float best = 1e9f;
  float m[kLanes];
  for (size_t i = 0; i < angles.coarse.size(); i += kLanes) {
    const int n = int(std::min<size_t>(kLanes, angles.coarse.size() - i));
    flight_misses(muzzle, &angles.coarse[i], n, target, best, m);
    for (int l = 0; l < n; ++l)
      if (m[l] < best) best = m[l], best_c = i + size_t(l);
  }
  const std::vector<AimAngle>& fine = angles.fine[best_c];
  const AimAngle* best_a = &angles.coarse[best_c];
  for (size_t i = 0; i < fine.size(); i += kLanes) {
    const int n = int(std::min<size_t>(kLanes, fine.size() - i));
    flight_misses(muzzle, &fine[i], n, target, best, m);
    for (int l = 0; l < n; ++l)
      if (m[l] < best) best = m[l], best_a = &fine[i + size_t(l)];
  }
  if (miss) *miss = best;
  return best_a->dir;
}

namespace {

int flight_frames(core::Vec2 muzzle, core::Vec2 dir, core::Vec2 target) {
  auto path = predict_flight(muzzle, dir);
  int best_i = 0;
  float best = 1e9f;
  for (size_t i = 0; i < path.size(); ++i) {
    float d = core::Vec2::distance(path[i], target);
    if (d < best) best = d, best_i = int(i);
  }
  return best_i;
}

// A thrown weapon's gravity grows as the hero's shot does; a boss stone's stays as it is.
std::vector<core::Vec2> predict_throw(core::Vec2 at, core::Vec2 v, float scale, int steps, float growth = kScaleGrowth) {
  std::vector<core::Vec2> path{at};
  for (int i = 0; i < steps; ++i) {
    v.y += kGravity * scale * kStep;
    at = at + v * kStep;
    path.push_back(at);
    scale += growth * kStep;
    if (at.y < -600.0f) break;
  }
  return path;
}

std::optional<core::Vec2> intercept_point(core::Vec2 muzzle, const std::vector<core::Vec2>& path, int hit_frame,
                                          int latency) {
  // The first point of its path that the shot reaches on the same frame.
  for (int k = latency; k < hit_frame && k < int(path.size()); ++k) {
    core::Vec2 u = aim_direction(muzzle, path[size_t(k)]);
    int arrive = latency + flight_frames(muzzle, u, path[size_t(k)]);
    if (arrive <= k + 1) return path[size_t(k)];  // the first point the shot reaches in time
  }
  return std::nullopt;
}

}  // namespace

core::Vec2 drag_anchor() { return kAnchor; }
core::Vec2 drag_finger(core::Vec2 dir) {
  return {kAnchor.x - kPull * dir.x / 1.5f, kAnchor.y + kPull * dir.y / 1.5f};
}

std::optional<std::pair<int, core::Vec2>> incoming_threat(core::Engine& engine, core::Vec2 muzzle, int latency,
                                                          int before_frame) {
  std::optional<std::pair<int, core::Vec2>> best;
  int soonest = before_frame;
  // The hero's zones, grown by the projectile's radius: its centre inside one is a hit.
  std::vector<core::Rect> zones;
  for (const char* tag : {"head_player", "pecho_player"})
    for (core::GameObject* z : engine.scene().find_with_tag(tag))
      if (auto* c = z->get_component<core::Collider>()) {
        core::Rect r = c->world_bounds();
        zones.push_back({r.x - kThrowReach, r.y - kThrowReach, r.w + 2 * kThrowReach, r.h + 2 * kThrowReach});
      }
  auto paths = [&engine] {
    std::vector<std::vector<core::Vec2>> out;
    for (core::GameObject* o : engine.scene().find_with_tag("_shootEnemy"))
      if (auto* se = o->get_component<ShootEnemy>(); se && se->rb)
        out.push_back(predict_throw(o->position(), se->rb->velocity(), se->rb->gravity_scale(), 240));
    // The boss's stones too: one shot cracks a stone, the next one takes it.
    for (core::GameObject* o : engine.scene().find_with_tag("ShotBoss"))
      if (auto* sb = o->get_component<ShootBoss>(); sb && sb->rb)
        out.push_back(predict_throw(o->position(), sb->rb->velocity(), sb->rb->gravity_scale(), 240, 0.0f));
    return out;
  };
  for (const auto& path : paths()) {
    int hit = -1;
    for (size_t i = 0; i < path.size() && hit < 0; ++i)
      for (const core::Rect& r : zones)
        if (r.contains(path[i])) hit = int(i);
    if (hit < 0 || hit >= soonest) continue;
    if (auto at = intercept_point(muzzle, path, hit, latency)) soonest = hit, best = std::make_pair(hit, *at);
  }
  return best;
}

double Autoplayer::uniform() {
  // splitmix64: the player's own stream, independent of the game's generator.
  uint64_t z = (rng_state_ += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  z ^= z >> 31;
  return double(z >> 11) / double(1ull << 53);
}

double Autoplayer::gaussian() {
  double u1 = std::max(uniform(), 1e-12), u2 = uniform();
  return std::sqrt(-2.0 * std::log(u1)) * std::cos(2.0 * kPi * u2);
}

void Autoplayer::frames(int n) {
  for (int i = 0; i < n; ++i) run_frame_();
}

bool Autoplayer::has_button(const std::string& name) {
  for (auto& b : touchable_buttons(engine_, name)) {
    if (b.name != name) continue;
    core::Vec2 at = b.rect.center();
    if (at.x < 0 || at.y < 0 || at.x > core::kCanvasWidth || at.y > core::kCanvasHeight) return false;
    core::GameObject* target = core::ui_event_target(core::ui_hit(engine_.scene(), at));
    return target && target->name() == name;
  }
  return false;
}

bool Autoplayer::tap(const std::string& name) {
  for (auto& b : touchable_buttons(engine_, name)) {
    if (b.name != name) continue;
    engine_.input().queue_press(b.rect.center());
    frames(1);
    engine_.input().queue_release();
    frames(1);
    return true;
  }
  return false;
}

bool Autoplayer::wait_for_button(const std::string& name, double seconds) {
  for (int i = 0; i < int(seconds * 60); ++i) {
    if (has_button(name)) return true;
    // The rating popup covers the victory panel: a player closes it.
    if (has_button("rate_game.DeleteRatePanel")) {
      tap("rate_game.DeleteRatePanel");
      continue;
    }
    frames(1);
  }
  return has_button(name);
}

bool Autoplayer::enter_level(int level) {
  const std::string pick = "LevelController.ActivateLevelElegidoScreen:" + std::to_string(level);
  const int page = (level - 1) / 20;
  for (int i = 0; i < 60 * 30; ++i) {
    // The map opens on the highest season reached: turn its pages to the level's season.
    int shown = shown_page();
    if (shown >= 0 && shown != page) {
      const char* arrow = shown < page ? "lc_data.ChangeSeasonPositive" : "lc_data.ChangeSeasonNegative";
      if (has_button(arrow)) {
        tap(arrow);
        frames(4);
        continue;
      }
    }
    if (has_button(pick)) {
      tap(pick);
      if (!wait_for_button("Botones.PlayLevels", 5)) return false;
      frames(6);
      tap("Botones.PlayLevels");
      return true;
    }
    if (has_button("rate_game.DeleteRatePanel")) {
      tap("rate_game.DeleteRatePanel");
      continue;
    }
    // The tutorial's hand points the same way on a fresh save: it is followed.
    const TUTORIAL_CONTROLLER* tc = TUTORIAL_CONTROLLER::instance;
    const std::string map = tc && tc->target == "LevelController.Button_ChooseLevels" ? tc->target
                                                                                       : "LevelController.Button_ChooseLevels";
    if (has_button(map)) {
      tap(map);
      frames(48);
      continue;
    }
    frames(1);
  }
  return false;
}

bool Autoplayer::tap_shown(const std::string& name) {
  // The title and the victory panel both have a shop button: the one on screen is tapped.
  for (auto& b : touchable_buttons(engine_)) {
    if (b.name != name) continue;
    core::Vec2 at = b.rect.center();
    if (at.x < 0 || at.y < 0 || at.x > core::kCanvasWidth || at.y > core::kCanvasHeight) continue;
    core::GameObject* target = core::ui_event_target(core::ui_hit(engine_.scene(), at));
    if (!target || target->name() != name) continue;
    engine_.input().queue_press(at);
    frames(1);
    engine_.input().queue_release();
    frames(1);
    return true;
  }
  return false;
}

void Autoplayer::shop_for(int next_level) {
  GameController& gc = *GameController::instance;
  const int revive = next_level < int(gc.Cost_Revive.size()) ? gc.Cost_Revive[size_t(next_level)] : 0;
  // Three revives of the next level kept in hand; five of the peak when a mini-boss or a boss
  // is four levels away or less.
  const int peak = (next_level + 9) / 10 * 10;
  const int peak_revive = peak < int(gc.Cost_Revive.size()) ? gc.Cost_Revive[size_t(peak)] : revive;
  const int reserve = peak - next_level <= 4 ? 5 * peak_revive : 3 * revive;
  // Upgrades and spins come out of what is left beyond five revives of the coming peak.
  const int keep = std::max(reserve, 5 * peak_revive);
  const bool treat = next_level % 10 == 1 && next_level > 1;
  const auto gear = next_equipment();
  const int spare = spare_coins(gc.Coins, keep, gear ? gear->price : 0, pay_);
  const bool spin = treat ? gc.Coins - Ruleta_Controller::kSpinPrice >= reserve
                          : spare - cheapest_upgrade() >= Ruleta_Controller::kSpinPrice;
  if (!next_purchase(gc.Coins, reserve) && next_skill(gc.Coins, reserve) < 0 && next_upgrade(spare) < 0 && !spin)
    return;
  // The victory panel's row is still sliding in at first: wait until the shop button is clear.
  bool open = false;
  for (int i = 0; i < 180 && !(open = tap_shown("Botones.ITEMBUTTONS")); ++i) frames(1);
  if (!open) return;
  frames(75);
  using K = Shop_Controller::Kind;
  for (int bought = 0; bought < 3; ++bought) {
    auto p = next_purchase(gc.Coins, reserve);
    if (!p) break;
    const char* tab = p->kind == K::Hat ? "Botones.ShopRopa" : p->kind == K::Ropa ? "Botones.ShopTraje" : "Botones.ShopArma";
    const char* entry = p->kind == K::Hat    ? "Shop_hat_info.ClickItemHat:"
                        : p->kind == K::Ropa ? "Shop_items_info.ClickItemRopa:"
                                             : "shop_arma_info.ClickItemArma:";
    tap_shown(tab);
    frames(6);
    if (!tap_shown(entry + std::to_string(p->item))) break;
    frames(6);
    const int before = gc.Coins;
    if (!tap_shown("Select_Item.Comprar_And_Equipar")) break;
    frames(6);
    if (gc.Coins >= before) break;
    spent_ += before - gc.Coins;
    spent_equipment_ += before - gc.Coins;
    upgraded_since_gear_ = false;
    const char* kind = p->kind == K::Hat ? "hat " : p->kind == K::Ropa ? "suit " : "weapon ";
    bought_.push_back(kind + std::to_string(p->item));
  }
  shop_skills(reserve, keep);
  spin_wheel(treat ? reserve : keep, treat);
  tap_shown("Botones.CerrarTienda");
  frames(75);
}

bool Autoplayer::shop_skills(int reserve, int keep) {
  GameController& gc = *GameController::instance;
  Skills_set_info& set = *Skills_set_info::instance;
  SkillActiveInScene& slots = *SkillActiveInScene::instance;
  if (!tap_shown("Botones.ShopSkills")) return false;
  frames(6);
  auto buy = [&](int k) {
    const int before = gc.Coins;
    if (!tap_shown("Skills_set_info.ComprarSkill:" + std::to_string(k))) return false;
    frames(3);
    if (gc.Coins >= before) return false;
    spent_ += before - gc.Coins;
    spent_skills_ += before - gc.Coins;
    bought_.push_back(k == 5 ? "life" : k == 6 ? "magic" : k == 9 ? "evasion" : "skill " + std::to_string(k));
    return true;
  };
  for (int k; (k = next_skill(gc.Coins, reserve)) >= 0;)
    if (!buy(k)) break;
  // One stat upgrade a visit from the spare coins, and one only until the next piece of gear is
  // bought: upgrades never keep the gear waiting longer than its patience.
  const auto gear = next_equipment();
  if (!gear || !upgraded_since_gear_) {
    const int k = next_upgrade(spare_coins(gc.Coins, keep, gear ? gear->price : 0, pay_));
    if (k >= 0 && buy(k)) upgraded_since_gear_ = true;
  }
  // The three best owned battle skills in the slots.
  std::vector<int> want;
  for (int k : kSkillWish)
    if (set.Me_Compraron[size_t(k)] && want.size() < 3) want.push_back(k);
  for (int k = 0; k < Skills_set_info::kSkills; ++k)
    if (slots.Estoy_Activo[size_t(k)] && std::find(want.begin(), want.end(), k) == want.end())
      tap_shown("Skills_set_info.Button_Skill_Desactivate:" + std::to_string(k));
  for (int k : want)
    if (!slots.Estoy_Activo[size_t(k)]) tap_shown("Skills_set_info.Button_Skill_Activate:" + std::to_string(k));
  frames(3);
  return true;
}

void Autoplayer::use_skills(LevelResult& r) {
  const Skills_Controller* sc = Skills_Controller::instance;
  const New_Player_Controller* hero = New_Player_Controller::instance;
  if (!sc || !hero || hero->atacando) return;
  int soldiers = 0;
  float first_throw = 1e9f;
  for (core::GameObject* zone : engine_.scene().find_with_tag("Enemy")) {
    auto* e = zone->get_component_in_parent<Enemigo_Controller>();
    if (!e || !alive(*e)) continue;
    core::Vec2 at = e->head->world_bounds().center();
    if (at.x > 960 || at.x < -960 || at.y > 540) continue;
    ++soldiers;
    first_throw = std::min(first_throw, e->Attack ? 0.0f : std::max(0.0f, e->TimeToAttack - e->mintime));
  }
  auto press = [&](const std::string& name) {
    if (!has_button(name) || !tap(name)) return false;
    ++r.skills_used;
    return true;
  };
  // Fire stays on once it is switched on.
  if (!sc->Fire && press("SkillButton_info.FireActive")) return;
  // The barrier when a soldier is about to throw, or a throw is in the air.
  if ((first_throw < 0.4f || !engine_.scene().find_with_tag("_shootEnemy").empty()) &&
      press("SkillButton_info.SetActivatePoder:0"))
    return;
  if (soldiers >= 3 && press("SkillButton_info.SetActivatePoder:8")) return;
  if (soldiers >= 2) {
    for (int k : {1, 2, 7})
      if (press("SkillButton_info.SetActivatePoder:" + std::to_string(k))) return;
  }
}

void Autoplayer::spin_wheel(int reserve, bool treat) {
  GameController& gc = *GameController::instance;
  // A spin when the purse is full: the spare coins (beyond `reserve`) cover it beside the savings
  // for a stat upgrade, while one is still due before the next piece of gear (a sure gain before
  // a gamble). After a mini-boss or a boss, a treat: a spin beside the reserve alone.
  const auto gear = next_equipment();
  int spare = treat ? gc.Coins - reserve : spare_coins(gc.Coins, reserve, gear ? gear->price : 0, pay_);
  if (!treat && (!gear || !upgraded_since_gear_)) spare -= cheapest_upgrade();
  if (spare < Ruleta_Controller::kSpinPrice) return;
  tap_shown("Botones.ShopRuleta");
  frames(6);
  const int before = gc.Coins;
  if (!tap_shown("Ruleta_Controller.Activar_ruelta")) return;
  if (gc.Coins >= before) return;
  spent_ += before - gc.Coins;
  spent_roulette_ += before - gc.Coins;
  bought_.push_back("spin");
  // The wheel stops within a few seconds; a chest waits for its claim.
  for (int i = 0; i < 60 * 8 && Ruleta_Controller::instance->work_rulete; ++i) frames(1);
  frames(30);
  if (wait_for_button("Ruleta_Controller.Reclamo", 1)) {
    tap_shown("Ruleta_Controller.Reclamo");
    frames(36);
  }
}

void Autoplayer::watch_advert() {
  // Like a player: the advert runs to its end, then its close button (the automatic modes end
  // by themselves).
  const std::string close(kAdCloseButton);
  for (int i = 0; i < 60 * 20; ++i) {
    core::AdService* ads = engine_.ads();
    if (!ads || !ads->showing()) return;
    if (!tap(close)) frames(1);
  }
}

void Autoplayer::take_gift() {
  if (opt_.watch_adverts && tap("Ads.ShowRewardedCofre")) {
    frames(1);
    watch_advert();
    frames(40);
  }
  // Declined, or the advert paid nothing: the level must begin all the same.
  if (has_button("Ruleta_Controller.DesactivarGift")) tap("Ruleta_Controller.DesactivarGift");
  frames(6);
}

bool Autoplayer::claims_waiting(int won) {
  // On the title, the badge on the mission button; after a victory, the notice beside the victory
  // panel, or the mini-boss or boss just beaten (its mission completes with the victory).
  const MisionComponets* mc = MisionComponets::instance;
  if (!mc) return false;
  if (won == 0) return mc->ALERTA && mc->ALERTA->active_in_hierarchy();
  return (mc->Aviso && mc->Aviso->active_in_hierarchy()) || won % 10 == 0;
}

void Autoplayer::claim_missions() {
  if (!claims_waiting(0) || !tap_shown("MisionComponets.Open_basic")) return;
  frames(40);
  GameController& gc = *GameController::instance;
  const std::string prefix = "MisionComponets.";
  const char* tabs[3] = {"MisionComponets.Open_basic", "MisionComponets.Open_Middle", "MisionComponets.Open_pro"};
  const char* tiers[3] = {"basic ", "mini ", "boss "};
  for (int t = 0; t < 3; ++t) {
    tap_shown(tabs[t]);
    frames(6);
    for (int guard = 0; guard < 12; ++guard) {
      // A claim button is named after its handler with the mission's number.
      std::string claim;
      for (auto& b : touchable_buttons(engine_))
        if (b.name.rfind(prefix, 0) == 0 && b.name.find(':') != std::string::npos && has_button(b.name)) claim = b.name;
      if (claim.empty()) break;
      const int before = gc.Coins;
      if (!tap_shown(claim)) break;
      claimed_.push_back(tiers[t] + claim.substr(claim.find(':') + 1));
      // The gift's own screen: the coins panel, or a chest, each taken with its button.
      for (int i = 0; i < 120; ++i) {
        bool took = false;
        for (const char* take : {"freecoins.Confirm", "Ruleta_Controller.MISION_BASIC_Reclamo",
                                 "Ruleta_Controller.MISION_MIDDLE_RECLAMO", "Ruleta_Controller.MISION_PRO_RECLAMO"})
          if (i >= 36 && has_button(take)) took = tap_shown(take);
        if (took) break;
        frames(1);
      }
      frames(40);
      claim_coins_ += std::max(0, gc.Coins - before);
    }
  }
  tap_shown("MisionComponets.CloseMisions");
  frames(45);
}

bool Autoplayer::fire_once(int& shots) {
  GameController* gc = GameController::instance;
  New_Player_Controller* hero = New_Player_Controller::instance;
  if (!gc || !hero || !gc->GAMESTART || hero->atacando || hero->states != 0) return false;
  // The most dangerous soldier: the one whose throw comes first, then the nearest.
  Enemigo_Controller* pick = nullptr;
  float pick_left = 1e9f, pick_dist = 1e9f;
  core::Vec2 me = hero->game_object().position();
  // Soldiers by their body zones: far fewer objects to look at than the whole scene.
  for (core::GameObject* zone : engine_.scene().find_with_tag("Enemy")) {
    auto* e = zone->get_component_in_parent<Enemigo_Controller>();
    if (!e || !alive(*e)) continue;
    core::Vec2 at = e->head->world_bounds().center();
    if (at.x > 960 || at.x < -960 || at.y > 540) continue;  // not on screen yet
    float left = e->Attack ? 0.0f : std::max(0.0f, e->TimeToAttack - e->mintime);
    float d = core::Vec2::distance(at, me);
    if (left < pick_left - 0.05f || (std::abs(left - pick_left) <= 0.05f && d < pick_dist))
      pick = e, pick_left = left, pick_dist = d;
  }
  auto muzzle = [&] { return hero->pos_shoot ? hero->pos_shoot->position() : hero->game_object().position(); };
  // A bird, spider or tank that reaches the hero before the chosen soldier throws at him is the
  // greater threat: aim where it will be when the shot gets there.
  std::optional<WaveTarget> wave;
  {
    float soldier_hits = pick ? pick_left + float(kThrowFlightFrames) / 60.0f : 1e9f;
    for (const WaveTarget& w : wave_targets(engine_, hero->_body->game_object().position()))
      if (w.seconds_to_hero < soldier_hits && (!wave || w.seconds_to_hero < wave->seconds_to_hero)) wave = w;
  }
  if (wave) pick = nullptr;
  // A reaction delay that grows as the skill falls.
  int delay = int(std::lround(60.0 * (1.0 - opt_.skill) * 1.5 * uniform()));
  // A projectile that would hit the hero before the next throw could (a throw still flies about
  // a second) is the threat: shoot it down. The drag takes the delay plus three frames (press,
  // two aims, release) before the shot flies.
  const int latency = delay + 3 + (opt_.skill < 1.0 ? 1 : 0);
  std::optional<core::Vec2> intercept;
  int soonest = pick ? int(pick_left * 60.0f) + kThrowFlightFrames : wave ? int(wave->seconds_to_hero * 60.0f) : 1 << 30;
  if (auto t = incoming_threat(engine_, muzzle(), latency, soonest)) intercept = t->second;
  if (!intercept && wave) {
    // Lead the mover: where it will be once the shot has flown to it, found in two passes.
    core::Vec2 aim = wave->at;
    for (int pass = 0; pass < 2; ++pass) {
      int fly = latency + flight_frames(muzzle(), aim_direction(muzzle(), aim), aim);
      aim = wave->at + wave->velocity * (float(fly) / 60.0f);
    }
    intercept = aim;
  }
  // With no soldier, wave enemy or stone to see to, a boss's weak points on show, or the
  // mini-boss's head.
  if (!pick && !intercept)
    if (auto p = weak_point()) intercept = *p;
  if (!pick && !intercept)
    if (auto p = mini_boss_head()) intercept = *p;
  if (!pick && !intercept) return false;
  // The soldier may die (and be freed) while the drag is under way: hold it by a weak reference.
  core::Ref<core::GameObject> pick_ref = pick ? pick->game_object().ref() : core::Ref<core::GameObject>();
  core::Vec2 last_target = intercept ? *intercept : pick->head->world_bounds().center();
  auto target = [&] {
    if (!intercept && pick_ref) last_target = pick->head->world_bounds().center();
    return last_target;
  };
  engine_.input().queue_press(kAnchor);
  frames(1 + delay);
  core::Vec2 u{1, 0};
  // The arm turns with the pull, moving the muzzle: aim twice, from where the muzzle then is.
  for (int pass = 0; pass < 2; ++pass) {
    if (!intercept && (!pick_ref || !alive(*pick))) break;
    u = aim_direction(muzzle(), target());
    engine_.input().queue_move(drag_finger(u));
    frames(1);
  }
  if (opt_.skill < 1.0) {
    double err = gaussian() * (1.0 - opt_.skill) * 16.0;
    double a = std::atan2(u.y, u.x) * 180.0 / kPi + err;
    core::Vec2 e = from_angle(a);
    engine_.input().queue_move(drag_finger(e));
    frames(1);
  }
  engine_.input().queue_release();
  frames(1);
  ++shots;
  // Watch the shot land before the next one, as a careful player would.
  for (int i = 0; i < 90; ++i) {
    frames(1);
    if (i >= 18 && engine_.scene().find_with_tag("shoot_player").empty()) break;
    if (spike_row_coming()) break;  // the tower must move now
  }
  return true;
}

std::optional<core::Vec2> Autoplayer::mini_boss_head() {
  GameController* gc = GameController::instance;
  core::GameObject* m = gc->Boss_Active ? gc->miniclone.get() : nullptr;
  auto* mc = m ? m->get_component<MiniBoss_control>() : nullptr;
  if (!mc || !mc->ec || !mc->ec->head || !mc->ec->head->enabled() || mc->finished()) return std::nullopt;
  return mc->ec->head->world_bounds().center();
}

bool Autoplayer::read_dialogue() {
  ui_miniboss* ui = ui_miniboss::instance;
  if (!ui || !ui->open() || !has_button("ui_miniboss.Next")) return false;
  // Reads the line to its end, as a player would, then asks for the next one.
  std::string before;
  int still = 0;
  for (int i = 0; i < 600 && still < 24 && ui->open(); ++i) {
    frames(1);
    const std::string& now = ui->Dialogo ? ui->Dialogo->text : before;
    still = now == before ? still + 1 : 0;
    before = now;
  }
  if (ui->open()) tap("ui_miniboss.Next");
  return true;
}

std::optional<core::Vec2> Autoplayer::weak_point() {
  GameController* gc = GameController::instance;
  if (!gc->Boss_Active || !gc->bossclone) return std::nullopt;
  auto* d = gc->bossclone->get_component<Boss_Damage_Control>();
  if (!d) return std::nullopt;
  for (core::GameObject* p : d->points_to_damage)
    if (p->active_in_hierarchy())
      if (auto* c = p->get_component<core::Collider>(); c && c->enabled()) return p->position();
  return std::nullopt;
}

// The dust of a coming spike row: on the ground it rises from below, at the top it hangs from above.
// Returns the height the tower must go to, or nothing when it is already clear.
std::optional<float> Autoplayer::spike_escape() {
  auto dust = engine_.scene().find("SpikeDust");
  if (!dust || dust->destroyed()) return std::nullopt;
  TUTORIAL_CONTROLLER* tc = TUTORIAL_CONTROLLER::instance;
  if (!tc || !tc->up || !tc->up->enabled()) return std::nullopt;
  auto* floor = tc->up->game_object().get_component<PISO_CONTROLLER>();
  float y = floor->game_object().position().y;
  bool from_below = dust->position().y < 0;
  if (from_below) return y < PISO_CONTROLLER::kTopY - 1 ? std::optional<float>(PISO_CONTROLLER::kTopY) : std::nullopt;
  return y > floor->LimitPos.y + 1 ? std::optional<float>(floor->LimitPos.y) : std::nullopt;
}

bool Autoplayer::spike_row_coming() { return spike_escape().has_value(); }

bool Autoplayer::dodge_spikes() {
  GameController* gc = GameController::instance;
  New_Player_Controller* hero = New_Player_Controller::instance;
  if (!gc->GAMESTART || hero->press_to_shoot) return false;
  auto to = spike_escape();
  if (!to) return false;
  // Reacting takes a moment, longer for a weaker player.
  frames(int(std::lround(30.0 * (1.0 - opt_.skill) * uniform())));
  drag_floor(*to);
  return true;
}

void Autoplayer::drag_floor(float to_y) {
  // Press the column under the floor and pull it there, as a finger would: one screen unit of
  // the finger is one world unit of the floor.
  PISO_CONTROLLER* floor = TUTORIAL_CONTROLLER::instance->up->game_object().get_component<PISO_CONTROLLER>();
  core::Vec2 world = floor->game_object().position() + core::Vec2{0, -100};
  core::Vec2 c{(world.x + 960.0f) / 1.5f, (540.0f - world.y) / 1.5f};
  float dy = -(to_y - floor->game_object().position().y) / 1.5f;
  dy += dy < 0 ? -20.0f : 20.0f;  // a little beyond: the floor stops at its bounds
  engine_.input().queue_press(c);
  frames(1);
  for (int i = 1; i <= 4; ++i) {
    engine_.input().queue_move(c + core::Vec2{0, dy * float(i) / 4.0f});
    frames(1);
  }
  engine_.input().queue_release();
  frames(8);
}

bool Autoplayer::dodge_tank() {
  GameController* gc = GameController::instance;
  New_Player_Controller* hero = New_Player_Controller::instance;
  TUTORIAL_CONTROLLER* tc = TUTORIAL_CONTROLLER::instance;
  if (!gc || !hero || !tc || !gc->GAMESTART || hero->press_to_shoot || !tc->up || !tc->up->enabled()) return false;
  PISO_CONTROLLER* floor = tc->up->game_object().get_component<PISO_CONTROLLER>();
  if (!floor || floor->game_object().position().y >= PISO_CONTROLLER::kTopY - 1) return false;
  // A tank within two seconds of the ram whose life the next shots cannot take in time.
  bool danger = false;
  for (const WaveTarget& w : wave_targets(engine_, hero->_body->game_object().position()))
    if (auto* t = w.object->get_component<tank>())
      danger = danger || (w.seconds_to_hero < 2.0f && t->life > hero->t_magia * int(w.seconds_to_hero));
  if (!danger) return false;
  drag_floor(PISO_CONTROLLER::kTopY);
  return true;
}

Autoplayer::Outcome Autoplayer::play_level(LevelResult& r) {
  const double t0 = engine_.clock().now();
  GameController* gc = nullptr;
  for (int i = 0; i < 600 && !(gc = GameController::instance); ++i) frames(1);
  if (!gc) return Outcome::Stuck;
  // A battle under way: the next-level button may have led elsewhere (a panel, the map).
  for (int i = 0; i < 600 && !(gc->GAMESTART && !gc->Victory_active); ++i) frames(1);
  if (!gc->GAMESTART || gc->Victory_active) return Outcome::NotStarted;
  const int level = r.level;
  r.par = level < int(gc->disparos.size()) ? gc->disparos[size_t(level)] : 0;
  int coins_before = gc->Coins, spent = 0;
  if (const GENERAL_INFO* gi = GENERAL_INFO::instance) {
    r.hero_life = gi->real_life;
    // Without a double damage still running from the level before.
    r.hero_magic = gi->magic_generic + gi->_magic_hat + gi->_magic_ropa + gi->_magic_arma + gi->_Add_magic_Skill;
    r.hero_evasion = gi->Evasion;
  }
  auto meet = [&r](const char* what) {
    if (std::find(r.met.begin(), r.met.end(), what) == r.met.end()) r.met.push_back(what);
  };
  auto flag = [level](const std::vector<bool>& v) { return level < int(v.size()) && v[size_t(level)]; };
  if (flag(gc->ActivateBoss)) meet("boss");
  if (flag(gc->GetLevelBonnus)) meet("mini_game");
  const int limit = 60 * 600;  // ten game minutes is a stuck level
  for (int f = 0; f < limit; ++f) {
    gc = GameController::instance;
    if (!gc) return Outcome::Stuck;
    if (gc->Victory_active) {
      wait_for_button("Botones.PlayLevels", 20);
      r.stars = gc->excelent ? 3 : gc->good ? 2 : gc->bad ? 1 : 0;
      r.coins_earned += gc->Coins - coins_before + spent;
      r.life_left = New_Player_Controller::instance ? New_Player_Controller::instance->t_life : 0;
      r.duration += engine_.clock().now() - t0;
      return Outcome::Won;
    }
    // Looking for the continue screen's buttons means a walk over the whole canvas: only when the
    // screen is up, as a player's eye would catch it.
    const Continue_Pantalla* cp = Continue_Pantalla::instance;
    const bool continue_up = cp && cp->pantalla_continuar && cp->pantalla_continuar->active_in_hierarchy();
    if (gc->gamedeath ||
        (continue_up && (has_button("Botones.ContinueActivePlayerStats") || has_button("Botones.EndNotContinue")))) {
      ++r.deaths;
      int price = level < int(gc->Cost_Revive.size()) ? gc->Cost_Revive[size_t(level)] : 0;
      bool revived = false;
      if (gc->Coins >= price && wait_for_button("Botones.ContinueActivePlayerStats", 3)) {
        int before = gc->Coins;
        tap("Botones.ContinueActivePlayerStats");
        // Paid is revived: a throw already in the air may kill the hero again at once, and that
        // is a new death for the loop to meet, not a reason to give up.
        revived = gc->Coins < before;
        spent += before - gc->Coins;
        r.spent_revives += before - gc->Coins;
        if (revived) frames(30);
      }
      if (revived) {
        ++r.revives;
        continue;
      }
      if (wait_for_button("Botones.EndNotContinue", 8)) tap("Botones.EndNotContinue");
      r.coins_earned += gc->Coins - coins_before + spent;
      r.duration += engine_.clock().now() - t0;
      frames(90);
      return Outcome::Lost;
    }
    if (NewEnemysController::instance && NewEnemysController::instance->waves_releazed > 0) meet("waves");
    if (gc->skill_true) {
      meet("skill_gift");
      if (has_button("Ruleta_Controller.DesactivarGift")) {
        take_gift();
        continue;
      }
    }
    if (gc->miniclone) meet("mini_boss");
    if (read_dialogue()) continue;
    if (dodge_spikes()) continue;
    if (dodge_tank()) continue;
    use_skills(r);
    if (!fire_once(r.shots)) frames(1);
  }
  r.duration += engine_.clock().now() - t0;
  return Outcome::Stuck;
}

void Autoplayer::steer(const std::string& button) {
  if (button == steering_) return;
  if (!steering_.empty()) {
    engine_.input().queue_release();
    frames(1);
    steering_.clear();
  }
  if (button.empty()) return;
  for (auto& b : touchable_buttons(engine_, button)) {
    if (b.name != button) continue;
    engine_.input().queue_press(b.rect.center());
    frames(1);
    steering_ = button;
    return;
  }
}

Autoplayer::Outcome Autoplayer::play_mini_game(LevelResult& r) {
  const double t0 = engine_.clock().now();
  if (std::find(r.met.begin(), r.met.end(), "mini_game") == r.met.end()) r.met.push_back("mini_game");
  for (int i = 0; i < 600 && !MiniGameController::instance; ++i) frames(1);
  MiniGameController* mc = MiniGameController::instance;
  if (!mc) return Outcome::Stuck;
  // A slower player decides less often and misjudges where a coin will land.
  const int every = 1 + int((1.0 - opt_.skill) * 8);
  const float slack = 20.0f + float(1.0 - opt_.skill) * 60.0f;
  for (int f = 0; f < 60 * 60 && !has_button("MiniGameController.Continue"); ++f) {
    if (f % every != 0 || !mc->MiniGame_Start) {
      frames(1);
      continue;
    }
    const core::Vec2 at = mc->Player_Mini->position();
    // The coin that arrives first among those the catcher can still reach.
    std::optional<float> goal;
    float soonest = 1e9f;
    for (core::GameObject* coin : engine_.scene().find_with_tag("Bonnus_Coin")) {
      core::Vec2 p = coin->position();
      if (p.y < at.y) continue;
      // Falling under its gravity: d = v t + g t^2 / 2.
      const core::Rigidbody* rb = coin->get_component<core::Rigidbody>();
      const float v = rb ? std::max(0.0f, -rb->velocity().y) : 0.0f;
      const float g = rb ? std::max(1.0f, -kGravity * rb->gravity_scale()) : 400.0f;
      const float d = p.y - at.y;
      float t = (-v + std::sqrt(v * v + 2 * g * d)) / g;
      if (std::fabs(p.x - at.x) > PlayerMiniGame::kSpeed * t + 80.0f || t >= soonest) continue;
      soonest = t;
      goal = p.x + float(gaussian()) * float(1.0 - opt_.skill) * 40.0f;
    }
    if (!goal || std::fabs(*goal - at.x) < slack)
      steer("");
    else
      steer(*goal > at.x ? "PlayerMiniGame.derecha" : "PlayerMiniGame.izquierda");
    frames(1);
  }
  steer("");
  if (!wait_for_button("MiniGameController.Continue", 10)) return Outcome::Stuck;
  r.coins_earned += mc->Coins_Obtenidas;
  tap("MiniGameController.Continue");
  // Back in the game scene, on the level map.
  auto map_up = [this] {
    const LevelController* lc = LevelController::instance;
    return !engine_.pending_load() && engine_.scene().build_index() == 1 && lc && lc->Screen_Chosse_Level &&
           lc->Screen_Chosse_Level->active_self();
  };
  for (int i = 0; i < 600 && !map_up(); ++i) frames(1);
  frames(30);
  // The title again, where the shop can be reached before the next level.
  if (wait_for_button("LevelController.Close_Screen", 3)) {
    tap("LevelController.Close_Screen");
    frames(40);
  }
  r.duration += engine_.clock().now() - t0;
  return GameController::instance ? Outcome::Won : Outcome::Stuck;
}

int Autoplayer::run() {
  // The title first.
  if (!wait_for_button("LevelController.Button_ChooseLevels", 60)) {
    error_ = "the title never came up";
    return 3;
  }
  int open = lc_data::instance ? lc_data::instance->maxLevel : 1;
  if (opt_.first > open) {
    error_ = "level " + std::to_string(opt_.first) + " is not open in this save (levels 1 to " + std::to_string(open) + " are)";
    return 2;
  }
  bool in_battle = false;
  for (int level = opt_.first; level <= opt_.last; ++level) {
    LevelResult r;
    r.level = level;
    Outcome out = Outcome::Lost;
    bool bonus = false;
    while (r.attempts < opt_.max_attempts) {
      ++r.attempts;
      if (!in_battle) {
        claim_missions();
        shop_for(level);
      }
      r.bought.insert(r.bought.end(), bought_.begin(), bought_.end());
      r.spent += spent_;
      r.spent_equipment += spent_equipment_;
      r.spent_skills += spent_skills_;
      r.spent_roulette += spent_roulette_;
      bought_.clear();
      spent_ = spent_equipment_ = spent_skills_ = spent_roulette_ = 0;
      r.claimed.insert(r.claimed.end(), claimed_.begin(), claimed_.end());
      r.claim_coins += claim_coins_;
      claimed_.clear();
      claim_coins_ = 0;
      if (!in_battle && !enter_level(level)) {
        out = Outcome::Stuck;
        r.result = "stuck";
        std::string seen;
        for (auto& b : touchable_buttons(engine_)) seen += (seen.empty() ? "" : ", ") + b.name;
        std::fprintf(stderr, "autoplay: cannot reach level %d; buttons: %s\n", level, seen.c_str());
        break;
      }
      const GameController* gc = GameController::instance;
      bonus = gc && level < int(gc->GetLevelBonnus.size()) && gc->GetLevelBonnus[size_t(level)];
      out = bonus ? play_mini_game(r) : play_level(r);
      if (out == Outcome::NotStarted) {
        out = Outcome::Stuck;
        if (!in_battle) break;
        in_battle = false;  // try again from the map, on the same attempt
        --r.attempts;
        continue;
      }
      in_battle = false;
      if (out != Outcome::Lost) break;
    }
    r.result = out == Outcome::Won ? "won" : out == Outcome::Lost ? "lost" : "stuck";
    if (const GameController* gc = GameController::instance) r.purse = gc->Coins;
    if (const shop_data* sd = shop_data::instance) {
      // The free first item of each kind is every hero's: not counted.
      for (const auto* v : {&sd->candado_hat, &sd->candado_ropa, &sd->candado_arma})
        r.owned_equipment += int(std::count(v->begin() + (v->empty() ? 0 : 1), v->end(), true));
    }
    if (const Skills_set_info* set = Skills_set_info::instance)
      for (int k : kSkillWish) r.owned_skills += set->Me_Compraron[size_t(k)] ? 1 : 0;
    if (bonus && !report_.levels.empty()) {
      // The mini game has no hero on the field: the one that played the level before.
      const LevelResult& before = report_.levels.back();
      r.hero_life = before.hero_life, r.hero_magic = before.hero_magic, r.hero_evasion = before.hero_evasion;
    }
    if (!bonus && out == Outcome::Won) pay_ = r.coins_earned;
    report_.levels.push_back(r);
    if (out != Outcome::Won) {
      report_.stopped = "stopped at level " + std::to_string(level) + " (" + r.result + " after " + std::to_string(r.attempts) +
                        (r.attempts == 1 ? " attempt)" : " attempts)");
      break;
    }
    if (bonus) continue;  // on the level map already
    if (level < opt_.last) {
      // Shopping from the victory panel, then its next-level button; the map if it is gone. A
      // mission to claim sends the player to the title first, where the mission screen is.
      wait_for_button("Botones.PlayLevels", 5);
      if (claims_waiting(level)) {
        tap_shown("Botones.ENDGAMEPARTIDA");
        frames(60);
        continue;
      }
      shop_for(level + 1);
      in_battle = tap_shown("Botones.PlayLevels");
      if (!in_battle) {
        tap_shown("Botones.ENDGAMEPARTIDA");
        frames(60);
      }
    }
  }
  return 0;
}

nlohmann::ordered_json report_json(const AutoplayReport& r) {
  nlohmann::ordered_json levels = nlohmann::ordered_json::array();
  for (auto& l : r.levels) {
    nlohmann::ordered_json j;
    j["level"] = l.level;
    j["result"] = l.result;
    j["attempts"] = l.attempts;
    j["shots"] = l.shots;
    j["par"] = l.par;
    j["stars"] = l.stars;
    j["coins_earned"] = l.coins_earned;
    j["life_left"] = l.life_left;
    j["deaths"] = l.deaths;
    j["revives"] = l.revives;
    j["duration"] = std::round(l.duration * 1000.0) / 1000.0;
    j["met"] = l.met;
    j["bought"] = l.bought;
    j["spent"] = l.spent;
    j["skills_used"] = l.skills_used;
    j["claimed"] = l.claimed;
    j["claim_coins"] = l.claim_coins;
    j["spent_by_kind"] = {{"equipment", l.spent_equipment},
                          {"skills", l.spent_skills},
                          {"roulette", l.spent_roulette},
                          {"revives", l.spent_revives}};
    j["purse"] = l.purse;
    j["owned"] = {{"equipment", l.owned_equipment}, {"skills", l.owned_skills}};
    j["hero"] = {{"life", l.hero_life}, {"magic", l.hero_magic}, {"evasion", l.hero_evasion}};
    levels.push_back(j);
  }
  nlohmann::ordered_json out;
  out["levels"] = levels;
  out["stopped"] = r.stopped;
  return out;
}

std::string report_table(const AutoplayReport& r) {
  std::string s = "level  result  attempts  shots  par  stars  coins  life  deaths  revives  seconds\n";
  char line[160];
  for (auto& l : r.levels) {
    std::snprintf(line, sizeof line, "%5d  %-6s  %8d  %5d  %3d  %5d  %5d  %4d  %6d  %7d  %7.1f\n", l.level,
                  l.result.c_str(), l.attempts, l.shots, l.par, l.stars, l.coins_earned, l.life_left, l.deaths, l.revives,
                  l.duration);
    s += line;
  }
  if (!r.stopped.empty()) s += r.stopped + "\n";
  return s;
}

}  // namespace tools
