/*
 * Checks the built sprite library and the raster primitives that draw into images. The library
 * tests share one lazily built library, compare it with a second build, with the name list parsed
 * from the comments of sprites.h, and with pixel rules on borders, edges, tones and silhouettes.
 * The raster tests need no library: they draw small shapes into fresh images and compare single
 * pixels with values worked out from the geometry. Tests that walk a filtered set also assert a
 * minimum count, so that an empty set cannot pass.
 */
#include "assets/sprites.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "assets/palette.h"
#include "assets/raster.h"
#include "core/render.h"

namespace {

using assets::Canvas;
using assets::EquipKind;
using core::Color;
using core::Image;
using core::Vec2;

// The library is built once for the whole file: building is what the steps are for.
const core::SpriteLibrary& library() {
  // The static initialiser runs on the first call only, and the object is never deleted, so
  // references to its sprites stay usable in every test until the process ends.
  static core::SpriteLibrary* lib = [] {
    auto* l = new core::SpriteLibrary;
    assets::build_all_sprites(*l);
    return l;
  }();
  return *lib;
}

// Folds names, image sizes and pixels into one number by xor and multiply, in index order. The
// same sprites added in another order therefore give another hash.
uint64_t hash_library(const core::SpriteLibrary& lib) {
  uint64_t h = 1469598103934665603ULL;
  auto mix = [&](uint64_t v) { h = (h ^ v) * 1099511628211ULL; };
  for (size_t i = 0; i < lib.size(); ++i) {
    const core::Sprite& s = lib.get(core::SpriteId(i));
    for (char c : s.name) mix(uint8_t(c));
    // Width goes into the high 32 bits and height into the low ones, so a 64x32 image and a 32x64
    // image with the same pixel sequence still hash differently.
    mix(uint64_t(s.image.width) << 32 | uint32_t(s.image.height));
    for (const Color& c : s.image.pixels) mix(uint64_t(c.r) | uint64_t(c.g) << 8 | uint64_t(c.b) << 16 | uint64_t(c.a) << 24);
  }
  return h;
}

// Expands "a.{x,y}.{1..3}" into every name it stands for.
std::vector<std::string> expand(const std::string& pattern) {
  // Opens the first brace group only and leaves later ones to the recursive call on the tail. For
  // "a.{x,y}.{1..3}" the head is "a.", the body "x,y" and the tail ".{1..3}", which gives 2 * 3 =
  // 6 names, from a.x.1 to a.y.3.
  size_t open = pattern.find('{');
  // Ends the recursion. An empty tail comes back as a list of one empty string, not an empty list,
  // so the loop at the end still emits head + option for a group that closes the pattern.
  if (open == std::string::npos) return {pattern};
  size_t close = pattern.find('}', open);
  std::string head = pattern.substr(0, open), body = pattern.substr(open + 1, close - open - 1);
  std::string tail = pattern.substr(close + 1);
  std::vector<std::string> options;
  // Two dots mark a whole-number range with both ends included: "1..3" gives 1, 2, 3. A range that
  // runs downwards gives no options and so no names, and std::stoi throws if an end is not a
  // number.
  size_t dots = body.find("..");
  if (dots != std::string::npos) {
    int a = std::stoi(body.substr(0, dots)), b = std::stoi(body.substr(dots + 2));
    for (int i = a; i <= b; ++i) options.push_back(std::to_string(i));
  } else {
    std::stringstream ss(body);
    for (std::string item; std::getline(ss, item, ',');) options.push_back(item);
  }
  std::vector<std::string> out;
  for (const auto& o : options)
    for (const auto& rest : expand(tail)) out.push_back(head + o + rest);
  return out;
}

// Reads the header from the source tree at run time, so the comment list there is test input. If
// the file can't be opened the loop never runs and the result is empty, which the caller rules out
// by asserting a minimum size.
std::vector<std::string> documented_names() {
  std::ifstream in(std::string(TVQ_SOURCE_DIR) + "/src/assets/sprites.h");
  std::vector<std::string> names;
  // A line counts only if it is "//", exactly three spaces, one dotted lowercase pattern and then
  // nothing but white space. Prose after the name, or another indent, makes the line invisible to
  // the test.
  std::regex entry(R"(^//   ([a-z_]+(\.[a-z0-9_{},.]+)+)\s*$)");
  for (std::string line; std::getline(in, line);) {
    std::smatch m;
    if (std::regex_match(line, m, entry))
      for (auto& n : expand(m[1].str())) names.push_back(n);
  }
  return names;
}

// Runs the steps in list order on a fresh library, because the shared one is already full and
// could not show what each step adds.
TEST(SpriteSteps, EachStepBuildsSomethingAndStepsAreWithinRange) {
  const auto& steps = assets::sprite_steps();
  ASSERT_GE(steps.size(), 8u);
  ASSERT_LE(steps.size(), 24u);
  core::SpriteLibrary lib;
  for (const auto& s : steps) {
    size_t before = lib.size();
    s.build(lib);
    EXPECT_GT(lib.size(), before) << s.name << " added no sprite";
  }
  EXPECT_EQ(lib.size(), library().size()) << "steps and build_all_sprites disagree";
}

// Compares the list and the library in both directions: each documented name must be found, and
// each sprite's name must be in the list. A new sprite therefore needs its line in sprites.h as
// well.
TEST(SpriteNames, DocumentedNamesExistAndEveryNameIsDocumentedWellFormedAndUnique) {
  const auto& lib = library();
  auto doc = documented_names();
  ASSERT_GT(doc.size(), 200u) << "the name list in sprites.h was not read";
  std::set<std::string> docset(doc.begin(), doc.end());
  // The set drops repeats, so a smaller set means that two patterns expand to the same name.
  EXPECT_EQ(docset.size(), doc.size()) << "a name is listed twice";
  for (const auto& n : doc) EXPECT_NE(lib.find(n), core::kNoSprite) << n;
  std::set<std::string> seen;
  std::regex form(R"(^[a-z0-9_]+(\.[a-z0-9_]+)+$)");
  // Walks by index rather than by name, since a lookup by name returns one id and could not reveal
  // two sprites that share a name.
  for (size_t i = 0; i < lib.size(); ++i) {
    const core::Sprite& s = lib.get(core::SpriteId(i));
    EXPECT_TRUE(seen.insert(s.name).second) << "duplicate " << s.name;
    EXPECT_TRUE(std::regex_match(s.name, form)) << s.name;
    EXPECT_TRUE(docset.count(s.name)) << s.name << " is not in the list in sprites.h";
    EXPECT_FALSE(s.image.empty()) << s.name;
    EXPECT_GT(s.pixels_per_unit, 0.0f) << s.name;
  }
}

TEST(SpriteNames, EquipmentHelpersMatchTheLibrary) {
  const auto& lib = library();
  for (EquipKind k : {EquipKind::Hat, EquipKind::Suit, EquipKind::Weapon})
    for (int n = 0; n < assets::kEquipCount; ++n) {
      EXPECT_NE(lib.find(assets::equip_sprite_name(k, n)), core::kNoSprite);
      EXPECT_NE(lib.find(assets::equip_icon_name(k, n)), core::kNoSprite);
      EXPECT_FALSE(assets::equip_title(k, n).empty());
    }
  // Pins the exact spelling, which the lookups above can't do: they would also pass if helper and
  // library changed together.
  EXPECT_EQ(assets::equip_sprite_name(EquipKind::Weapon, 3), "equip.weapon.3");
  EXPECT_EQ(assets::equip_icon_name(EquipKind::Hat, 12), "icon.hat.12");
}

// Guards against hidden state in two ways: a second full build must hash the same, and the last
// step run on an empty library must draw the same pixels as in the full build.
TEST(SpriteBuild, IsDeterministic) {
  core::SpriteLibrary again;
  assets::build_all_sprites(again);
  EXPECT_EQ(hash_library(again), hash_library(library()));
  // Building one step alone gives the same pictures as building it after all the others.
  core::SpriteLibrary alone;
  assets::sprite_steps().back().build(alone);
  for (size_t i = 0; i < alone.size(); ++i) {
    const core::Sprite& a = alone.get(core::SpriteId(i));
    // Matched by name because the ids differ: the lone step starts at id 0, while in the full
    // library its sprites follow those of the earlier steps.
    const core::Sprite& b = library().get(library().find(a.name));
    EXPECT_TRUE(a.image.pixels == b.image.pixels) << a.name;
  }
}

// The border array is used as left, top, right, bottom. The expected set of sliced sprites is
// spelled out by name, so a new stretchable sprite must be added to the condition here.
TEST(SpriteBuild, NineSliceBordersFitAndTheMiddleStretchesCleanly) {
  const auto& lib = library();
  int sliced = 0;
  for (size_t i = 0; i < lib.size(); ++i) {
    const core::Sprite& s = lib.get(core::SpriteId(i));
    // rfind(prefix, 0) == 0 is a starts-with test. Round buttons are left out because they must
    // not be sliced.
    bool want = s.name.rfind("ui.button.", 0) == 0 && s.name.rfind("ui.button.round", 0) != 0;
    want = want || s.name.rfind("ui.panel", 0) == 0 || s.name.rfind("ui.bar.", 0) == 0 || s.name == "ui.hud.plate" ||
           s.name == "ui.frame.red";
    EXPECT_EQ(s.sliced(), want) << s.name;
    if (!s.sliced()) continue;
    ++sliced;
    const Image& im = s.image;
    EXPECT_LT(s.border[0] + s.border[2], im.width) << s.name;
    EXPECT_LT(s.border[1] + s.border[3], im.height) << s.name;
    EXPECT_LT(s.border[0], im.width / 2) << s.name;
    EXPECT_LT(s.border[1], im.height / 2) << s.name;
    // Stretching repeats the middle: its columns must all match, and so must its rows.
    int mx0 = s.border[0], mx1 = im.width - s.border[2], my0 = s.border[1], my1 = im.height - s.border[3];
    // Covers every row, the top and bottom borders included, since those strips stretch sideways
    // too. ASSERT stops at the first mismatch instead of reporting thousands of pixels.
    for (int y = 0; y < im.height; ++y)
      for (int x = mx0; x < mx1; ++x) ASSERT_EQ(im.at(x, y), im.at(mx0, y)) << s.name << " column " << x << " row " << y;
    for (int y = my0; y < my1; ++y)
      for (int x = 0; x < im.width; ++x) ASSERT_EQ(im.at(x, y), im.at(x, my0)) << s.name << " row " << y << " col " << x;
  }
  EXPECT_GE(sliced, 15);
}

TEST(SpriteBuild, PicturesAvoidPureBlackAndWhiteFills) {
  const auto& lib = library();
  for (size_t i = 0; i < lib.size(); ++i) {
    const core::Sprite& s = lib.get(core::SpriteId(i));
    size_t pure = 0, opaque = 0;
    for (const Color& c : s.image.pixels) {
      // Only nearly opaque pixels count, so soft edges and glows affect neither the tally nor the
      // allowance.
      if (c.a < 250) continue;
      ++opaque;
      bool black = c.r < 8 && c.g < 8 && c.b < 8, white = c.r > 250 && c.g > 250 && c.b > 250;
      pure += black || white;
    }
    // Allows half a percent of the opaque pixels plus four for small glints: 10000 opaque pixels
    // may hold 54 pure ones, 100 may hold 4.
    EXPECT_LE(pure, opaque / 200 + 4) << s.name;
  }
}

// Pictures drawn whole inside their image: no edge of the image cuts them (a round button's top,
// the logo's crown, an open chest's lid once were).
TEST(SpriteBuild, WholePicturesLeaveTheirImageEdgesClear) {
  const char* whole[] = {"ui.button.round.", "ui.logo", "rewards.chest.", "ui.icon.coin"};
  const auto& lib = library();
  int checked = 0;
  for (size_t i = 0; i < lib.size(); ++i) {
    const core::Sprite& s = lib.get(core::SpriteId(i));
    if (std::none_of(std::begin(whole), std::end(whole), [&](const char* p) { return s.name.rfind(p, 0) == 0; })) continue;
    ++checked;
    const Image& im = s.image;
    int cut = 0;
    // Alpha up to 40 is tolerated as a faint fringe. Corner pixels are counted in both loops,
    // which does no harm because the total has to be zero.
    for (int x = 0; x < im.width; ++x) cut += (im.at(x, 0).a > 40) + (im.at(x, im.height - 1).a > 40);
    for (int y = 0; y < im.height; ++y) cut += (im.at(0, y).a > 40) + (im.at(im.width - 1, y).a > 40);
    EXPECT_EQ(cut, 0) << s.name << " is cut by its image's edge";
  }
  EXPECT_GE(checked, 15);
}

// Silhouettes: the alpha masks of two pieces compared after aligning their pivots.
double silhouette_difference(const core::Sprite& a, const core::Sprite& b) {
  Vec2 pa{a.pivot.x * a.image.width, a.pivot.y * a.image.height};
  Vec2 pb{b.pivot.x * b.image.width, b.pivot.y * b.image.height};
  // Coordinates are relative to the pivots, and the range is the union of both images. Widths 40
  // and 60 with pivots at 20 and 10 give x from -20 to 50.
  int x0 = int(std::floor(std::min(-pa.x, -pb.x))), x1 = int(std::ceil(std::max(a.image.width - pa.x, b.image.width - pb.x)));
  int y0 = int(std::floor(std::min(-pa.y, -pb.y))), y1 = int(std::ceil(std::max(a.image.height - pa.y, b.image.height - pb.y)));
  // Points outside an image count as empty, so the part of one piece that sticks out past the
  // other's image adds to the difference.
  auto on = [](const core::Sprite& s, Vec2 p, int x, int y) {
    int u = int(std::lround(x + p.x)), v = int(std::lround(y + p.y));
    if (u < 0 || v < 0 || u >= s.image.width || v >= s.image.height) return false;
    return s.image.at(u, v).a > 128;
  };
  long both = 0, either = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      bool ia = on(a, pa, x, y), ib = on(b, pb, x, y);
      both += ia && ib;
      either += ia || ib;
    }
  // One minus shared area over combined area: 30 shared of 40 covered pixels gives 0.25. Two empty
  // masks give 0, meaning identical, which also avoids dividing by zero.
  return either ? 1.0 - double(both) / double(either) : 0.0;
}

