#pragma once
// The game's sprites, drawn by code at start-up into the shared core::SpriteLibrary.
//
// Every name below exists after build_all_sprites (a test expands the braces and checks):
//
//   ui.button.{green,blue,orange,red}
//   ui.button.{green,blue,orange,red}.pressed
//   ui.button.disabled
//   ui.button.round.{green,blue,orange,red}
//   ui.button.round.{green,blue,orange,red}.pressed
//   ui.button.round.disabled
//   ui.panel
//   ui.panel.header
//   ui.panel.inset
//   ui.bar.frame
//   ui.bar.fill.{green,red,blue,yellow}
//   ui.icon.{play,map,roulette,shop,skills,options,free_coins,missions,info,quit,close}
//   ui.icon.{pause,resume,back,arrow_left,arrow_right,lock,star,star_empty,coin,heart}
//   ui.icon.{magic,shield,gift,check,home}
//   ui.logo
//   ui.shadow
//   fx.coin.{0..5}
//   world.tower
//   world.tower.floor
//   bg.{1..8}.sky
//   bg.{1..8}.far
//   bg.{1..8}.ground
//   bg.{1..8}.prop.{1..3}
//   hero.head
//   hero.torso
//   hero.arm
//   hero.arm.back
//   hero.hand
//   hero.leg
//   equip.hat.{0..15}
//   equip.suit.{0..15}
//   equip.weapon.{0..15}
//   icon.hat.{0..15}
//   icon.suit.{0..15}
//   icon.weapon.{0..15}
//   shot.{0..15}
//   fx.impact.{0..15}
//   fx.ring
//   fx.spark
//   fx.debris.{0..3}
//   fx.smoke
//   fx.flash
//   fx.hero_death
//   fx.super_trail
//   minigame.catcher
//   aim.anchor
//   aim.finger
//   aim.dot
//   aim.dot.lit
//   ui.banner.headshot
//   ui.hud.plate
//   ui.icon.{level,shots,skull,sword}
//   enemy.soldier.head
//   enemy.soldier.head.hurt
//   enemy.soldier.body
//   enemy.soldier.body.{0..4}
//   enemy.soldier.leg
//   enemy.soldier.arm
//   enemy.soldier.arm.back
//   enemy.soldier.hand
//   enemy.weapon.{0..4}
//   enemy.throw.{0..4}
//   enemy.shard.{0..4}.{0..2}
//   enemy.death
//   enemy.bar.frame
//   enemy.bar.fill
//   fx.burn
//   fx.frozen
//   fx.hurt
//   world.coin.{0..5}
//   ui.fx.headshot
//   enemy.bird.{0..3}
//   enemy.spider.{hang,crouch,leap}
//   enemy.tank.tread.{0..2}
//   enemy.tank.hull
//   enemy.tank.mast
//   enemy.tank.ram
//   fx.frost
//   fx.hand
//   world.tower.lift
//   world.tower.updown
//   boss.{1..8}.body
//   boss.{1..8}.arm
//   boss.{1..8}.face.{idle,attack,hurt,dying,gloat}
//   boss.weak
//   boss.weak.glow
//   boss.stone
//   boss.pebble.{0..1}
//   boss.spike
//   fx.dust
//   icon.skill.{0..9}
//   ui.skill.slot
//   ui.frame.red
//   fx.barrier
//   fx.enemy_barrier
//   fx.ice_trail
//   fx.fire_trail
//   fx.double_damage
//   shot.rain
//   rewards.wheel
//   rewards.pointer
//   rewards.chest.{0..2}
//   rewards.chest.{0..2}.open
//   rewards.rays
//   miniboss.{1..8}.{head,head.hurt,body,cape,portrait}
//   miniboss.aura
//   fx.teleport
//   fx.super
//   ui.mission.chest.{basic,golden,purple}
//   ui.mission.badge
//
// Sizes and units:
// - ui.* and icon.* are in canvas units: pixels_per_unit = kUiPixelsPerUnit (2), so they stay
//   crisp on a 2x window. Nine-slice sprites (ui.button.*, ui.panel*, ui.bar.*) have `border`
//   set; draw them with DrawQuad::slice_scale = 1 / kUiPixelsPerUnit for the designed corner
//   size (any quad size works). Icons are 128 px = 64 canvas units; icon.hat/suit/weapon.N
//   are the equipment pictures fitted into the same 64-unit square.
// - fx.coin.N are the spin frames of a coin (0 faces the viewer), canvas units like the UI.
// - world.*, hero.*, equip.* and bg.*.prop.* are in world units (1 world unit = 2/3 canvas
//   unit at rest), pixels_per_unit = kWorldPixelsPerUnit (1).
// - bg.k.sky covers the whole 1920x1080 view (drawn small, pixels_per_unit 0.25, smooth when
//   scaled); bg.k.far is 1920 wide and sits with its bottom on the top of bg.k.ground; bg.k.ground
//   is 1920x300 world units and its pivot is the top edge centre (the grass line wavers about
//   44 units below the top). Props have their pivot at the foot (bottom centre) except clouds (centre).
// - Battle pictures, world units (kWorldPixelsPerUnit), pivot at the centre unless noted:
//   shot.N is weapon N's projectile pointing right (+x), 96x64 box, the shot 40-70 long inside;
//   rotate it by the flight angle. fx.impact.N (128) is its hit burst. fx.ring (128, light,
//   to tint and scale), fx.spark (44), fx.debris.0..3 (40: rock, earth, splinter, shard),
//   fx.smoke (104x96), fx.hero_death (208, pivot 4 units below the middle: the cloud centre).
//   fx.flash (88x64) points right with its pivot at the muzzle, 6 units from the left edge.
//   fx.super_trail (124x44) points left, pivot at its right end (where the shot is).
//   aim.anchor (76, ring and dot), aim.finger (52), aim.dot and aim.dot.lit (24, the dot 18).
// - ui.banner.headshot (224x112 canvas units, centre plate for the text), ui.hud.plate
//   (56x36, nine-slice, border 14 units a side, translucent), ui.icon.{level,shots,skull,sword}
//   are canvas-unit icons like the other ui.icon.*.
// - The foot soldier (enemy.*), world units, facing left; see SoldierLayout for the parts.
//   Weapon kinds K: 0 spear, 1 rock, 2 throwing axe, 3 bomb, 4 dagger; enemy.soldier.body.K is
//   the tabard colour that goes with weapon K (enemy.soldier.body is a plain one).
//   enemy.weapon.K points right (+x), pivot at the grip (spear 90 long, rock 40, axe 70, bomb
//   48 with its fuse, dagger 68). enemy.throw.K (128x72) is the same weapon in flight with
//   streaks behind, pointing right, pivot at its middle: rotate it by the flight angle.
//   enemy.shard.K.N (40 box, pieces 15-35) are the three pieces weapon K breaks into.
//   enemy.death (120x124) the spirit that rises, pivot at its middle; fx.hurt (60) a hit star.
//   fx.burn (124x144) flames and fx.frozen (148x198) the translucent ice block: pivot at the
//   bottom centre, put it on the soldier's feet. enemy.bar.frame (94x20, the bar 90x16, pivot
//   centre) and enemy.bar.fill (86x12, pivot at the left end middle, so scaling x shrinks it
//   to the left): the fill pivot goes 43 units left of the frame pivot.
//   world.coin.N (48, the coin 38 across) are fx.coin.N at world size for the battle field.
// - icon.skill.K (K the skill index) are UI icons like ui.icon.*; ui.skill.slot (68 units) is the
//   battle slot's plate. fx.barrier (260) and fx.enemy_barrier (224) are translucent bubbles,
//   world units, centred; fx.ice_trail and fx.fire_trail (112x72) ride a shot pointing right,
//   pivot at the shot; fx.double_damage (240x300) is an aura, pivot near its foot; shot.rain is a
//   falling bolt like shot.N.
// - ui.fx.headshot covers the whole 1280x720 canvas (pixels_per_unit 0.25, draw it smooth):
//   warm edges and rays around a clear middle, to fade in and out over the battle.
// - Birds, spiders and tanks face left, world units. enemy.bird.N (150x130, pivot at the body's
//   centre) are four wing beats. enemy.spider.{hang,crouch,leap} (200x150) have their pivot at
//   the top of the body, where the thread holds it. The tank is built from parts: treads
//   enemy.tank.tread.N (260x64, three frames of the turning belt, pivot centre), the hull
//   enemy.tank.hull (260x120, pivot at the bottom centre, the treads' top) with its cannon,
//   the piston enemy.tank.mast (40x104, 98 long, pivot at its foot: scale y to stretch it) and
//   the ram enemy.tank.ram (150x90, pivot at its mount on the piston top, spikes to the left).
//   fx.frost (110x90) frost crystals over a frozen one. fx.hand (84x126) a pointing hand, pivot
//   at the fingertip (it points down).
// - Bosses face left, world units. boss.K.body (440x480) has its pivot at the feet's middle;
//   boss.K.arm (200x270, an arm or a wing) hangs down from its pivot at the shoulder: turn it
//   about the shoulder; boss.K.face.* (160x130) go on BossLayout::face. boss.weak (100) is a
//   weak point's target, boss.weak.glow (160) its halo; boss.stone (90) and boss.pebble.N (52)
//   the thrown stones; boss.spike has its pivot at the base and stands kSpikeLength tall;
//   fx.dust (120x70, pivot at the bottom) the puff that warns of a spike. world.tower.lift (212x308) the column under a raised
//   floor, pivot at its top centre; world.tower.updown (90x134) the drag control's arrows.
// - rewards.wheel (360 canvas units across) is the prize wheel at rest: sector k's middle 45k
//   degrees clockwise from the top, its prize drawn in it, pins between the sectors.
//   rewards.pointer (60x75) points down; rewards.chest.T (128x112) are the chests of tier T
//   (0 wood, 1 gold, 2 purple), closed and open; rewards.rays (200) the light behind a prize.
// - ui.mission.chest.{basic,golden,purple} (the mission gifts) and ui.mission.badge (a claim is
//   waiting) are canvas-unit icons like ui.icon.*.
// - world.tower: pivot at the top centre of the battlements; world.tower.floor is the
//   platform laid on them (its pivot goes on that same point); the hero's feet go on
//   tower_floor_top() above the tower pivot.
#include <array>
#include <string>
#include <vector>

