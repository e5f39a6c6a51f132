/*
 * Holds the ordered table of build steps that fills the sprite library, along with the fixed joint
 * positions of the hero and the names and titles of equipment. A caller either walks the table one
 * step at a time or runs it whole through build_all_sprites. Each entry is a plain function that
 * receives the library, so the steps share no state here beyond that library. The naming functions
 * turn a kind and a number into lookup keys and do not touch the library.
 */
#include "assets/sprites.h"

#include "assets/sprites_internal.h"

namespace assets {

namespace detail {
void build_battle_shots(core::SpriteLibrary& lib);  // sprites_battle.cpp
void build_battle_fx(core::SpriteLibrary& lib);     // sprites_battle_fx.cpp
void build_enemy(core::SpriteLibrary& lib);         // sprites_enemy.cpp, sprites_enemy_fx.cpp
void build_waves(core::SpriteLibrary& lib);         // sprites_waves.cpp
void build_bosses(core::SpriteLibrary& lib);        // sprites_bosses.cpp
void build_boss(core::SpriteLibrary& lib, int k);
void build_boss_props(core::SpriteLibrary& lib);
void build_rewards(core::SpriteLibrary& lib);       // sprites_rewards.cpp
void build_reward_wheel(core::SpriteLibrary& lib);  // the wheel alone, the heaviest picture
void build_reward_chests(core::SpriteLibrary& lib); // its pointer, the chests and the rays
void build_minibosses(core::SpriteLibrary& lib);    // sprites_minibosses.cpp
void build_miniboss(core::SpriteLibrary& lib, int k);
void build_miniboss_fx(core::SpriteLibrary& lib);
void build_mission_icons(core::SpriteLibrary& lib); // sprites_missions.cpp

// Approximates a bent, tapering stroke by joining short tapered pieces along a flattened quadratic
// curve. Neighbouring pieces share both a point and a width, and their round ends close the
// joints. With steps 4, w0 10 and w1 2, the pieces run 10 to 8, 8 to 6, 6 to 4 and 4 to 2.
Shape curve(core::Vec2 a, core::Vec2 ctrl, core::Vec2 b, float w0, float w1, int steps) {
  std::vector<core::Vec2> pts{a};
  add_quad(pts, a, ctrl, b, steps);
  Shape s;
  for (size_t i = 1; i < pts.size(); ++i) {
    float t0 = float(i - 1) / float(steps), t1 = float(i) / float(steps);
    s = s | tapered(pts[i - 1], pts[i], w0 + (w1 - w0) * t0, w0 + (w1 - w0) * t1);
  }
  return s;
}
// Fixes the number at compile time, because the parts list stores bare function pointers that take
// only the library and cannot carry an index.
template <int K>
void boss_part(core::SpriteLibrary& lib) {
  build_boss(lib, K);
}
template <int K>
void miniboss_part(core::SpriteLibrary& lib) {
  build_miniboss(lib, K);
}

}  // namespace detail

// The table is built on the first call and lives until the program ends, so callers may keep the
// reference.
const std::vector<SpriteStep>& sprite_steps() {
  using namespace detail;
  // Roughly equal steps (measured): the season backgrounds are the heaviest pictures, so each
  // gets a step of its own.
  static const std::vector<SpriteStep> steps = {
      {"ui buttons", build_ui_buttons},
      {"ui panels and bars", build_ui_panels},
      {"ui icons", build_ui_icons_a},
      {"ui icons and coins",
       [](core::SpriteLibrary& l) {
         build_ui_icons_b(l);
         build_mission_icons(l);
       }},
      {"title plate", build_ui_logo},
      {"hero", build_hero_body},
      {"tower", build_world_tower},
      {"hats", build_hats},
      {"suits", build_suits},
      {"weapons", build_weapons},
      {"meadow", [](core::SpriteLibrary& l) { build_season(l, 1); }},
      {"desert", [](core::SpriteLibrary& l) { build_season(l, 2); }},
      {"snow", [](core::SpriteLibrary& l) { build_season(l, 3); }},
      {"autumn forest", [](core::SpriteLibrary& l) { build_season(l, 4); }},
      {"swamp", [](core::SpriteLibrary& l) { build_season(l, 5); }},
      {"volcano", [](core::SpriteLibrary& l) { build_season(l, 6); }},
      {"night castle", [](core::SpriteLibrary& l) { build_season(l, 7); }},
      {"storm sky", [](core::SpriteLibrary& l) { build_season(l, 8); }},
      {"battle shots and hud", build_battle_shots},
      {"battle effects", build_battle_fx},
      {"foot soldiers", build_enemy},
      {"birds, spiders and tanks", build_waves},
      // The bosses alone cost as much as five other steps: each figure is a part of its own.
      {"bosses and mini-bosses",
       [](core::SpriteLibrary& l) {
         // The parts list below repeats this work in smaller pieces, so a figure added to one must
         // be added to the other.
         build_bosses(l);
         build_minibosses(l);
       },
       {boss_part<1>, boss_part<2>, boss_part<3>, boss_part<4>, boss_part<5>, boss_part<6>, boss_part<7>,
        boss_part<8>, build_boss_props, miniboss_part<1>, miniboss_part<2>, miniboss_part<3>, miniboss_part<4>,
        miniboss_part<5>, miniboss_part<6>, miniboss_part<7>, miniboss_part<8>, build_miniboss_fx}},
      {"skills, wheel and chests",
       [](core::SpriteLibrary& l) {
         detail::build_skills(l);
         build_rewards(l);
       },
       {detail::build_skills, build_reward_wheel, build_reward_chests}},
  };
  return steps;
}

void build_all_sprites(core::SpriteLibrary& lib) {
  // Uses build alone, since it already covers whatever a step's parts would make; running both
  // would draw those pictures twice.
  for (const auto& s : sprite_steps()) s.build(lib);
}

// Every field is assigned here because the plain floats have no default value. The hand is
// relative to the front shoulder, not the root: with the arm level the grip is at (6 + 40, 102 +
// 0) = (46, 102), and at 90 degrees it is at (6, 142).
HeroLayout hero_layout() {
  HeroLayout h;
  h.leg_back = {-9, 50};
  h.leg_front = {9, 50};
  h.torso = {0, 80};
  h.head = {2, 142};
  h.hat = {2, 158};
  h.shoulder_front = {6, 102};
  h.shoulder_back = {-12, 104};
  h.hand = {40, 0};
  h.arm_back_rest_deg = -70;
  h.height = 176;
  return h;
}

const char* equip_kind_name(EquipKind k) {
  switch (k) {
    case EquipKind::Hat: return "hat";
    case EquipKind::Suit: return "suit";
    case EquipKind::Weapon: return "weapon";
  }
  // Reached only by a value outside the enum, which is then treated as a hat.
  return "hat";
}

// The number is not range-checked: Hat with 16 gives "equip.hat.16", although pieces stop at 15.
std::string equip_sprite_name(EquipKind k, int n) {
  return std::string("equip.") + equip_kind_name(k) + "." + std::to_string(n);
}
std::string equip_icon_name(EquipKind k, int n) {
  return std::string("icon.") + equip_kind_name(k) + "." + std::to_string(n);
}

// Titles are matched to pieces by position, so reordering a table renames equipment. Hat 10 gives
// "Wizard Hat".
std::string equip_title(EquipKind k, int n) {
  static const char* hats[kEquipCount] = {"Beanie",      "Cap",          "Cowboy Hat",  "Chef Hat",
                                          "Top Hat",     "Party Cone",   "Pirate Hat",  "Feathered Cap",
                                          "Knight Helm", "Viking Helmet", "Wizard Hat", "Turban",
                                          "Kabuto",      "Laurel Halo",  "Crown",       "Phoenix Helm"};
  static const char* suits[kEquipCount] = {"Tunic",         "Vest",          "Sailor Shirt", "Sash Tunic",
                                           "Leather Armour", "Robe",          "Chain Mail",   "Ninja Gi",
                                           "Caped Tunic",    "Plate Armour",  "Wizard Robe",  "Samurai Armour",
                                           "Royal Coat",     "Golden Armour", "Crystal Armour", "Cosmic Suit"};
  static const char* weapons[kEquipCount] = {"Slingshot", "Boomerang", "Wand",      "Bow",
                                             "Spear",     "Axe",       "Crossbow",  "Hammer",
                                             "Staff",     "Trident",   "Rifle",     "Shuriken Launcher",
                                             "Cannon",    "Blaster",   "Scepter",   "Royal Bazooka"};
  // Must come before the lookups, as it keeps the index within 0..15; -1 or 16 yields an empty
  // title.
  if (n < 0 || n >= kEquipCount) return "";
  switch (k) {
    case EquipKind::Hat: return hats[n];
    case EquipKind::Suit: return suits[n];
    case EquipKind::Weapon: return weapons[n];
  }
  return "";
}

}  // namespace assets