TEST(Equipment, EveryPieceHasItsOwnSilhouette) {
  const auto& lib = library();
  for (EquipKind k : {EquipKind::Hat, EquipKind::Suit, EquipKind::Weapon}) {
    ASSERT_GE(assets::kEquipCount, 15);
    for (int i = 0; i < assets::kEquipCount; ++i)
      for (int j = i + 1; j < assets::kEquipCount; ++j) {
        const auto& a = lib.get(lib.find(assets::equip_sprite_name(k, i)));
        const auto& b = lib.get(lib.find(assets::equip_sprite_name(k, j)));
        // The two masks must share less than 88 percent of their combined area. Colour plays no
        // part, so a recoloured copy of a piece fails.
        EXPECT_GT(silhouette_difference(a, b), 0.12)
            << assets::equip_kind_name(k) << " " << i << " and " << j << " share a silhouette";
      }
  }
}

// Layout heights grow upwards, so each joint has to sit strictly above the one before it.
TEST(Equipment, HeroLayoutStacksThePartsBottomToTop) {
  auto L = assets::hero_layout();
  EXPECT_GT(L.leg_front.y, 0);
  EXPECT_GT(L.torso.y, L.leg_front.y);
  EXPECT_GT(L.shoulder_front.y, L.torso.y);
  EXPECT_GT(L.head.y, L.shoulder_front.y);
  EXPECT_GT(L.hat.y, L.head.y);
  EXPECT_GT(L.height, L.hat.y);
  EXPECT_GT(L.hand.x, 0);
  // The parts' pictures reach the joints they hang from: a leg is as long as the hip height.
  const auto& leg = library().get(library().find("hero.leg"));
  // The pivot is a fraction measured from the image top, so 1 - pivot.y is the share below the
  // hip. A leg 100 pixels high with pivot.y 0.1 at one pixel per unit reaches 90 units down.
  float below_hip = (1 - leg.pivot.y) * leg.image.height / leg.pixels_per_unit;
  EXPECT_NEAR(below_hip, L.leg_front.y, 8.0f);
}

