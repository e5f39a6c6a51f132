// A looking tool, not a check: with TVQ_CONTACT_SHEET=dir it writes contact sheets of every sprite
// and one assembled battle scene per season as PPM files into dir (convert them with ImageMagick
// to view), and prints how long each build step took. Without the variable it is skipped.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

#include "assets/raster.h"
#include "assets/sprites.h"
#include "core/render.h"

namespace {

using assets::EquipKind;
using core::Color;
using core::Image;
using core::Sprite;
using core::Vec2;

void write_ppm(const Image& img, const std::string& path) {
  FILE* f = std::fopen(path.c_str(), "wb");
  ASSERT_NE(f, nullptr) << path;
  std::fprintf(f, "P6\n%d %d\n255\n", img.width, img.height);
  for (const Color& c : img.pixels) {
    // Over a neutral backdrop, so transparent parts show as the backdrop.
    unsigned char rgb[3] = {c.r, c.g, c.b};
    std::fwrite(rgb, 1, 3, f);
  }
  std::fclose(f);
}

Image backdrop(int w, int h) {
  Image img(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      bool light = ((x / 16) + (y / 16)) % 2 == 0;
      img.at(x, y) = light ? Color(120, 128, 140) : Color(104, 112, 124);
    }
  return img;
}

Color sample(const Image& img, float u, float v) {  // bilinear, pixel coordinates
  u -= 0.5f, v -= 0.5f;
  int x0 = int(std::floor(u)), y0 = int(std::floor(v));
  float fx = u - x0, fy = v - y0;
  float acc[4] = {0, 0, 0, 0};
  for (int j = 0; j < 2; ++j)
    for (int i = 0; i < 2; ++i) {
      int x = std::clamp(x0 + i, 0, img.width - 1), y = std::clamp(y0 + j, 0, img.height - 1);
      float w = (i ? fx : 1 - fx) * (j ? fy : 1 - fy);
      Color c = img.at(x, y);
      float a = c.a * w;
      acc[0] += c.r * a, acc[1] += c.g * a, acc[2] += c.b * a, acc[3] += a;
    }
  if (acc[3] <= 0) return Color(0, 0, 0, 0);
  return Color(uint8_t(acc[0] / acc[3]), uint8_t(acc[1] / acc[3]), uint8_t(acc[2] / acc[3]), uint8_t(std::min(255.0f, acc[3])));
}

// Draws a sprite with its pivot at `at` (destination pixels), `scale` destination pixels per
// sprite pixel, rotated counter-clockwise by deg.
void draw_sprite(Image& dst, const Sprite& s, Vec2 at, float scale, float deg = 0, bool flip = false) {
  const Image& src = s.image;
  float c = std::cos(deg * core::kDeg2Rad), sn = std::sin(deg * core::kDeg2Rad);
  Vec2 piv{s.pivot.x * src.width, s.pivot.y * src.height};
  float reach = (std::fabs(src.width) + std::fabs(src.height)) * scale;
  int x0 = std::max(0, int(at.x - reach)), x1 = std::min(dst.width, int(at.x + reach));
  int y0 = std::max(0, int(at.y - reach)), y1 = std::min(dst.height, int(at.y + reach));
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      Vec2 d{x + 0.5f - at.x, y + 0.5f - at.y};
      // undo the on-screen counter-clockwise rotation (y down)
      Vec2 r{d.x * c - d.y * sn, d.x * sn + d.y * c};
      float u = r.x / scale, v = r.y / scale;
      if (flip) u = -u;
      u += piv.x, v += piv.y;
      if (u < 0 || v < 0 || u >= src.width || v >= src.height) continue;
      Color col = sample(src, u, v);
      if (col.a) assets::blend_over(dst.at(x, y), col, 1.0f);
    }
}