#include "core/render.h"

namespace assets {

class Canvas;

inline constexpr float kUiPixelsPerUnit = 2.0f;
inline constexpr float kWorldPixelsPerUnit = 1.0f;

struct SpriteStep {
  const char* name;
  void (*build)(core::SpriteLibrary&);
  // A heavy step cut into parts that can be made apart and added in this order; together they
  // make what `build` makes. Empty: the step is one part.
  std::vector<void (*)(core::SpriteLibrary&)> parts = {};
};

// The build split into steps of similar cost: a loading screen runs one step per frame.
const std::vector<SpriteStep>& sprite_steps();
void build_all_sprites(core::SpriteLibrary& lib);

// ---------------------------------------------------------------- the hero
//
// The hero is one figure made of parts. All offsets are world units from the hero's root, the
// point between the feet on the floor, x to the right (the hero faces right), y UP (as in
// the game world). Sprite pivots:
//   hero.leg       pivot at the hip (top centre), the foot points right; drawn twice
//   hero.torso     pivot at the torso centre
//   equip.suit.N   pivot at the same torso centre (a suit may be larger: robes, pads, capes)
//   hero.head      pivot at the head centre
//   equip.hat.N    pivot at the crown point of the head (the hat's own anchor)
//   hero.arm       the weapon arm, drawn pointing right (+x) from the shoulder; pivot at the
//                  shoulder; rotate it by the aim angle (counter-clockwise)
//   equip.weapon.N pivot at the grip, pointing right; goes at `hand` along the rotated arm
//   hero.hand      the closed fist, pivot at its centre, drawn over the weapon grip
//   hero.arm.back  the other arm, pivot at the shoulder, drawn pointing right like hero.arm
// Drawing order, back to front: arm.back, leg (back), leg (front), torso, suit, head, hat,
// arm, weapon, hand. A figure facing left mirrors every x and flips each sprite.
struct HeroLayout {
  core::Vec2 leg_back, leg_front;            // hip joints
  core::Vec2 torso;                          // torso (and suit) centre
  core::Vec2 head;                           // head centre
  core::Vec2 hat;                            // crown point where the hat pivot sits
  core::Vec2 shoulder_front, shoulder_back;  // arm pivots
  core::Vec2 hand;                           // grip point in the arm's own frame (arm along +x)
  float arm_back_rest_deg;                   // resting angle of the back arm (counter-clockwise)
  float height;                              // root to the top of the head, without a hat
};
HeroLayout hero_layout();

// ---------------------------------------------------------------- the foot soldier
//
// One figure made of parts, facing LEFT. Offsets are world units from the point between the
// feet on the ground, x to the right, y UP. Sprite pivots:
//   enemy.soldier.leg        hip (top), toe to the left; drawn twice
//   enemy.soldier.body[.K]   torso centre
//   enemy.soldier.head[.hurt] head centre (the middle of the head zone)
//   enemy.soldier.arm        the throwing arm, drawn raised forward (up-left); pivot at the
//                            shoulder; unturned at rest
//   enemy.soldier.arm.back   the other arm, drawn pointing left; pivot at the shoulder; turn
//                            it by arm_back_rest_deg at rest (counter-clockwise)
//   enemy.weapon.K           pivot at the grip; mirror it about the pivot (flip_x) so it
//                            points left, then turn it by weapon_rest_deg at rest: its tip
//                            points at 180 + weapon_rest_deg degrees
//   enemy.soldier.hand       the gloved fist over the grip, pivot at its centre
// An attack turns the arm, the weapon and the hand together by the weapon angle a (degrees,
// counter-clockwise; the wind-up goes negative, the follow-through positive): the arm by a about
// the shoulder, the grip to shoulder_front + rotate(hand, a), the weapon by weapon_rest_deg + a.
// A thrown weapon leaves from the grip.
// Drawing order, back to front: arm.back, leg (back), leg (front), body, weapon, head, arm, hand.
// Overlays: fx.burn and fx.frozen at the feet (0, 0); enemy.death at the body centre.
struct SoldierLayout {
  core::Vec2 leg_back, leg_front;            // hip joints
  core::Vec2 torso;                          // body centre
  core::Vec2 head;                           // head centre
  float head_radius;                         // a head zone this round covers head and helmet
  core::Rect body_zone;                      // x, y of its lower-left corner, w, h: below the head
  core::Vec2 shoulder_front, shoulder_back;  // arm pivots
  core::Vec2 hand;                           // grip relative to shoulder_front, arm unturned
  float weapon_rest_deg;                     // turn of the mirrored weapon at rest
  float arm_back_rest_deg;                   // turn of the back arm at rest
  core::Vec2 bar;                            // life bar (frame pivot) above the helmet
  float height;                              // feet to the top of the helmet crest
};
SoldierLayout soldier_layout();

// ---------------------------------------------------------------- equipment

enum class EquipKind { Hat, Suit, Weapon };
inline constexpr int kEquipCount = 16;  // of each kind, numbered 0..15, richer with the number
const char* equip_kind_name(EquipKind k);      // "hat", "suit", "weapon"
std::string equip_sprite_name(EquipKind k, int n);  // "equip.hat.3"
std::string equip_icon_name(EquipKind k, int n);    // "icon.hat.3"
std::string equip_title(EquipKind k, int n);        // shop label, e.g. "Wizard Hat"
// Draws one piece in its own frame (world units, origin at the piece's pivot, y down) onto c.
void draw_equipment(Canvas& c, EquipKind k, int n);

// ---------------------------------------------------------------- bosses
//
// World units from the boss's feet, x to the right, y UP; the boss faces left.
inline constexpr int kSpikeLength = 420;
struct BossLayout {
  core::Vec2 face;                           // the face sprite's pivot
  core::Vec2 shoulder_front, shoulder_back;  // arm pivots
  std::array<core::Vec2, 6> spots;           // weak-point places; groups of three take turns
  core::Rect body_zone;                      // x, y of its lower-left corner, w, h: the body's hit zone
};
BossLayout boss_layout(int k);

// The height of the floor top above the tower pivot (world units): where the hero's root goes.
float tower_floor_top();

}  // namespace assets