// ---------------------------------------------------------------- raster primitives

struct CoverCase {
  // One probe: draw the shape, read a single pixel, and expect its alpha, as a fraction of 1,
  // between the two bounds.
  const char* what;
  assets::Shape shape;
  Vec2 pixel;  // pixel centre is pixel + 0.5
  float min_alpha, max_alpha;
};

TEST(Raster, PrimitivesCoverTheRightPixels) {
  using namespace assets;
  // Partial cases follow from distance to the pixel centre: pixel (26, 16) has its centre at
  // (26.5, 16.5), exactly 10 from the circle's centre, so about half is covered. In the nested
  // squares the middle is inside two contours: even-odd makes that a hole, non-zero fills it at
  // winding 2, and reversing the inner square brings the winding to 0, a hole again.
  std::vector<CoverCase> cases = {
      {"circle centre", circle({16, 16}, 10), {16, 16}, 1, 1},
      {"circle outside corner", circle({16, 16}, 10), {1, 1}, 0, 0},
      {"circle edge is partial", circle({16.5f, 16.5f}, 10), {26, 16}, 0.3f, 0.7f},
      {"ellipse long axis inside", ellipse({16, 16}, {14, 5}), {28, 16}, 1, 1},
      {"ellipse short axis outside", ellipse({16, 16}, {14, 5}), {16, 24}, 0, 0},
      {"rounded rect corner cut", rect({4, 4, 24, 24}, 8), {4, 4}, 0, 0},
      {"rounded rect side filled", rect({4, 4, 24, 24}, 8), {4, 16}, 1, 1},
      {"polygon triangle inside", polygon({{2, 2}, {30, 2}, {2, 30}}), {6, 6}, 1, 1},
      {"polygon triangle far side", polygon({{2, 2}, {30, 2}, {2, 30}}), {26, 26}, 0, 0},
      {"even-odd hole", polygons({{{2, 2}, {30, 2}, {30, 30}, {2, 30}}, {{10, 10}, {22, 10}, {22, 22}, {10, 22}}}, FillRule::EvenOdd), {16, 16}, 0, 0},
      {"non-zero same-direction overlap", polygons({{{2, 2}, {30, 2}, {30, 30}, {2, 30}}, {{10, 10}, {22, 10}, {22, 22}, {10, 22}}}, FillRule::NonZero), {16, 16}, 1, 1},
      {"non-zero reversed hole", polygons({{{2, 2}, {30, 2}, {30, 30}, {2, 30}}, {{10, 10}, {10, 22}, {22, 22}, {22, 10}}}, FillRule::NonZero), {16, 16}, 0, 0},
      {"line round cap", line({8, 16}, {24, 16}, 6), {5, 16}, 0.6f, 1},
      {"line beyond cap", line({8, 16}, {24, 16}, 6), {2, 16}, 0, 0},
      {"polyline corner", polyline({{4, 4}, {28, 4}, {28, 28}}, 4), {28, 16}, 1, 1},
      {"star point", star({16, 16}, 5, 14, 6), {16, 4}, 0.5f, 1},
      {"star between points", star({16, 16}, 5, 14, 6), {26, 6}, 0, 0},
      {"ring centre empty", circle({16, 16}, 10).ring(3), {16, 16}, 0, 0},
      {"ring on edge", circle({16, 16}, 10).ring(3), {26, 16}, 0.9f, 1},
      {"cut away", rect({2, 2, 28, 28}) - circle({16, 16}, 8), {16, 16}, 0, 0},
      {"grown outline", circle({16, 16}, 6).grown(4), {16, 7}, 1, 1},
      {"rotated bar", rect({4, 14, 24, 4}).rotated(90, {16, 16}), {16, 6}, 1, 1},
      {"rotated bar leaves side", rect({4, 14, 24, 4}).rotated(90, {16, 16}), {6, 16}, 0, 0},
  };
  for (auto& c : cases) {
    // A fresh image for each case, so alpha left by an earlier shape can't satisfy a later one.
    Image img(32, 32);
    Canvas cv(img);
    cv.fill(c.shape, Color(200, 60, 40));
    float a = img.at(int(c.pixel.x), int(c.pixel.y)).a / 255.0f;
    EXPECT_GE(a, c.min_alpha - 0.01f) << c.what;
    EXPECT_LE(a, c.max_alpha + 0.01f) << c.what;
  }
}