// Draws a nine-slice sprite into the destination rectangle (pixels); the corners keep their size
// times `corner` destination pixels per sprite pixel.
void draw_sliced(Image& dst, const Sprite& s, core::Rect r, float corner) {
  const Image& src = s.image;
  float l = s.border[0] * corner, t = s.border[1] * corner, rr = s.border[2] * corner, b = s.border[3] * corner;
  auto map = [](float d, float size, float b0, float b1, float src_size, float s0, float s1, float k) {
    if (d < b0) return d / k;
    if (d > size - b1) return src_size - (size - d) / k;
    float f = (d - b0) / std::max(1.0f, size - b0 - b1);
    return s0 + f * (src_size - s0 - s1);
  };
  for (int y = int(r.y); y < int(r.y + r.h); ++y)
    for (int x = int(r.x); x < int(r.x + r.w); ++x) {
      if (x < 0 || y < 0 || x >= dst.width || y >= dst.height) continue;
      float u = map(x + 0.5f - r.x, r.w, l, rr, float(src.width), float(s.border[0]), float(s.border[2]), corner);
      float v = map(y + 0.5f - r.y, r.h, t, b, float(src.height), float(s.border[1]), float(s.border[3]), corner);
      Color col = sample(src, u, v);
      if (col.a) assets::blend_over(dst.at(x, y), col, 1.0f);
    }
}

struct Sheet {
  const core::SpriteLibrary& lib;
  std::string dir;
  void grid(const std::string& file, const std::vector<std::string>& names, int cell, int cols, float zoom = 1) {
    int rows = int((names.size() + cols - 1) / cols);
    Image img = backdrop(cols * cell, rows * cell);
    for (size_t i = 0; i < names.size(); ++i) {
      core::SpriteId id = lib.find(names[i]);
      if (id == core::kNoSprite) continue;
      const Sprite& s = lib.get(id);
      float fit = std::min(1.0f, (cell - 8) / float(std::max(s.image.width, s.image.height)) * zoom);
      Vec2 centre{(i % cols) * cell + cell * 0.5f, (i / cols) * cell + cell * 0.5f};
      Vec2 at = centre + Vec2{(s.pivot.x - 0.5f) * s.image.width * fit, (s.pivot.y - 0.5f) * s.image.height * fit};
      draw_sprite(img, s, at, fit);
    }
    write_ppm(img, dir + "/" + file + ".ppm");
  }
};

void draw_hero(Image& dst, const core::SpriteLibrary& lib, Vec2 root_px, float k, int hat, int suit, int weapon, float aim_deg) {
  assets::HeroLayout L = assets::hero_layout();
  auto at = [&](Vec2 w) { return root_px + Vec2{w.x, -w.y} * k; };
  auto get = [&](const std::string& n) -> const Sprite& { return lib.get(lib.find(n)); };
  draw_sprite(dst, get("hero.arm.back"), at(L.shoulder_back), k, L.arm_back_rest_deg);
  draw_sprite(dst, get("hero.leg"), at(L.leg_back), k);
  draw_sprite(dst, get("hero.leg"), at(L.leg_front), k);
  draw_sprite(dst, get("hero.torso"), at(L.torso), k);
  if (suit >= 0) draw_sprite(dst, get(assets::equip_sprite_name(EquipKind::Suit, suit)), at(L.torso), k);
  draw_sprite(dst, get("hero.head"), at(L.head), k);
  if (hat >= 0) draw_sprite(dst, get(assets::equip_sprite_name(EquipKind::Hat, hat)), at(L.hat), k);
  Vec2 sh = at(L.shoulder_front);
  draw_sprite(dst, get("hero.arm"), sh, k, aim_deg);
  Vec2 hand = core::rotate(L.hand, aim_deg);  // y up
  Vec2 hp = sh + Vec2{hand.x, -hand.y} * k;
  if (weapon >= 0) draw_sprite(dst, get(assets::equip_sprite_name(EquipKind::Weapon, weapon)), hp, k, aim_deg);
  draw_sprite(dst, get("hero.hand"), hp, k);
}

// A foot soldier from his parts: feet at `feet_px`, k pixels per world unit, weapon kind `kind`
// turned by the attack angle `a`; `uniform` < 0 picks the plain tabard.
void draw_soldier(Image& dst, const core::SpriteLibrary& lib, Vec2 feet_px, float k, int kind, float a,
                  bool hurt = false, int uniform = -2, float arm_back_deg = -1000) {
  assets::SoldierLayout L = assets::soldier_layout();
  auto at = [&](Vec2 w) { return feet_px + Vec2{w.x, -w.y} * k; };
  auto get = [&](const std::string& n) -> const Sprite& { return lib.get(lib.find(n)); };
  if (uniform == -2) uniform = kind;
  std::string body = uniform < 0 ? "enemy.soldier.body" : "enemy.soldier.body." + std::to_string(uniform);
  draw_sprite(dst, get("enemy.soldier.arm.back"), at(L.shoulder_back), k, arm_back_deg > -999 ? arm_back_deg : L.arm_back_rest_deg);
  draw_sprite(dst, get("enemy.soldier.leg"), at(L.leg_back), k);
  draw_sprite(dst, get("enemy.soldier.leg"), at(L.leg_front), k);
  draw_sprite(dst, get(body), at(L.torso), k);
  Vec2 hand = L.shoulder_front + core::rotate(L.hand, a);
  draw_sprite(dst, get("enemy.weapon." + std::to_string(kind)), at(hand), k, L.weapon_rest_deg + a, true);
  draw_sprite(dst, get(hurt ? "enemy.soldier.head.hurt" : "enemy.soldier.head"), at(L.head), k);
  draw_sprite(dst, get("enemy.soldier.arm"), at(L.shoulder_front), k, a);
  draw_sprite(dst, get("enemy.soldier.hand"), at(hand), k);
}

