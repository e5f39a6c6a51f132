/*
 * Draws fixed lists through three renderer backends, reads the screenshots back from PNG files and
 * compares single pixels with expected colours. The fixture fills a sprite library, builds the
 * backend named by the test parameter and offers one screenshot helper, so the parameterised tests
 * hold every backend to the same expectations. Test sprites, the shared draw list and the pixel
 * table form one set: the list looks sprites up by name, and the table's points follow from the
 * list's positions and sizes. Further tests check how window points map to the 1280x720 canvas,
 * how text is measured and wrapped, how sprite ids and revisions behave, and how clear texels take
 * colour from visible neighbours.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/platform/sdl_renderer.h"
#include "core/log.h"
#include "core/render.h"

namespace {

using core::Color;
using core::Vec2;

// The same name gives the same path on each call, so a later screenshot overwrites the earlier
// file. The fixture puts the backend's name in front to keep the backends' pictures apart.
std::string temp_png(const std::string& name) {
  auto dir = std::filesystem::temp_directory_path() / "tvq_renderer_test";
  std::filesystem::create_directories(dir);
  return (dir / (name + ".png")).string();
}

// A screenshot read back as RGB; alpha is ignored on purpose.
struct Picture {
  int w = 0, h = 0;
  std::vector<Color> px;
  // Any failure to open or convert the file yields a Picture with w and h of 0 and no pixels,
  // which callers detect through px.empty() or the size.
  static Picture load(const std::string& path) {
    Picture p;
    SDL_Surface* raw = IMG_Load(path.c_str());
    if (!raw) return p;
    // RGBA32 means the bytes lie in memory as R, G, B, A on either endianness, which the fixed
    // offsets 0, 1 and 2 below depend on.
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    if (!s) return p;
    p.w = s->w;
    p.h = s->h;
    p.px.resize(size_t(p.w) * p.h);
    for (int y = 0; y < p.h; ++y) {
      // Rows are stepped by pitch, in bytes, because SDL may pad a row beyond w * 4.
      const uint8_t* row = static_cast<const uint8_t*>(s->pixels) + y * s->pitch;
      for (int x = 0; x < p.w; ++x) p.px[size_t(y) * p.w + x] = Color(row[x * 4], row[x * 4 + 1], row[x * 4 + 2]);
    }
    SDL_FreeSurface(s);
    return p;
  }
  // Row by row, with no range check: x and y must lie inside a picture that has loaded.
  Color at(int x, int y) const { return px[size_t(y) * w + x]; }
};

// Each channel is judged by itself and the limit is inclusive: with the default of 8, a wanted 148
// accepts 140 to 156. Alpha plays no part.
bool near(Color a, Color b, int tol = 8) {
  return std::abs(a.r - b.r) <= tol && std::abs(a.g - b.g) <= tol && std::abs(a.b - b.b) <= tol;
}

std::string str(Color c) {
  return "(" + std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + ")";
}

core::Image solid(int w, int h, Color c) { return core::Image(w, h, c); }

constexpr Color kClear(40, 44, 60);
constexpr Color kRed(255, 0, 0), kGreen(0, 255, 0), kBlue(0, 0, 255), kYellow(255, 255, 0);

// Sprites whose parts have distinct colours, so a pixel says which part of the picture it shows.
void add_test_sprites(core::SpriteLibrary& lib) {
  lib.add({.name = "white", .image = solid(8, 8, Color(255, 255, 255))});
  core::Image halves(16, 8, kRed);  // left red, right green
  for (int y = 0; y < 8; ++y)
    for (int x = 8; x < 16; ++x) halves.at(x, y) = kGreen;
  lib.add({.name = "halves", .image = halves});
  // 24x24 panel, 8 px borders: red corners, green top/bottom edges, yellow sides, blue centre.
  core::Image panel(24, 24);
  for (int y = 0; y < 24; ++y) {
    for (int x = 0; x < 24; ++x) {
      // ex marks the outer columns and ey the outer rows. The corner test has to come first, since
      // a corner satisfies both: (3, 3) is red, (12, 3) green, (3, 12) yellow and (12, 12) blue.
      bool ex = x < 8 || x >= 16, ey = y < 8 || y >= 16;
      panel.at(x, y) = ex && ey ? kRed : ey ? kGreen : ex ? kYellow : kBlue;
    }
  }
  core::Sprite s{.name = "panel", .image = panel};
  // Must equal the 8 px used in the loop above, or the slices would cut through the colour areas
  // and the slice cases would no longer tell one part from another.
  s.border[0] = s.border[1] = s.border[2] = s.border[3] = 8;
  lib.add(std::move(s));
}

// The position is the middle of the quad: centre {100, 100} with size {100, 60} covers x 50 to 150
// and y 70 to 130.
core::DrawQuad quad(core::SpriteId id, Vec2 c, Vec2 size, Color tint = Color()) {
  core::DrawQuad q;
  q.sprite = id;
  q.center = c;
  q.size = size;
  q.tint = tint;
  return q;
}

// Every position here is matched by points in kPixelCases or by the scan area of the outlined text
// test, so moving a command means recomputing those. The library must already hold the sprites of
// add_test_sprites, as find() gives kNoSprite for an unknown name.
core::DrawList test_list(const core::SpriteLibrary& lib) {
  core::DrawList list;
  list.clear = kClear;
  auto& cmd = list.commands;
  cmd.push_back(quad(core::kNoSprite, {100, 100}, {100, 60}, Color(200, 30, 30)));
  cmd.push_back(quad(lib.find("white"), {300, 100}, {80, 80}, Color(30, 200, 90)));
  // White at alpha 128 over the clear colour: red becomes 40 + 215 * 128 / 255, about 148, and
  // likewise 150 and 158 for the other two channels, which is the colour the table expects.
  cmd.push_back(quad(lib.find("white"), {450, 100}, {80, 80}, Color(255, 255, 255, 128)));
  auto bar = quad(lib.find("white"), {700, 100}, {200, 30}, Color(250, 220, 40));
  // The bar covers x 600 to 800, so a quarter fill ends at 650; the table probes 610 and 660.
  bar.fill_x = 0.25f;
  cmd.push_back(bar);
  auto plain_bar = quad(core::kNoSprite, {700, 160}, {200, 30}, Color(250, 220, 40));
  // The same span without a sprite, filled up to 750 and probed 10 units to either side of that
  // end.
  plain_bar.fill_x = 0.75f;
  cmd.push_back(plain_bar);
  auto panel = quad(lib.find("panel"), {300, 300}, {240, 120});
  // Borders of 8 px at scale 2 take 16 units. The panel starts at x 180, so its left corner ends
  // at 196: the table finds red at 194 and green at 200.
  panel.slice_scale = 2.0f;
  cmd.push_back(panel);
  auto turned = quad(lib.find("halves"), {600, 300}, {160, 80});
  // Turned about its centre, the 160x80 quad covers x 560 to 640 and y 220 to 380. The point (670,
  // 300) would lie inside the unrotated quad, so it must now show the clear colour.
  turned.rotation_deg = 90;
  cmd.push_back(turned);
  auto flipped = quad(lib.find("halves"), {800, 300}, {160, 80});
  flipped.flip_x = true;
  cmd.push_back(flipped);
  Color orange(240, 120, 0);
  cmd.push_back(core::DrawTriangles{{{{900, 50}, orange}, {{1000, 50}, orange}, {{950, 150}, orange}}});
  // Width 10 reaches 5 units to each side, so y 503 is on the line and 510 is not. The round cap
  // extends the start from x 700 to 695, between the probes at 697 and 692.
  cmd.push_back(core::DrawLine{{700, 500}, {900, 500}, 10.0f, Color(0, 200, 220)});
  core::DrawText text;
  text.text = "Hello";
  text.pos = {200, 550};
  text.size = 48;
  text.color = Color(255, 255, 255);
  text.outline = Color(0, 0, 0);
  text.outline_width = 3;
  text.h_align = core::Align::Start;
  text.v_align = core::Align::Start;
  cmd.push_back(text);
  return list;
}

struct PixelCase {
  const char* what;
  int x, y;
  Color want;
};

// Canvas units and picture pixels coincide here because screenshots are 1280x720. The outside
// points are picked to catch near misses: (905, 140) lies within the triangle's bounding box but
// outside its slanted side.
const std::vector<PixelCase> kPixelCases = {
    {"plain quad", 100, 100, Color(200, 30, 30)},
    {"outside plain quad", 160, 100, kClear},
    {"tinted sprite", 300, 100, Color(30, 200, 90)},
    {"half transparent tint", 450, 100, Color(148, 150, 158)},
    {"bar filled part", 610, 100, Color(250, 220, 40)},
    {"bar beyond fill", 660, 100, kClear},
    {"plain bar filled part", 740, 160, Color(250, 220, 40)},
    {"plain bar beyond fill", 760, 160, kClear},
    {"slice top-left corner", 188, 248, kRed},
    {"slice corner is not stretched", 194, 248, kRed},
    {"slice top edge starts after 16 units", 200, 248, kGreen},
    {"slice top edge", 300, 248, kGreen},
    {"slice left side", 188, 300, kYellow},
    {"slice centre", 300, 300, kBlue},
    {"slice bottom-right corner", 412, 352, kRed},
    {"slice right side", 412, 300, kYellow},
    {"rotated ccw: right half on top", 600, 250, kGreen},
    {"rotated ccw: left half below", 600, 350, kRed},
    {"rotated: nothing where unrotated", 670, 300, kClear},
    {"flipped: green on the left", 760, 300, kGreen},
    {"flipped: red on the right", 840, 300, kRed},
    {"triangle", 950, 80, Color(240, 120, 0)},
    {"outside triangle", 905, 140, kClear},
    {"line middle", 800, 500, Color(0, 200, 220)},
    {"line edge", 800, 503, Color(0, 200, 220)},
    {"beside the line", 800, 510, kClear},
    {"line round end", 697, 500, Color(0, 200, 220)},
    {"past the line end", 692, 500, kClear},
};

enum class Backend { Headless, WindowGl, WindowSoftware };

// Used in screenshot file names and as the test name suffix, so each result must be unique and
// hold only characters GoogleTest accepts there: letters, digits and underscores.
const char* name(Backend b) {
  switch (b) {
    case Backend::Headless: return "Headless";
    case Backend::WindowGl: return "WindowGl";
    case Backend::WindowSoftware: return "WindowSoftware";
  }
  return "?";
}

class RendererTest : public testing::TestWithParam<Backend> {
 protected:
  // The headless case needs no window and returns early. A failed ASSERT makes GoogleTest skip the
  // test body but still run TearDown(), which therefore has to cope with a null renderer or
  // window.
  void SetUp() override {
    add_test_sprites(lib_);
    if (GetParam() == Backend::Headless) {
      renderer_ = std::make_unique<platform::HeadlessRenderer>(lib_);
      return;
    }
    window_ = platform::create_game_window(false);
    ASSERT_NE(window_, nullptr) << SDL_GetError();
    auto sdl = std::make_unique<platform::SdlRenderer>(
        window_, lib_, platform::SdlRendererOptions{.vsync = false, .software = GetParam() == Backend::WindowSoftware});
    ASSERT_TRUE(sdl->ok());
    // Catches a renderer that came up on a different SDL driver than the case asks for; the pixel
    // tests alone could pass on the wrong one.
    EXPECT_EQ(sdl->backend(), GetParam() == Backend::WindowGl ? "opengl" : "software");
    renderer_ = std::move(sdl);
  }
  void TearDown() override {
    // The renderer was built on the window, so it has to go before the window does.
    renderer_.reset();
    if (window_) SDL_DestroyWindow(window_);
  }
  // GoogleTest's ASSERT macros need a void function, so the checks here are EXPECTs and the test
  // carries on after a failure. A file that did not load comes back as an empty Picture.
  Picture shoot(const core::DrawList& list, const std::string& tag) {
    std::string path = temp_png(std::string(name(GetParam())) + "_" + tag);
    EXPECT_TRUE(renderer_->screenshot(list, path));
    Picture p = Picture::load(path);
    EXPECT_EQ(p.w, 1280);
    EXPECT_EQ(p.h, 720);
    return p;
  }
  // The counters are read from the concrete classes, not through core::Renderer. SetUp() creates
  // just these two types, which is what permits the unchecked cast; a third type would need its
  // own branch.
  platform::RenderStats stats() const {
    if (auto* h = dynamic_cast<platform::HeadlessRenderer*>(renderer_.get())) return h->stats();
    return static_cast<platform::SdlRenderer*>(renderer_.get())->stats();
  }

  // Declared before renderer_ and so destroyed after it. The renderer keeps using this library:
  // sprites added or replaced in the middle of a test must show in the next screenshot.
  core::SpriteLibrary lib_;
  SDL_Window* window_ = nullptr;
  std::unique_ptr<core::Renderer> renderer_;
};

TEST_P(RendererTest, ScreenshotShowsEveryKindOfCommand) {
  Picture p = shoot(test_list(lib_), "list");
  // Stops here when the picture did not load, since at() would index an empty vector.
  ASSERT_FALSE(p.px.empty());
  for (const auto& c : kPixelCases)
    EXPECT_TRUE(near(p.at(c.x, c.y), c.want)) << c.what << " at " << c.x << "," << c.y << ": got "
                                              << str(p.at(c.x, c.y)) << " want " << str(c.want);
}

// The outlined "Hello" anchored at its top-left (200, 550), 48 units high, 3 units of outline.
TEST_P(RendererTest, OutlinedTextIsAnchoredAndTheOutlineSurroundsTheFill) {
  Picture p = shoot(test_list(lib_), "text");
  ASSERT_FALSE(p.px.empty());
  struct Box {
    // Starts inside out, with minimums above any pixel coordinate and maximums below, so the first
    // add() sets all four sides.
    int x0 = 1 << 20, y0 = 1 << 20, x1 = -1, y1 = -1, n = 0;
    void add(int x, int y) { x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y), ++n; }
  } fill, rim, any;
  // This area holds nothing but the text: the other commands of the list stay above y 500 or to
  // the right of x 500.
  for (int y = 500; y < 680; ++y) {
    for (int x = 150; x < 500; ++x) {
      Color c = p.at(x, y);
      // A tight tolerance of 2, so blended edge pixels count towards the whole box but not towards
      // the fill or the rim.
      if (near(c, kClear, 2)) continue;
      any.add(x, y);
      if (near(c, Color(255, 255, 255), 2)) fill.add(x, y);
      if (near(c, Color(0, 0, 0), 2)) rim.add(x, y);
    }
  }
  ASSERT_GT(fill.n, 300) << "text fill missing";
  ASSERT_GT(rim.n, 300) << "outline missing";
  // Anchored at the top-left of the fill's box: the outline may stick out by its width only.
  EXPECT_GE(any.x0, 200 - 3 - 1);
  // The slack to the right, and the larger one below, leaves room for the blank space a font puts
  // beside and above a glyph within its line.
  EXPECT_LE(any.x0, 200 + 8);
  EXPECT_GE(any.y0, 550 - 3 - 1);
  EXPECT_LE(any.y0, 550 + 14);
  EXPECT_LE(any.y1, 550 + 60);
  // The outline is as wide on every side: a fill shifted against its rim shows here.
  EXPECT_NEAR(fill.x0 - rim.x0, rim.x1 - fill.x1, 1);
  EXPECT_NEAR(fill.y0 - rim.y0, rim.y1 - fill.y1, 1);
  // The two symmetry checks would also pass with a rim of no width, so a minimum is needed as
  // well.
  EXPECT_GE(fill.x0 - rim.x0, 2);
  // Drawn 1:1 from the glyph raster: most of the fill is exactly the text colour.
  int exact = 0;
  for (int y = fill.y0; y <= fill.y1; ++y)
    for (int x = fill.x0; x <= fill.x1; ++x) exact += p.at(x, y) == Color(255, 255, 255);
  EXPECT_GT(exact, 300);
}

TEST_P(RendererTest, ReplacedSpriteIsUploadedAgain) {
  core::SpriteId id = lib_.add({.name = "swatch", .image = solid(4, 4, kRed)});
  core::DrawList list;
  list.clear = kClear;
  list.commands.push_back(quad(id, {640, 360}, {100, 100}));
  // Drawing once with the red picture matters: the backend has now used this sprite, so an upload
  // kept by mistake would show red in the second screenshot.
  EXPECT_TRUE(near(shoot(list, "swatch_red").at(640, 360), kRed));

  // The same name returns the same id, so the quad already in the list stays valid. The new
  // picture also differs in size, 8x2 instead of 4x4.
  EXPECT_EQ(lib_.add({.name = "swatch", .image = solid(8, 2, kBlue)}), id);
  // Added after the renderer has drawn, to check that a backend also picks up ids that did not
  // exist at its first screenshot.
  core::SpriteId late = lib_.add({.name = "late", .image = solid(4, 4, kGreen)});
  list.commands.push_back(quad(late, {200, 200}, {50, 50}));
  Picture p = shoot(list, "swatch_blue");
  EXPECT_TRUE(near(p.at(640, 360), kBlue)) << str(p.at(640, 360));
  EXPECT_TRUE(near(p.at(200, 200), kGreen)) << str(p.at(200, 200));
}

TEST_P(RendererTest, TextCacheStaysBoundedAndFadingReusesTextures) {
  core::DrawList list;
  list.clear = kClear;
  // Forty more distinct strings than the cache may hold, all in one list, so the limit has to hold
  // within a single screenshot.
  for (size_t i = 0; i < platform::kTextCacheLimit + 40; ++i) {
    core::DrawText t;
    t.text = std::to_string(1000 + i);  // a per-frame changing number
    // Thirty texts to a row: i = 31 goes to column 1 of row 1, at (80, 50).
    t.pos = {float(40 + (i % 30) * 40), float(20 + (i / 30) * 30)};
    t.size = 16;
    list.commands.push_back(t);
  }
  shoot(list, "many_texts");
  EXPECT_EQ(stats().text_textures, platform::kTextCacheLimit);

  core::DrawList fade;
  // The three texts differ in alpha alone.
  for (int alpha : {255, 180, 90}) {
    core::DrawText t;
    t.text = "Victory";
    t.pos = {640, 360};
    t.color = Color(255, 220, 0, uint8_t(alpha));
    fade.commands.push_back(t);
  }
  shoot(fade, "fade");
  shoot(fade, "fade_again");
  EXPECT_EQ(stats().text_textures, platform::kTextCacheLimit);
  EXPECT_LE(stats().fonts, platform::kFontCacheLimit);
}

TEST_P(RendererTest, ScreenshotToUnwritablePathFailsWithALogLine) {
  std::vector<std::string> lines;
  // The message is a view, so it is copied into a string that outlives the call.
  core::set_log_sink([&](core::LogLevel, std::string_view m) { lines.emplace_back(m); });
  bool ok = renderer_->screenshot(test_list(lib_), "/nonexistent-dir/tvq/shot.png");
  // The sink refers to the local vector and must be removed before the function returns. Doing it
  // ahead of the checks covers the early return of a failed ASSERT.
  core::set_log_sink({});
  EXPECT_FALSE(ok);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("/nonexistent-dir/tvq/shot.png"), std::string::npos) << lines[0];
}

INSTANTIATE_TEST_SUITE_P(Backends, RendererTest,
                         testing::Values(Backend::Headless, Backend::WindowGl, Backend::WindowSoftware),
                         [](const auto& info) { return std::string(name(info.param)); });

// ---- letterbox -----------------------------------------------------------------------------

struct MapCase {
  int win_w, win_h, out_w, out_h;
  float wx, wy;
  std::optional<Vec2> want;
};

// The picture is scaled by the smaller of width / 1280 and height / 720 and centred. At 1920x1080
// the scale is 1.5, so (1, 1) maps to two thirds. At 2000x720 it is 1 with a 360 wide bar, so x
// 1000 maps to 640. The picture's far edge still counts as inside: 1280, 720 maps, while y 721
// does not.
const std::vector<MapCase> kMapCases = {
    {1280, 720, 1280, 720, 0, 0, Vec2{0, 0}},
    {1280, 720, 1280, 720, 1280, 720, Vec2{1280, 720}},
    {1280, 720, 1280, 720, 640, 360, Vec2{640, 360}},
    {1280, 720, 1280, 720, 10.25f, 3.5f, Vec2{10.25f, 3.5f}},
    {1280, 720, 1280, 720, -1, 5, std::nullopt},
    {1280, 720, 1280, 720, 5, 721, std::nullopt},
    {1920, 1080, 1920, 1080, 0, 0, Vec2{0, 0}},
    {1920, 1080, 1920, 1080, 1920, 1080, Vec2{1280, 720}},
    {1920, 1080, 1920, 1080, 960, 540, Vec2{640, 360}},
    {1920, 1080, 1920, 1080, 1, 1, Vec2{2.0f / 3, 2.0f / 3}},  // unrounded
    // Square window: 1000x562.5 picture with bars 218.75 high above and below.
    {1000, 1000, 1000, 1000, 0, 218.75f, Vec2{0, 0}},
    {1000, 1000, 1000, 1000, 1000, 781.25f, Vec2{1280, 720}},
    {1000, 1000, 1000, 1000, 500, 500, Vec2{640, 360}},
    {1000, 1000, 1000, 1000, 1000, 218.75f, Vec2{1280, 0}},
    {1000, 1000, 1000, 1000, 500, 100, std::nullopt},
    {1000, 1000, 1000, 1000, 500, 900, std::nullopt},
    {1000, 1000, 1000, 1000, 500, 218, std::nullopt},
    // Wide window: full height, bars 360 wide left and right.
    {2000, 720, 2000, 720, 360, 0, Vec2{0, 0}},
    {2000, 720, 2000, 720, 1640, 720, Vec2{1280, 720}},
    {2000, 720, 2000, 720, 1000, 360, Vec2{640, 360}},
    {2000, 720, 2000, 720, 100, 360, std::nullopt},
    {2000, 720, 2000, 720, 1900, 360, std::nullopt},
    {2000, 720, 2000, 720, 359, 360, std::nullopt},
    // High-dpi: a 1000x1000 window backed by 2000x2000 pixels maps like the plain one.
    {1000, 1000, 2000, 2000, 500, 500, Vec2{640, 360}},
    {1000, 1000, 2000, 2000, 0, 218.75f, Vec2{0, 0}},
    {1000, 1000, 2000, 2000, 500, 100, std::nullopt},
};

TEST(Letterbox, MapsWindowPixelsToCanvas) {
  for (const auto& c : kMapCases) {
    SCOPED_TRACE(std::to_string(c.win_w) + "x" + std::to_string(c.win_h) + " (" + std::to_string(c.out_w) + "x" +
                 std::to_string(c.out_h) + ") at " + std::to_string(c.wx) + "," + std::to_string(c.wy));
    auto got = platform::Letterbox::window_to_canvas(c.wx, c.wy, c.win_w, c.win_h, c.out_w, c.out_h);
    // Once both sides agree on having a value, the check on got also covers the access to want.
    ASSERT_EQ(got.has_value(), c.want.has_value());
    if (!got) continue;
    EXPECT_NEAR(got->x, c.want->x, 1e-3);
    EXPECT_NEAR(got->y, c.want->y, 1e-3);
  }
}

TEST(Letterbox, HeadlessMapsOneToOne) {
  core::SpriteLibrary lib;
  platform::HeadlessRenderer r(lib);
  EXPECT_EQ(r.window_to_canvas(17.5f, 300.25f), (Vec2{17.5f, 300.25f}));
  EXPECT_FALSE(r.window_to_canvas(1281, 10).has_value());
  EXPECT_FALSE(r.draws_frames());
}

// The real window: the mapping follows a resize, and present() leaves dark bars outside the
// picture. The software renderer draws into the window surface, which we can read back.
TEST(Letterbox, PresentFollowsTheWindowSize) {
  core::SpriteLibrary lib;
  SDL_Window* window = platform::create_game_window(false);
  ASSERT_NE(window, nullptr);
  {
    // The inner scope ends the renderer's life before SDL_DestroyWindow() below.
    platform::SdlRenderer r(window, lib, {.vsync = false, .software = true});
    ASSERT_TRUE(r.ok());
    EXPECT_TRUE(r.draws_frames());
    SDL_SetWindowSize(window, 1000, 1000);
    // Lets SDL process what the resize caused before the mapping is asked for.
    SDL_PumpEvents();
    // The scale is 1000 / 1280 = 0.78125 with bars of 218.75, so y 500 maps to (500 - 218.75) /
    // 0.78125 = 360.
    auto centre = r.window_to_canvas(500, 500);
    ASSERT_TRUE(centre.has_value());
    EXPECT_NEAR(centre->x, 640, 1e-3);
    EXPECT_NEAR(centre->y, 360, 1e-3);
    EXPECT_FALSE(r.window_to_canvas(500, 100).has_value());

    core::DrawList list;
    list.clear = kClear;
    // Covers x 1200 to 1280 and y 0 to 80, which touches the picture's top edge, so any spill
    // would land in the upper bar.
    list.commands.push_back(quad(core::kNoSprite, {1240, 40}, {80, 80}, kRed));  // top-right corner
    r.present(list);
    SDL_Surface* s = SDL_GetWindowSurface(window);
    ASSERT_NE(s, nullptr);
    ASSERT_EQ(s->w, 1000);
    auto pixel = [&](int x, int y) {
      Uint8 cr, cg, cb;
      // Rows go by pitch, and the step of 4 fits a surface with 32-bit pixels. SDL_GetRGB()
      // decodes through the surface's own format, so the channel order does not matter.
      SDL_GetRGB(*reinterpret_cast<const Uint32*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch + x * 4),
                 s->format, &cr, &cg, &cb);
      return Color(cr, cg, cb);
    };
    // The upper bar ends at y 218.75 and the lower one begins at 781.25, so y 100 and 900 are well
    // inside them.
    EXPECT_TRUE(near(pixel(500, 100), Color(8, 8, 12))) << str(pixel(500, 100));
    EXPECT_TRUE(near(pixel(500, 900), Color(8, 8, 12))) << str(pixel(500, 900));
    EXPECT_TRUE(near(pixel(500, 500), kClear)) << str(pixel(500, 500));
    // Canvas (1240, 40) lands at (968.75, 250) in the window.
    EXPECT_TRUE(near(pixel(968, 250), kRed)) << str(pixel(968, 250));
    // The quad's top edge lies at y 218.75, so this point is just under 4 pixels above it, in the
    // bar.
    EXPECT_TRUE(near(pixel(968, 215), Color(8, 8, 12))) << "quad spilled into the bar";
  }
  SDL_DestroyWindow(window);
}

// ---- text measuring ------------------------------------------------------------------------

TEST(MeasureText, GrowsWithLengthAndSize) {
  core::SpriteLibrary lib;
  platform::HeadlessRenderer r(lib);
  // Measuring needs a real font, so the test stops with a hint instead of failing on every size
  // below.
  ASSERT_FALSE(platform::font_path(true).empty()) << "fonts-dejavu-core missing";
  Vec2 one = r.measure_text("1", 24), four = r.measure_text("1234", 24), big = r.measure_text("1234", 48);
  EXPECT_GT(one.x, 0);
  EXPECT_GT(four.x, one.x * 3);
  EXPECT_NEAR(one.y, four.y, 1e-3);
  // Doubling the size need not double the extent exactly, as glyph sizes get rounded to the pixel
  // grid; hence the wide tolerance.
  EXPECT_NEAR(big.x / four.x, 2.0f, 0.15f);
  EXPECT_NEAR(big.y / four.y, 2.0f, 0.15f);
  EXPECT_GT(four.y, 24 * 0.9f);
  EXPECT_LT(four.y, 24 * 1.5f);
  EXPECT_GT(r.measure_text("WWW", 24, true).x, r.measure_text("WWW", 24, false).x);
  // Empty text has no height either, unlike the blank line inside a text in the next test.
  EXPECT_EQ(r.measure_text("", 24), (Vec2{}));
}

TEST(MeasureText, LinesStackAndTheWidestCounts) {
  core::SpriteLibrary lib;
  platform::HeadlessRenderer r(lib);
  Vec2 wide = r.measure_text("abcdef", 30), two = r.measure_text("ab\nabcdef", 30), three = r.measure_text("a\n\nb", 30);
  EXPECT_NEAR(two.x, wide.x, 1e-3);
  EXPECT_GT(two.y, wide.y * 1.7f);
  // The blank middle line must count: three lines against two give about 1.5, whereas dropping it
  // would give about 1.
  EXPECT_GT(three.y, two.y * 1.3f);
}

// Wrapped text must stay inside max_width (plus outline) and use more lines.
TEST(DrawText, WrapsAtMaxWidth) {
  core::SpriteLibrary lib;
  platform::HeadlessRenderer r(lib);
  core::DrawList list;
  list.clear = kClear;
  core::DrawText t;
  t.text = "the quick brown fox jumps over the lazy dog";
  t.pos = {100, 100};
  t.size = 30;
  t.max_width = 200;
  t.h_align = core::Align::Start;
  t.v_align = core::Align::Start;
  t.color = Color(255, 255, 255);
  list.commands.push_back(t);
  std::string path = temp_png("wrap");
  ASSERT_TRUE(r.screenshot(list, path));
  Picture p = Picture::load(path);
  ASSERT_EQ(p.w, 1280);
  // Finds the rightmost and lowest pixel that is not background. Both stay 0 if nothing was drawn,
  // which fails the lower bounds below.
  int x1 = 0, y1 = 0;
  for (int y = 0; y < 720; ++y)
    for (int x = 0; x < 1280; ++x)
      if (!near(p.at(x, y), kClear, 2)) x1 = std::max(x1, x), y1 = std::max(y1, y);
  // The text starts at x 100 and may be 200 wide, so 300 is the furthest it may reach.
  EXPECT_LE(x1, 300);
  EXPECT_GT(x1, 220);                                   // it does use the width
  // The lowest pixel must lie beyond three full line heights from the top at y 100, so a fourth
  // line has to exist.
  EXPECT_GT(y1, 100 + 3 * r.measure_text("x", 30).y);  // four lines or more
}

// ---- sprite library ------------------------------------------------------------------------

TEST(SpriteLibrary, ReplacingKeepsTheIdAndBumpsTheRevision) {
  core::SpriteLibrary lib;
  EXPECT_EQ(lib.find("hero"), core::kNoSprite);
  core::SpriteId hero = lib.add({.name = "hero", .image = solid(2, 2, kRed)});
  core::SpriteId coin = lib.add({.name = "coin", .image = solid(3, 3, kGreen)});
  EXPECT_NE(hero, coin);
  uint64_t rev = lib.revision(), hero_rev = lib.revision(hero), coin_rev = lib.revision(coin);
  // Taken before the replacement, to show that the new picture is put into the same object.
  const core::Sprite* before = &lib.get(hero);

  // 5x4 pixels at 2 pixels per unit make the 2.5x2 units checked below.
  EXPECT_EQ(lib.add({.name = "hero", .image = solid(5, 4, kBlue), .pixels_per_unit = 2}), hero);
  EXPECT_GT(lib.revision(), rev);
  EXPECT_GT(lib.revision(hero), hero_rev);
  EXPECT_EQ(lib.size(), 2u);
  EXPECT_EQ(lib.find("hero"), hero);
  EXPECT_EQ(lib.find("coin"), coin);
  EXPECT_EQ(&lib.get(hero), before);  // references held elsewhere stay valid
  EXPECT_EQ(lib.get(hero).image.width, 5);
  EXPECT_EQ(lib.get(hero).size_units(), (Vec2{2.5f, 2}));
  // Part of a name is no match.
  EXPECT_EQ(lib.find("her"), core::kNoSprite);
  // A backend keeps the coin's upload: nothing replaced it, whatever was added beside it.
  lib.add({.name = "shield", .image = solid(2, 2, kGreen)});
  EXPECT_EQ(lib.revision(coin), coin_rev);
}

}  // namespace

namespace {

// A red texel in a corner, a half-clear blue one on the bottom row, the rest clear with a colour
// of its own: a clear texel beside visible ones takes their mean colour, any other keeps its own,
// on the borders as inside.
TEST(BleedEdges, ClearTexelsBesideVisibleOnesTakeTheirMeanColour) {
  const Color clear(10, 20, 30, 0), red(255, 0, 0, 255), blue(0, 0, 255, 128);
  core::Image img(6, 3, clear);
  img.at(0, 0) = red;
  img.at(2, 2) = blue;
  // Diagonal neighbours count: (1, 1) touches the red texel and the blue one, and 255 / 2 gives
  // 127 in both channels. Blue's alpha of 128 does not weaken its share. Texels two steps away,
  // such as (4, 1), keep their colour, so bled colour does not spread further. Alpha stays 0
  // throughout.
  struct Case {
    int x, y;
    Color want;
  } changed[] = {{1, 0, Color(255, 0, 0, 0)},   {0, 1, Color(255, 0, 0, 0)},   {1, 1, Color(127, 0, 127, 0)},
                 {2, 1, Color(0, 0, 255, 0)},   {3, 1, Color(0, 0, 255, 0)},   {1, 2, Color(0, 0, 255, 0)},
                 {3, 2, Color(0, 0, 255, 0)}};
  std::vector<Color> want = img.pixels;
  for (const auto& c : changed) want[size_t(c.y) * 6 + c.x] = c.want;
  const std::vector<Color> got = core::bleed_edges(img);
  // Bled ahead in place, the picture is the same and says so; the copy leaves the original be.
  core::Image ahead = img;
  core::bleed_edges_in_place(ahead);
  EXPECT_TRUE(ahead.edges_bled);
  EXPECT_TRUE(ahead.pixels == got);
  EXPECT_FALSE(img.edges_bled);
  EXPECT_TRUE(core::bleed_edges(ahead) == got);  // a second bleeding changes nothing
  ASSERT_EQ(got.size(), want.size());
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 6; ++x) {
      const Color g = got[size_t(y) * 6 + x], w = want[size_t(y) * 6 + x];
      // Compares exactly and includes alpha, which near() would ignore: bleeding may change the
      // colour of a clear texel but must leave it clear.
      EXPECT_TRUE(g.r == w.r && g.g == w.g && g.b == w.b && g.a == w.a)
          << x << "," << y << ": " << int(g.r) << " " << int(g.g) << " " << int(g.b) << " " << int(g.a);
    }
}

}  // namespace