TEST(Raster, TileSkippingMatchesPixelByPixelCoverage) {
  // A big shape with a hole exercises the fully inside, fully outside and edge tiles.
  using namespace assets;
  Shape s = circle({100, 90}, 70) - rect({80, 60, 40, 50}, 10);
  Image img(200, 200);
  Canvas(img).fill(s, Color(10, 200, 30));
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 200; ++x) {
      // The reference value comes straight from the signed distance, negative inside: a centre 0.3
      // inside the edge gives 0.8, one on the edge 0.5. The 0.01 tolerance leaves room for
      // rounding to 8 bits, where one step is about 0.004.
      float want = std::clamp(0.5f - s.dist({x + 0.5f, y + 0.5f}), 0.0f, 1.0f);
      ASSERT_NEAR(img.at(x, y).a / 255.0f, want, 0.01f) << x << "," << y;
    }
}

TEST(Raster, CanvasScaleAndOriginMapDesignUnits) {
  using namespace assets;
  Image img(64, 64);
  // A design point lands on pixel 8 + 4 * design, so the circle at (6, 6) with radius 2 is centred
  // on pixel 32 and has a radius of 8 pixels.
  Canvas c(img, 4, {8, 8});  // design (0..14) lands on pixels 8..64
  c.fill(circle({6, 6}, 2), Color(50, 50, 200));
  EXPECT_EQ(img.at(32, 32).a, 255);  // design (6, 6)
  EXPECT_EQ(img.at(32, 42).a, 0);    // 2.5 design units below the centre
  EXPECT_EQ(img.at(32, 38).a, 255);  // 1.5 design units below
}