TEST(ContactSheet, WritesSheetsWhenAsked) {
  const char* dir = std::getenv("TVQ_CONTACT_SHEET");
  if (!dir) GTEST_SKIP() << "set TVQ_CONTACT_SHEET=dir to write contact sheets";
  core::SpriteLibrary lib;
  double total = 0;
  for (const auto& step : assets::sprite_steps()) {
    auto t0 = std::chrono::steady_clock::now();
    step.build(lib);
    double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    total += ms;
    std::printf("step %-20s %7.1f ms\n", step.name, ms);
  }
  std::printf("all steps          %7.1f ms, %zu sprites\n", total, lib.size());

  std::map<std::string, std::vector<std::string>> groups;
  for (size_t i = 0; i < lib.size(); ++i) {
    const std::string& n = lib.get(core::SpriteId(i)).name;
    std::string g = n.substr(0, n.find('.'));
    if (g == "ui") g = n.rfind("ui.icon", 0) == 0 ? "ui_icons" : "ui";
    if (g == "bg") g = "bg_" + n.substr(3, 1);
    if (g == "equip" || g == "icon") g += "_" + n.substr(n.find('.') + 1, n.rfind('.') - n.find('.') - 1);
    groups[g].push_back(n);
  }
  Sheet sheet{lib, dir};
  for (auto& [g, names] : groups) {
    int cell = g.rfind("bg", 0) == 0 ? 480 : g == "ui" ? 260 : 150;
    int cols = g.rfind("bg", 0) == 0 ? 3 : 8;
    sheet.grid(g, names, cell, cols);
  }

  sheet.grid("logo", {"ui.logo"}, 1220, 1);

  // The hero in every outfit: hat n, suit n, weapon n.
  {
    Image img = backdrop(8 * 180, 2 * 260);
    for (int n = 0; n < assets::kEquipCount; ++n)
      draw_hero(img, lib, Vec2{(n % 8) * 180 + 70.0f, (n / 8) * 260 + 230.0f}, 1.0f, n, n, n, 15);
    write_ppm(img, sheet.dir + "/hero_outfits.ppm");
  }

  // One battle scene per season at canvas scale (1280x720, 1 px per canvas unit).
  for (int k = 1; k <= 8; ++k) {
    Image img(1280, 720, Color(40, 44, 60));
    auto px = [](Vec2 w) { return Vec2{(w.x + 960) / 1.5f, (540 - w.y) / 1.5f}; };
    auto put = [&](const std::string& n, Vec2 w, float deg = 0, bool flip = false) {
      const Sprite& s = lib.get(lib.find(n));
      draw_sprite(img, s, px(w), 1.0f / (s.pixels_per_unit * 1.5f), deg, flip);
    };
    std::string p = "bg." + std::to_string(k) + ".";
    put(p + "sky", {0, 0});
    float ground_top = -240;
    put(p + "far", {0, ground_top});
    put(p + "prop.3", {300, k == 8 || k == 1 || k == 2 || k == 3 ? 300.0f : ground_top - 40});
    put(p + "ground", {0, ground_top});
    put(p + "prop.1", {520, ground_top - 40});
    put(p + "prop.2", {120, ground_top - 40});
    Vec2 tower{-760, -60};
    put("world.tower", tower);
    put("world.tower.floor", tower);
    Vec2 root = px(tower + Vec2{0, assets::tower_floor_top()});
    draw_hero(img, lib, root, 1.0f / 1.5f, k, k + 2, k + 1, 20);
    auto ui = [&](const std::string& n, Vec2 c, float k2 = 0.5f) { draw_sprite(img, lib.get(lib.find(n)), c, k2); };
    ui("ui.button.round.blue", {1220, 60});
    ui("ui.icon.pause", {1220, 55}, 0.3f);
    ui("ui.icon.coin", {60, 50}, 0.35f);
    ui("ui.icon.heart", {120, 50}, 0.35f);
    write_ppm(img, sheet.dir + "/scene_" + std::to_string(k) + ".ppm");

    // The same scene mid-battle: a shot in flight with its trail, a hit, the aim gesture and
    // the HUD plates, all at the sizes the game shows them.
    Vec2 hand = tower + Vec2{0, assets::tower_floor_top()} + Vec2{40, 110};
    for (int i = 0; i < 4; ++i) {  // the arc a shot of weapon k+1 travels
      float t = 0.22f + 0.2f * i;
      Vec2 w = hand + Vec2{t * 1100, t * 520 - t * t * 700};
      float deg = std::atan2(520 - 2 * t * 700, 1100.0f) / core::kDeg2Rad;
      if (i == 3) put("fx.super_trail", w, deg);
      put("shot." + std::to_string((k + 1 + i * 4) % 16), w, deg);
    }
    put("fx.flash", hand + Vec2{30, 14}, 28);
    put("fx.impact." + std::to_string(k + 1), {620, 40});
    put("fx.ring", {380, -120});
    put("fx.smoke", {460, -160});
    put("fx.spark", {520, -100});
    for (int i = 0; i < 4; ++i) put("fx.debris." + std::to_string(i), {560 + i * 40.0f, -60 - i * 14.0f}, i * 40.0f);
    Vec2 anchor{-250, -120};
    put("aim.anchor", anchor);
    put("aim.finger", anchor + Vec2{-130, -60});
    for (int i = 0; i < 5; ++i) put(i < 3 ? "aim.dot.lit" : "aim.dot", anchor + Vec2{-26.0f * (i + 1), -12.0f * (i + 1)} + Vec2{0, 60});
    put("fx.hero_death", {160, 160});
    const char* hud[] = {"ui.icon.level", "ui.icon.shots", "ui.icon.skull", "ui.icon.sword"};
    for (int i = 0; i < 4; ++i) {
      core::Rect r{200.0f + i * 180, 16, 150, 52};
      draw_sliced(img, lib.get(lib.find("ui.hud.plate")), r, 0.5f);
      ui(hud[i], {r.x + 28, r.y + 26}, 0.34f);
    }
    ui("ui.banner.headshot", {900, 250});
    write_ppm(img, sheet.dir + "/battle_" + std::to_string(k) + ".ppm");
    if (k == 1) {  // the head-shot flash at its peak over the whole canvas
      const Sprite& flash = lib.get(lib.find("ui.fx.headshot"));
      draw_sprite(img, flash, {640, 360}, 1.0f / flash.pixels_per_unit);
      write_ppm(img, sheet.dir + "/battle_headshot_flash.ppm");
    }
  }

  // Foot soldiers over a few seasons at the size the game shows them (1.5 world units a canvas
  // unit): resting, winding up, throwing, hurt, burning, frozen, falling; their weapons in flight,
  // the broken pieces, the life bar and a dropped coin. The top rows are the same at 2x.
  {
    const int seasons[] = {1, 3, 6, 7};
    Image img(1280, 4 * 260 + 2 * 300);
    auto px = [](Vec2 w) { return Vec2{(w.x + 960) / 1.5f, (540 - w.y) / 1.5f}; };
    for (int row = 0; row < 4; ++row) {
      int k = seasons[row];
      Image bg(1280, 720, Color(40, 44, 60));
      auto put_bg = [&](const std::string& n, Vec2 w) {
        const Sprite& s = lib.get(lib.find(n));
        draw_sprite(bg, s, px(w), 1.0f / (s.pixels_per_unit * 1.5f));
      };
      std::string p = "bg." + std::to_string(k) + ".";
      put_bg(p + "sky", {0, 0});
      put_bg(p + "far", {0, -240});
      put_bg(p + "ground", {0, -240});
      int y0 = 2 * 300 + row * 260;
      for (int y = 0; y < 260; ++y)
        for (int x = 0; x < 1280; ++x) img.at(x, y0 + y) = bg.at(x, 440 + y);
      const float s = 1.0f / 1.5f;
      auto put = [&](const std::string& n, Vec2 at_px, float deg = 0, bool flip = false) {
        draw_sprite(img, lib.get(lib.find(n)), at_px, s, deg, flip);
      };
      float ground = y0 + 190.0f;  // the feet, a little into the grass
      const float poses[] = {0, -40, 30, 0, 0, 0};
      for (int i = 0; i < 6; ++i) {
        Vec2 feet{90.0f + i * 114, ground};
        int kind = (row + i) % 5;
        draw_soldier(img, lib, feet, s, kind, poses[i], i == 3, kind, i == 2 ? 150.0f : -1000);
        if (i == 4) put("fx.burn", feet);
        if (i == 5) put("fx.frozen", feet);
        assets::SoldierLayout L = assets::soldier_layout();
        put("enemy.bar.frame", feet + Vec2{L.bar.x, -L.bar.y} * s);
        draw_sprite(img, lib.get(lib.find("enemy.bar.fill")), feet + Vec2{L.bar.x - 43, -L.bar.y} * s,
                    s);  // full; a scaled fill would shrink to the left
        if (i == 3) put("fx.hurt", feet + Vec2{L.head.x + 30, -L.head.y - 30} * s);
      }
      put("enemy.death", {780, ground - 110});
      for (int w = 0; w < 5; ++w) put("enemy.throw." + std::to_string(w), {880.0f + (w % 3) * 120, ground - 150 + (w / 3) * 60.0f}, 200 - w * 8.0f);
      for (int w = 0; w < 5; ++w)
        for (int n = 0; n < 3; ++n)
          put("enemy.shard." + std::to_string(w) + "." + std::to_string(n), {880.0f + w * 70 + n * 22, ground - 20 - n * 18.0f}, w * 50.0f + n * 70);
      for (int c = 0; c < 6; ++c) put("world.coin." + std::to_string(c), {1230.0f, ground - 200 + c * 30.0f});
    }
    // 2x: resting, wind-up and throw with each weapon (two rows over the meadow)
    for (int y = 0; y < 600; ++y)
      for (int x = 0; x < 1280; ++x) img.at(x, y) = ((x / 16 + y / 16) % 2) ? Color(150, 196, 232) : Color(140, 186, 222);
    for (int i = 0; i < 10; ++i) {
      int kind = i % 5;
      float a = i < 5 ? -40.0f : 30.0f;
      draw_soldier(img, lib, Vec2{130.0f + (i % 5) * 240, 280.0f + (i / 5) * 300}, 1.3f, kind, a, false, kind,
                   i < 5 ? -1000 : 150.0f);
    }
    write_ppm(img, sheet.dir + "/enemy_soldiers.ppm");
  }

  // Every shot and every hit over a strip of each season at the size the game shows them.
  {
    Image shots(1280, 8 * 100), hits(1280, 8 * 100);
    for (int k = 1; k <= 8; ++k) {
      Image bg(1280, 720, Color(40, 44, 60));
      auto px = [](Vec2 w) { return Vec2{(w.x + 960) / 1.5f, (540 - w.y) / 1.5f}; };
      auto put_bg = [&](const std::string& n, Vec2 w) {
        const Sprite& s = lib.get(lib.find(n));
        draw_sprite(bg, s, px(w), 1.0f / (s.pixels_per_unit * 1.5f));
      };
      std::string p = "bg." + std::to_string(k) + ".";
      put_bg(p + "sky", {0, 0});
      put_bg(p + "far", {0, -240});
      put_bg(p + "ground", {0, -240});
      for (int half = 0; half < 2; ++half) {
        Image& out = half ? hits : shots;
        int src_y = half ? 470 : 330;  // hits also over the ground, shots over the far hills
        for (int y = 0; y < 100; ++y)
          for (int x = 0; x < 1280; ++x) out.at(x, (k - 1) * 100 + y) = bg.at(x, src_y + y);
        for (int n = 0; n < 16; ++n) {
          const Sprite& s = lib.get(lib.find((half ? "fx.impact." : "shot.") + std::to_string(n)));
          draw_sprite(out, s, {40.0f + n * 80, (k - 1) * 100 + 50.0f}, 1.0f / 1.5f, half ? 0.0f : 20.0f);
        }
      }
    }
    write_ppm(shots, sheet.dir + "/battle_shots.ppm");
    write_ppm(hits, sheet.dir + "/battle_hits.ppm");
  }
}

}  // namespace
