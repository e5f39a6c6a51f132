/*
 * Holds the art's colours as compile-time constants, grouped by use, with a lookup for the eight
 * level seasons. The constants are inline constexpr, so many sources can include them and still
 * share one object each. Buttons and seasons are plain aggregates filled by position, so the order
 * of their fields is part of the data: a swapped pair still compiles and only shows on screen.
 * Drawing code reads a season through season(), which takes the map's 1-based number and returns a
 * reference that stays valid for the whole run.
 */
#pragma once
// The one palette of the game. Every colour the art uses starts here; nothing is pure black
// or pure white, and outlines share one dark violet.
#include <array>

#include "core/math.h"

namespace assets::pal {

using core::Color;

// Lines and text.
inline constexpr Color outline = Color::hex(0x2a1f36);
inline constexpr Color text = Color::hex(0xfff4dc);       // light text over pictures
inline constexpr Color text_dark = Color::hex(0x3a2c48);  // text on light panels
// Same value as outline and ink, each written out on its own: a new violet has to be entered in
// all of them, and in shadow, to keep them matching.
inline constexpr Color text_outline = Color::hex(0x2a1f36);
// The outline violet at alpha 90 of 255, so about 35 percent of it covers what lies beneath.
inline constexpr Color shadow = Color::hex(0x2a1f36, 90);  // soft drop shadows

// Buttons: face, the darker bottom edge, and the face when pressed.
struct ButtonColors {
  // Initialisers below rely on this order. In each set the pressed colour lies between face and
  // edge in brightness, so a pressed button dims without merging into its edge.
  Color face, edge, pressed;
};
inline constexpr ButtonColors button_green{Color::hex(0x6cd34a), Color::hex(0x2f8a3a), Color::hex(0x58b83e)};
inline constexpr ButtonColors button_blue{Color::hex(0x4fb4f2), Color::hex(0x2966b8), Color::hex(0x3f9bd8)};
inline constexpr ButtonColors button_orange{Color::hex(0xffb13b), Color::hex(0xc7621d), Color::hex(0xeb9a2b)};
inline constexpr ButtonColors button_red{Color::hex(0xf45b5b), Color::hex(0xa82a44), Color::hex(0xd94a50)};
// Greyed violet rather than plain grey, and it has a pressed colour too, so code can treat it like
// the other sets.
inline constexpr ButtonColors button_disabled{Color::hex(0xa9a4b3), Color::hex(0x6e6879), Color::hex(0x9a95a4)};

// Panels and bars.
inline constexpr Color panel = Color::hex(0xf7e6c4);
// Darker than panel, while panel_inner lies between the two, which keeps a nested area distinct
// from both the panel and its rim.
inline constexpr Color panel_edge = Color::hex(0xc99a6b);
inline constexpr Color panel_inner = Color::hex(0xecd3a6);
inline constexpr Color panel_header = Color::hex(0x8a5cc8);
inline constexpr Color panel_dark = Color::hex(0x4a3a66);  // dark translucent overlays and slots
inline constexpr Color bar_frame = Color::hex(0x3d3150);
inline constexpr Color bar_back = Color::hex(0x241b30);
inline constexpr Color bar_green = Color::hex(0x74e04e);
inline constexpr Color bar_red = Color::hex(0xf2484f);
inline constexpr Color bar_blue = Color::hex(0x46a8ff);
inline constexpr Color bar_yellow = Color::hex(0xffd23f);

// Things that recur on many screens.
inline constexpr Color gold = Color::hex(0xffc930);
inline constexpr Color gold_dark = Color::hex(0xd88a14);
inline constexpr Color gold_light = Color::hex(0xfff0a0);
inline constexpr Color silver = Color::hex(0xc9d3e0);
inline constexpr Color steel = Color::hex(0x8d9bb0);
inline constexpr Color steel_dark = Color::hex(0x5d6a80);
inline constexpr Color wood = Color::hex(0xa8683a);
inline constexpr Color wood_dark = Color::hex(0x7a4526);
inline constexpr Color leather = Color::hex(0x8a5a34);
inline constexpr Color heart = Color::hex(0xf04864);
inline constexpr Color magic = Color::hex(0x5bd0ff);
inline constexpr Color magic_purple = Color::hex(0xb56cff);
inline constexpr Color gem_red = Color::hex(0xff4d6d);
inline constexpr Color gem_blue = Color::hex(0x4dc3ff);
inline constexpr Color gem_green = Color::hex(0x5ee38a);
inline constexpr Color gem_purple = Color::hex(0xc26bff);
inline constexpr Color stone = Color::hex(0xa7a2b8);
inline constexpr Color stone_dark = Color::hex(0x7a7590);
inline constexpr Color stone_light = Color::hex(0xc8c4d6);
inline constexpr Color skin = Color::hex(0xffcf9e);
inline constexpr Color skin_shade = Color::hex(0xe8a878);
inline constexpr Color hair = Color::hex(0x7a3f22);
inline constexpr Color cloth_white = Color::hex(0xf4efe6);  // "white" cloth, never pure white
inline constexpr Color eye_white = Color::hex(0xfbf7f0);
inline constexpr Color ink = Color::hex(0x2a1f36);

// One season of the level map (1..8): its sky, far layer, near ground and accent.
struct Season {
  // The row's label, a string literal in the table below, so it needs no freeing.
  const char* name;
  Color sky_top, sky_bottom;
  // In each row the shade is the darker of the pair; the same holds for ground and ground_shade.
  Color far, far_shade;
  Color ground, ground_top, ground_shade;
  Color accent, accent2;
};

// Index 0 is season 1, so season(3) reads index 2, "snow"; season(0) gives "meadow" and season(9)
// gives "storm sky". The count 8 also stands in the clamp of season(): a ninth row would stay
// unreachable until both change.
inline constexpr std::array<Season, 8> seasons{{
    {"meadow", Color::hex(0x58b6f0), Color::hex(0xc8f0ff), Color::hex(0x7cc96a), Color::hex(0x5aa858),
     Color::hex(0x9a6a3e), Color::hex(0x6fcf45), Color::hex(0x6e4a2c), Color::hex(0xffe066), Color::hex(0xff7eb6)},
    {"desert", Color::hex(0xf7a65a), Color::hex(0xffe3a8), Color::hex(0xe8a45e), Color::hex(0xc9824a),
     Color::hex(0xe0a75e), Color::hex(0xf6cf7e), Color::hex(0xb97a40), Color::hex(0x5fbf5a), Color::hex(0xff8a3d)},
    {"snow", Color::hex(0x8fc8f0), Color::hex(0xe6f4ff), Color::hex(0xb8d4ee), Color::hex(0x90b2d8),
     Color::hex(0xa9c4e4), Color::hex(0xf0f6ff), Color::hex(0x7e9cc4), Color::hex(0xff6a5a), Color::hex(0x3f8a6a)},
    {"autumn", Color::hex(0xf0b070), Color::hex(0xffe6b8), Color::hex(0xc46a3a), Color::hex(0x9c4e2e),
     Color::hex(0x8a5a36), Color::hex(0xe58a36), Color::hex(0x5e3a24), Color::hex(0xffb23d), Color::hex(0xd9452e)},
    {"swamp", Color::hex(0x6a9a7a), Color::hex(0xc8dca0), Color::hex(0x4f7a58), Color::hex(0x3a5e48),
     Color::hex(0x5a6a3a), Color::hex(0x7aa048), Color::hex(0x3e4a2a), Color::hex(0xc6e85a), Color::hex(0x9a6ac8)},
    {"volcano", Color::hex(0x4a2438), Color::hex(0xff8a4a), Color::hex(0x6a3a48), Color::hex(0x4a2838),
     Color::hex(0x4a3a44), Color::hex(0x6a5058), Color::hex(0x2f2430), Color::hex(0xff6a1f), Color::hex(0xffd23f)},
    {"night castle", Color::hex(0x1f2358), Color::hex(0x5a4a9a), Color::hex(0x3a3470), Color::hex(0x2a2658),
     Color::hex(0x4a4a6e), Color::hex(0x5e7a5a), Color::hex(0x30304c), Color::hex(0xffe08a), Color::hex(0x8a7aff)},
    {"storm sky", Color::hex(0x4a5878), Color::hex(0x9aa8c0), Color::hex(0x6a7694), Color::hex(0x525c7a),
     Color::hex(0x6c7088), Color::hex(0x8a92aa), Color::hex(0x4a4c64), Color::hex(0xfff07a), Color::hex(0x7ad0ff)},
}};

// k = 1..8 as on the level map; out-of-range values clamp.
inline const Season& season(int k) { return seasons[size_t(std::clamp(k, 1, 8) - 1)]; }

}  // namespace assets::pal