TEST(Raster, StraightAlphaOverComposites) {
  Color d(0, 0, 255, 255);
  // The last argument scales the source alpha, so opaque red at 0.5 over opaque blue mixes about
  // evenly while the result stays opaque.
  assets::blend_over(d, Color(255, 0, 0, 255), 0.5f);
  EXPECT_NEAR(d.r, 128, 1);
  EXPECT_NEAR(d.b, 127, 1);
  EXPECT_EQ(d.a, 255);
  Color e(0, 0, 0, 0);  // over nothing the colour stays, only alpha drops
  assets::blend_over(e, Color(200, 100, 50, 255), 0.25f);
  EXPECT_EQ(e.r, 200);
  EXPECT_EQ(e.g, 100);
  EXPECT_NEAR(e.a, 64, 1);
}

TEST(Raster, GradientsInterpolateBetweenStops) {
  using namespace assets;
  // Only the position along the axis counts, so y = 30 changes nothing, and points before the
  // start or past the end take the end colours.
  Paint lin = Paint::linear({0, 0}, Color(0, 0, 0), {100, 0}, Color(200, 100, 0));
  EXPECT_EQ(lin.at({-5, 0}), Color(0, 0, 0));
  EXPECT_EQ(lin.at({50, 30}), Color(100, 50, 0));
  EXPECT_EQ(lin.at({150, 0}), Color(200, 100, 0));
  lin.stop(0.5f, Color(0, 0, 250));
  EXPECT_EQ(lin.at({50, 0}), Color(0, 0, 250));
  // Halfway between the new middle stop and the end: (0, 0, 250) and (200, 100, 0) average to
  // (100, 50, 125).
  EXPECT_EQ(lin.at({75, 0}), Color(100, 50, 125));
  Paint rad = Paint::radial({10, 10}, 10, Color(250, 0, 0), Color(0, 0, 250));
  EXPECT_EQ(rad.at({10, 10}), Color(250, 0, 0));
  // Five units from the centre with radius 10 is the midpoint of the gradient; the next probe, 30
  // units away, is held at the outer colour.
  EXPECT_EQ(rad.at({10, 15}), Color(125, 0, 125));
  EXPECT_EQ(rad.at({40, 10}), Color(0, 0, 250));
}

TEST(Raster, ToonDrawsOutlineBaseShadowAndHighlightTones) {
  using namespace assets;
  Image img(80, 80);
  Canvas c(img, 1, {}, 4);
  Color base(100, 180, 90);
  c.toon(circle({40, 40}, 28), base);
  EXPECT_EQ(img.at(40, 40), base);                              // flat middle
  // The circle's own top edge is at y = 12, so row 9 lies outside the shape and can be coloured
  // only by the outline.
  EXPECT_EQ(img.at(40, 9), assets::pal::outline);               // outline above the top edge
  // Both probes lie just inside the edge, about 1 pixel in at the bottom and 3.5 at the top, so
  // the tone bands must hug the rim to be seen here.
  Color bottom = img.at(44, 66), top = img.at(40, 15);
  EXPECT_LT(bottom.g, base.g) << "no shadow band along the bottom";
  EXPECT_GT(top.g + top.r, base.g + base.r) << "no highlight band along the top";
  EXPECT_EQ(img.at(2, 2).a, 0);
}

TEST(Raster, ResizeKeepsEdgesFromDarkening) {
  Image src(4, 4);
  // Fills only the left two columns; the right two stay transparent and must not pull the colour
  // towards black.
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 2; ++x) src.at(x, y) = Color(250, 200, 100, 255);
  Image half = assets::resized(src, 2, 2);
  EXPECT_EQ(half.at(0, 0), Color(250, 200, 100, 255));
  EXPECT_EQ(half.at(1, 0).a, 0);
  Image quarter = assets::resized(src, 1, 1);
  EXPECT_EQ(quarter.at(0, 0).r, 250);  // colour of the covered half, not mixed with transparent black
  // Eight of the sixteen source pixels are opaque, so alpha averages to 127.5 while red stays at
  // 250; a plain average would halve it to 125.
  EXPECT_NEAR(quarter.at(0, 0).a, 128, 1);
}

TEST(Palette, SeasonsDifferAndClamp) {
  using assets::pal::season;
  for (int a = 1; a <= 8; ++a)
    for (int b = a + 1; b <= 8; ++b) {
      // Two seasons may share a sky or a ground colour, but not both.
      EXPECT_FALSE(season(a).sky_top == season(b).sky_top && season(a).ground == season(b).ground) << a << " " << b;
    }
  // Valid seasons are 1 to 8, and numbers outside are pulled to the nearer end: 0 gives season 1
  // and 99 gives season 8.
  EXPECT_STREQ(season(0).name, season(1).name);
  EXPECT_STREQ(season(99).name, season(8).name);
}

}  // namespace
