/*
 * Draws core::DrawList frames with SDL2, either into a game window or into an offscreen 1280x720
 * picture saved as a PNG. SdlRenderer and HeadlessRenderer each hold a Painter, which walks the
 * command list, maps canvas coordinates to pixels through a Letterbox and gathers vertices into
 * batches that go out when the texture changes or the frame ends. A Painter keeps its own sprite
 * textures and a list of rendered texts ordered by last use, while open fonts and the headless
 * window are shared by the whole process. Video has to be started before a window is made, and a
 * Painter has to go before the SDL renderer that owns its textures.
 */
#include "app/platform/sdl_renderer.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <list>
#include <unordered_map>
#include <vector>

#include "core/files.h"
#include "core/log.h"

namespace platform {
namespace {

using core::Color;
using core::Vec2;

static_assert(sizeof(Color) == 4, "sprites upload straight from core::Color as RGBA32");

constexpr SDL_Color kBarColor{8, 8, 12, 255};
constexpr int kCanvasW = int(core::kCanvasWidth);
constexpr int kCanvasH = int(core::kCanvasHeight);

std::string sdl_error(std::string_view what) { return std::string(what) + ": " + SDL_GetError(); }

SDL_Color to_sdl(Color c) { return {c.r, c.g, c.b, c.a}; }

// Distance from the start of an extent to its alignment point, to be subtracted from an anchor:
// for an extent of 100, Start gives 0, Center 50 and End 100. make_text also passes the spare
// width of a line to get its indent.
float align_offset(core::Align a, float extent) {
  switch (a) {
    case core::Align::Start: return 0.0f;
    case core::Align::Center: return extent * 0.5f;
    case core::Align::End: return extent;
  }
  return 0.0f;
}

// ---- fonts ---------------------------------------------------------------------------------

std::string find_font(const char* file) {
  namespace fs = std::filesystem;
  // The filesystem calls report through ec instead of throwing, so a folder that does not exist
  // simply counts as no match.
  std::error_code ec;
  std::vector<fs::path> dirs;
  // The environment's folder goes in first and the first hit wins, so it overrides the system
  // folders. An empty variable is treated as unset.
  if (const char* env = std::getenv("TVQ_FONT_DIR"); env && *env) dirs.emplace_back(env);
  for (const char* d : {"/usr/share/fonts/truetype/dejavu", "/usr/share/fonts/dejavu",
                        "/usr/share/fonts/TTF", "/usr/share/fonts/truetype", "/usr/local/share/fonts"})
    dirs.emplace_back(d);
  for (const auto& d : dirs)
    if (fs::is_regular_file(d / file, ec)) return (d / file).string();
  // Distributions disagree on the folder; look deeper before giving up.
  for (const char* root : {"/usr/share/fonts", "/usr/local/share/fonts"}) {
    for (fs::recursive_directory_iterator it(root, fs::directory_options::skip_permission_denied, ec), end;
         !ec && it != end; it.increment(ec)) {
      if (it->path().filename() == file && it->is_regular_file(ec)) return it->path().string();
    }
    ec.clear();
  }
  return {};
}

struct FontFiles {
  std::string regular, bold;
  FontFiles() {
    regular = find_font("DejaVuSans.ttf");
    bold = find_font("DejaVuSans-Bold.ttf");
    // One weight is better than no text.
    if (regular.empty()) regular = bold;
    if (bold.empty()) bold = regular;
    if (regular.empty())
      core::log_error("no DejaVu font found (install fonts-dejavu-core); text will not be drawn");
  }
};

const FontFiles& font_files() {
  // The disk is searched once, on first use, and the paths then stay fixed for the process. A font
  // installed or a TVQ_FONT_DIR changed later is not noticed.
  static const FontFiles files;
  return files;
}

// Open fonts keyed by pixel size, weight and outline. TTF_SetFontOutline changes a font's
// metrics and flushes its glyph cache, so an outlined face is a separate font.
class FontCache {
 public:
  // Linear search, then open on a miss. The returned font stays owned by the cache and may be
  // closed by a later get that needs its place, so callers fetch it again for each job instead of
  // keeping it.
  TTF_Font* get(int px, bool bold, int outline) {
    for (auto& e : entries_) {
      if (e.px == px && e.bold == bold && e.outline == outline) {
        e.used = ++clock_;
        return e.font;
      }
    }
    const std::string& path = font_path(bold);
    if (path.empty() || !init_ttf()) return nullptr;
    TTF_Font* font = TTF_OpenFont(path.c_str(), px);
    if (!font) {
      // Only the first failure is logged, since text is drawn every frame and would repeat the
      // message. Later calls still try to open the font.
      if (!open_failed_) core::log_error(sdl_error("cannot open font " + path));
      open_failed_ = true;
      return nullptr;
    }
    if (outline > 0) TTF_SetFontOutline(font, outline);
    // When the cache is full, the entry with the smallest use stamp is closed. The new font is
    // added after that, so it cannot be picked as its own victim.
    if (entries_.size() >= kFontCacheLimit) {
      auto oldest = std::min_element(entries_.begin(), entries_.end(),
                                     [](const Entry& a, const Entry& b) { return a.used < b.used; });
      TTF_CloseFont(oldest->font);
      entries_.erase(oldest);
    }
    entries_.push_back({px, bold, outline, font, ++clock_});
    return font;
  }
  size_t size() const { return entries_.size(); }

 private:
  struct Entry {
    int px;
    bool bold;
    int outline;
    TTF_Font* font;
    uint64_t used;
  };
  std::vector<Entry> entries_;
  uint64_t clock_ = 0;
  bool open_failed_ = false;
};

// Never destroyed: fonts may be in use until exit and TTF is never shut down.
FontCache& fonts() {
  static FontCache* cache = new FontCache;
  return *cache;
}

// Splits at each '\n' and drops one '\r' before it. There is one line more than there are breaks:
// "a\n\nb" gives three lines, a trailing break gives an empty last line, and empty text gives one
// empty line.
std::vector<std::string> split_lines(std::string_view text) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (true) {
    size_t nl = text.find('\n', start);
    std::string_view line = text.substr(start, nl == std::string_view::npos ? nl : nl - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.emplace_back(line);
    if (nl == std::string_view::npos) break;
    start = nl + 1;
  }
  return lines;
}

// Pixel width of one line in the given font. A string that cannot be measured counts as 0 wide,
// the same as an empty one.
int text_width(TTF_Font* font, const std::string& s) {
  if (s.empty()) return 0;
  int w = 0, h = 0;
  if (TTF_SizeUTF8(font, s.c_str(), &w, &h) != 0) return 0;
  return w;
}

// Lines after '\n' breaks and greedy word wrapping at wrap_px (0: no wrapping). A single word
// wider than the limit keeps a line of its own.
std::vector<std::string> layout_lines(TTF_Font* font, std::string_view text, int wrap_px) {
  std::vector<std::string> paragraphs = split_lines(text);
  if (wrap_px <= 0) return paragraphs;
  std::vector<std::string> lines;
  for (const std::string& para : paragraphs) {
    std::string current;
    bool has_word = false;
    size_t start = 0;
    // The test is <= so that an empty paragraph still passes once and yields its blank line.
    // Repeated spaces make empty words, which keeps them within a line: "a  b" is read as "a", ""
    // and "b" and joined back unchanged. Only the space at a wrap point is dropped.
    while (start <= para.size()) {
      size_t sp = para.find(' ', start);
      std::string word = para.substr(start, sp == std::string::npos ? std::string::npos : sp - start);
      std::string candidate = has_word ? current + " " + word : word;
      if (!has_word || text_width(font, candidate) <= wrap_px) {
        current = std::move(candidate);
      } else {
        lines.push_back(std::move(current));
        current = std::move(word);
      }
      has_word = true;
      if (sp == std::string::npos) break;
      start = sp + 1;
    }
    lines.push_back(std::move(current));
  }
  return lines;
}

// Straight-alpha "over" of an ARGB8888 surface onto another. SDL's own blend darkens soft
// edges when the destination is transparent, which shows on light outlines.
void blend_over(SDL_Surface* dst, SDL_Surface* src, int ox, int oy, uint8_t alpha_mul) {
  SDL_Surface* s = src;
  // The pixel arithmetic below assumes alpha in the top byte, so other formats are converted to a
  // temporary copy first. The caller's surface is not changed, and only the copy is freed at the
  // end.
  if (src->format->format != SDL_PIXELFORMAT_ARGB8888) {
    s = SDL_ConvertSurfaceFormat(src, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!s) return;
  }
  SDL_LockSurface(s);
  SDL_LockSurface(dst);
  for (int y = 0; y < s->h; ++y) {
    int dy = oy + y;
    if (dy < 0 || dy >= dst->h) continue;
    auto* srow = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch);
    auto* drow = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(dst->pixels) + dy * dst->pitch);
    for (int x = 0; x < s->w; ++x) {
      int dx = ox + x;
      if (dx < 0 || dx >= dst->w) continue;
      uint32_t sp = srow[x];
      // Both alphas run 0 to 255, so their product is divided by 255 twice: a glyph pixel of 255
      // with alpha_mul 128 gives about 0.5. Skipping zero also keeps the division by oa below away
      // from 0 / 0.
      float sa = float(sp >> 24) * alpha_mul / (255.0f * 255.0f);
      if (sa <= 0.0f) continue;
      uint32_t dp = drow[dx];
      float da = float(dp >> 24) / 255.0f;
      float oa = sa + da * (1.0f - sa);
      // The weight left for the destination colour. Over a fully transparent pixel da is 0, so wd
      // is 0 and oa equals sa: the source colour comes through undimmed and only the alpha is
      // partial.
      float wd = da * (1.0f - sa);
      auto ch = [&](int shift) {
        float v = (float((sp >> shift) & 255u) * sa + float((dp >> shift) & 255u) * wd) / oa;
        return uint32_t(std::clamp(std::lround(v), 0L, 255L)) << shift;
      };
      drow[dx] = (uint32_t(std::lround(oa * 255.0f)) << 24) | ch(16) | ch(8) | ch(0);
    }
  }
  SDL_UnlockSurface(dst);
  SDL_UnlockSurface(s);
  if (s != src) SDL_FreeSurface(s);
}

}  // namespace


namespace {

// Position of a named render driver in SDL's list, which depends on how SDL was built. Returns -1
// when it is absent.
int sdl_driver_index(const char* name) {
  for (int i = 0, n = SDL_GetNumRenderDrivers(); i < n; ++i) {
    SDL_RendererInfo info;
    if (SDL_GetRenderDriverInfo(i, &info) == 0 && std::strcmp(info.name, name) == 0) return i;
  }
  return -1;
}

SDL_Renderer* create_sdl_renderer(SDL_Window* window, bool vsync, bool software) {
  // Set before the renderer exists, because SDL reads this hint when it creates one.
  SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
  if (!software) {
    // OpenGL on a desktop, OpenGL ES 2 (WebGL) in a browser page.
    int gl = sdl_driver_index("opengl");
    if (gl < 0) gl = sdl_driver_index("opengles2");
    if (gl >= 0) {
      Uint32 flags = SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE;
      if (vsync) flags |= SDL_RENDERER_PRESENTVSYNC;
      if (SDL_Renderer* r = SDL_CreateRenderer(window, gl, flags)) return r;
      core::log_warning(sdl_error("OpenGL renderer unavailable, using software"));
    }
  }
  // If the software driver is not listed the index is -1, which lets SDL pick the first driver
  // that supports these flags. The target-texture flag is asked for because screenshots draw into
  // a texture.
  SDL_Renderer* r = SDL_CreateRenderer(window, sdl_driver_index("software"),
                                       SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
  if (!r) core::log_error(sdl_error("cannot create an SDL renderer"));
  return r;
}

std::string renderer_name(SDL_Renderer* r) {
  SDL_RendererInfo info;
  if (!r || SDL_GetRendererInfo(r, &info) != 0) return {};
  return info.name;
}

// The PNG is encoded into memory and written by one checked write: written straight to the
// file, a full disk would go unnoticed.
size_t append_to_string(SDL_RWops* rw, const void* data, size_t size, size_t count) {
  // The RWops carries a pointer to the caller's string in its user data, so the string must
  // outlive the RWops. Returning count tells SDL that all items were written.
  static_cast<std::string*>(rw->hidden.unknown.data1)->append(static_cast<const char*>(data), size * count);
  return count;
}

// Expects tightly packed rows of w * 4 bytes. The surface borrows the pixels instead of copying
// them, so rgba has to stay alive until the surface is freed. Returns true only after both the
// encoding and the file write succeeded; each failure is logged here, so callers need not log it
// again.
bool write_png(const std::vector<uint8_t>& rgba, int w, int h, const std::string& path) {
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(rgba.data()), w, h, 32, w * 4, SDL_PIXELFORMAT_RGBA32);
  if (!surface) {
    core::log_error(sdl_error("screenshot " + path));
    return false;
  }
  std::string png;
  SDL_RWops* rw = SDL_AllocRW();
  bool ok = rw != nullptr;
  if (rw) {
    rw->type = SDL_RWOPS_UNKNOWN;
    rw->write = append_to_string;
    rw->hidden.unknown.data1 = &png;
    // The 0 tells SDL_image not to close the stream. It has no close callback, so it is released
    // with SDL_FreeRW, and png keeps the encoded bytes.
    ok = IMG_SavePNG_RW(surface, rw, 0) == 0;
    SDL_FreeRW(rw);
  }
  SDL_FreeSurface(surface);
  if (!ok) {
    core::log_error(std::string("cannot write screenshot ") + path + ": " + IMG_GetError());
    return false;
  }
  if (std::string why = core::write_file(path, png); !why.empty()) {
    core::log_error("cannot write screenshot " + path + ": " + why);
    return false;
  }
  return true;
}

}  // namespace

// ---- initialisation ------------------------------------------------------------------------

namespace {
// Holding the GL library for the whole process keeps SDL from loading and unloading EGL with
// every window (slow, and it leaves Mesa's allocations behind in unmapped code).
void pin_gl_library() {
  if (SDL_GL_LoadLibrary(nullptr) != 0) SDL_ClearError();  // fine: the software renderer remains
}
}  // namespace

// On X11, GL through EGL opens its context sooner than through GLX (measured under Mesa: some
// 30 ms of the start) and presents the same. A default, so SDL_VIDEO_X11_FORCE_EGL=0 in the
// environment still chooses GLX; a window that cannot get GL through EGL tries GLX.
void prefer_egl_on_x11() { SDL_SetHintWithPriority(SDL_HINT_VIDEO_X11_FORCE_EGL, "1", SDL_HINT_DEFAULT); }

// Starts SDL video once. A failure is remembered, so later calls return false without retrying or
// logging again. Headless runs may end up on SDL's offscreen driver, but a driver named in
// SDL_VIDEODRIVER is never replaced.
bool init_video(bool headless) {
  if (SDL_WasInit(SDL_INIT_VIDEO)) return true;
  prefer_egl_on_x11();
  static bool failed = false;
  if (failed) return false;
  const char* driver = std::getenv("SDL_VIDEODRIVER");
  bool no_driver = !driver || !*driver;
  bool no_display = !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY");
  // With neither an X11 nor a Wayland display in the environment there is nothing to connect to,
  // so the offscreen driver is chosen up front. The retry below covers a display that is named but
  // does not answer.
  if (headless && no_driver && no_display) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    // Copied now because the second attempt overwrites SDL's error text, and the first reason is
    // the one worth logging.
    std::string first = SDL_GetError();
    // A display that cannot be reached should not stop screenshots.
    if (headless && no_driver) {
      SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
      if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {
        pin_gl_library();
        return true;
      }
    }
    core::log_error("cannot start SDL video: " + first);
    failed = true;
    return false;
  }
  pin_gl_library();
  return true;
}

// Starts video without loading the GL library and without remembering a failure. When this ran
// first, the init_video call in create_game_window returns at once, and GL is pinned only after
// the window has been made.
bool start_window_video() {
  if (SDL_WasInit(SDL_INIT_VIDEO)) return true;
  prefer_egl_on_x11();
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    core::log_error(std::string("cannot start SDL video: ") + SDL_GetError());
    return false;
  }
  return true;
}

// Safe to call repeatedly: it returns at once when SDL2_ttf is running, and after one failure it
// stays false without logging again. Text drawing and measuring then go on without fonts.
bool init_ttf() {
  if (TTF_WasInit() > 0) return true;
  static bool failed = false;
  if (failed) return false;
  if (TTF_Init() != 0) {
    core::log_error(std::string("cannot start SDL2_ttf: ") + TTF_GetError());
    failed = true;
    return false;
  }
  return true;
}

SDL_Window* create_game_window(bool fullscreen, int x, int y, int width, int height) {
  if (!init_video(false)) return nullptr;
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  // A position counts only when both coordinates are non-negative; x = -1 with y = 200 centres the
  // window on both axes. Width and height fall back to the canvas size separately, each when it is
  // zero or negative.
  const bool placed = x >= 0 && y >= 0;
  const int px = placed ? x : int(SDL_WINDOWPOS_CENTERED), py = placed ? y : int(SDL_WINDOWPOS_CENTERED);
  const int pw = width > 0 ? width : kCanvasW, ph = height > 0 ? height : kCanvasH;
  SDL_Window* w = SDL_CreateWindow("Torvanelquix", px, py, pw, ph, flags | SDL_WINDOW_OPENGL);
  // The hint is true when EGL was in force for the failed attempt. Override priority is needed for
  // the "0" to win over a value set by the environment, and it stays in force for later windows
  // too.
  if (!w && SDL_GetHintBoolean(SDL_HINT_VIDEO_X11_FORCE_EGL, SDL_FALSE)) {
    core::log_warning(sdl_error("no GL window through EGL, trying GLX"));
    SDL_SetHintWithPriority(SDL_HINT_VIDEO_X11_FORCE_EGL, "0", SDL_HINT_OVERRIDE);
    w = SDL_CreateWindow("Torvanelquix", px, py, pw, ph, flags | SDL_WINDOW_OPENGL);
  }
  // Making the window loaded GL: it is held from now on, as a headless run holds it, so that
  // closing the window does not unload Mesa with its allocations.
  if (w) pin_gl_library();
  // Without GL the software renderer still works on a plain window.
  if (!w) w = SDL_CreateWindow("Torvanelquix", px, py, pw, ph, flags);
  if (!w) core::log_error(sdl_error("cannot create the game window"));
  return w;
}

// Unpacks the colours into bytes in R, G, B, A order for write_png. The image has to hold width *
// height pixels, since write_png takes the row length from the width.
bool write_image_png(const core::Image& image, const std::string& path) {
  std::vector<uint8_t> rgba(image.pixels.size() * 4);
  for (size_t i = 0; i < image.pixels.size(); ++i) {
    const core::Color c = image.pixels[i];
    rgba[4 * i] = c.r;
    rgba[4 * i + 1] = c.g;
    rgba[4 * i + 2] = c.b;
    rgba[4 * i + 3] = c.a;
  }
  return write_png(rgba, image.width, image.height, path);
}

// The first call searches for the fonts. The path is empty when none was found, and both weights
// give the same path when only one was.
const std::string& font_path(bool bold) { return bold ? font_files().bold : font_files().regular; }

// Size in canvas units, taken as the widest line by the stacked line heights. Fonts open at whole
// pixel sizes, so the result is scaled back: size 20.4 is measured at 20 and multiplied by 1.02,
// turning 100 pixels into 102 units. Empty text and a size that is zero, negative or NaN measure
// as zero.
Vec2 measure_text_units(std::string_view text, float size, bool bold) {
  if (text.empty() || !(size > 0.0f)) return {};
  std::vector<std::string> lines = split_lines(text);
  int px = std::max(1, int(std::lround(size)));
  TTF_Font* font = init_ttf() ? fonts().get(px, bold, 0) : nullptr;
  if (!font) {
    // Rough DejaVu proportions so layout still works without a font.
    size_t longest = 0;
    // The length is in bytes, so characters beyond ASCII count more than once in this estimate.
    // "abc" at size 10 gives 18 by 11.7.
    for (const auto& l : lines) longest = std::max(longest, l.size());
    return {0.6f * size * float(longest), 1.17f * size * float(lines.size())};
  }
  int w = 0;
  for (const auto& l : lines) w = std::max(w, text_width(font, l));
  int h = (int(lines.size()) - 1) * TTF_FontLineSkip(font) + TTF_FontHeight(font);
  float k = size / float(px);  // undo the rounding to whole pixel sizes
  return {float(w) * k, float(h) * k};
}

Letterbox Letterbox::fit(int out_w, int out_h) {
  Letterbox b;
  if (out_w <= 0 || out_h <= 0) return b;
  // The smaller ratio makes the whole canvas fit, and the spare room is split evenly. For an
  // output of 1600x1200 the ratios are 1.25 and 1.67, so the scale is 1.25, x is 0 and y is (1200
  // - 900) / 2 = 150.
  b.scale = std::min(float(out_w) / core::kCanvasWidth, float(out_h) / core::kCanvasHeight);
  b.x = (float(out_w) - core::kCanvasWidth * b.scale) * 0.5f;
  b.y = (float(out_h) - core::kCanvasHeight * b.scale) * 0.5f;
  return b;
}

std::optional<Vec2> Letterbox::window_to_canvas(float wx, float wy, int win_w, int win_h, int out_w, int out_h) {
  if (win_w <= 0 || win_h <= 0 || out_w <= 0 || out_h <= 0) return std::nullopt;
  Letterbox b = fit(out_w, out_h);
  // Window units and output pixels differ on high-DPI displays, so the point is scaled to pixels
  // first. In an 800x600 window with 1600x1200 output, (400, 300) becomes pixel (800, 600) and
  // then canvas (640, 360). The point (400, 50) becomes canvas y -40, which lies in a bar and
  // gives nullopt.
  float px = wx * float(out_w) / float(win_w), py = wy * float(out_h) / float(win_h);
  Vec2 c{(px - b.x) / b.scale, (py - b.y) / b.scale};
  // A little slack so the last pixel row still counts despite float error.
  constexpr float eps = 1e-3f;
  if (c.x < -eps || c.y < -eps || c.x > core::kCanvasWidth + eps || c.y > core::kCanvasHeight + eps)
    return std::nullopt;
  return Vec2{std::clamp(c.x, 0.0f, core::kCanvasWidth), std::clamp(c.y, 0.0f, core::kCanvasHeight)};
}

// ---- the shared drawing code ---------------------------------------------------------------

class Painter {
 public:
  // Borrows the renderer and the sprite library; both must outlive the painter, as the library is
  // read while drawing and the destructor needs the renderer alive to release textures.
  Painter(SDL_Renderer* renderer, const core::SpriteLibrary& sprites) : r_(renderer), lib_(sprites) {}
  ~Painter() {
    for (auto& s : sprites_)
      if (s.tex) SDL_DestroyTexture(s.tex);
    for (auto& t : texts_) SDL_DestroyTexture(t.tex);
    if (target_) SDL_DestroyTexture(target_);
  }
  Painter(const Painter&) = delete;
  Painter& operator=(const Painter&) = delete;

  // Draws into the current target of out_w x out_h pixels through the letterbox.
  void draw_frame(const core::DrawList& list, int out_w, int out_h) {
    // Set before any command is drawn, because to_px and the pixel sizes of text and lines all
    // read it.
    box_ = Letterbox::fit(out_w, out_h);
    SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_NONE);
    // The two edges are rounded and then subtracted, so the size agrees with where the edges
    // really land. In 1000x600 the picture runs from 18.75 to 581.25, that is 19 to 581 and 562
    // high; rounding the height 562.5 by itself would give 563.
    SDL_Rect picture{int(std::lround(box_.x)), int(std::lround(box_.y)),
                     int(std::lround(box_.x + core::kCanvasWidth * box_.scale)) - int(std::lround(box_.x)),
                     int(std::lround(box_.y + core::kCanvasHeight * box_.scale)) - int(std::lround(box_.y))};
    bool bars = picture.w < out_w || picture.h < out_h;
    if (bars) {
      SDL_SetRenderDrawColor(r_, kBarColor.r, kBarColor.g, kBarColor.b, 255);
      SDL_RenderClear(r_);
      SDL_SetRenderDrawColor(r_, list.clear.r, list.clear.g, list.clear.b, 255);
      SDL_RenderFillRect(r_, &picture);
      // Keeps anything that reaches past the canvas from being painted over the bars.
      SDL_RenderSetClipRect(r_, &picture);
    } else {
      SDL_SetRenderDrawColor(r_, list.clear.r, list.clear.g, list.clear.b, 255);
      SDL_RenderClear(r_);
    }
    // Textured geometry uses the blend mode of its texture, but plain quads, lines and triangles
    // use this one. Without it their alpha would be ignored.
    SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_BLEND);
    for (const core::DrawCommand& cmd : list.commands) std::visit([this](const auto& c) { draw(c); }, cmd);
    // The last batch has to go out while the clip rectangle is still set, and nothing would draw
    // it before the next frame otherwise.
    flush();
    if (bars) SDL_RenderSetClipRect(r_, nullptr);
  }

  // Draws the list at exactly 1280x720 into an offscreen texture and writes a PNG.
  bool screenshot(const core::DrawList& list, const std::string& path) {
    if (!target_) {
      target_ = SDL_CreateTexture(r_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, kCanvasW, kCanvasH);
      if (!target_) {
        core::log_error(sdl_error("screenshot " + path + ": no offscreen target"));
        return false;
      }
    }
    // The target that was active is put back once the pixels have been read, whether or not the
    // read worked, so a screenshot does not redirect the next present.
    SDL_Texture* previous = SDL_GetRenderTarget(r_);
    if (SDL_SetRenderTarget(r_, target_) != 0) {
      core::log_error(sdl_error("screenshot " + path + ": cannot draw offscreen"));
      return false;
    }
    draw_frame(list, kCanvasW, kCanvasH);
    std::vector<uint8_t> rgba(size_t(kCanvasW) * kCanvasH * 4);
    bool read = SDL_RenderReadPixels(r_, nullptr, SDL_PIXELFORMAT_RGBA32, rgba.data(), kCanvasW * 4) == 0;
    // Saved before the target is switched back, since that call may replace SDL's error text.
    std::string err = read ? "" : SDL_GetError();
    SDL_SetRenderTarget(r_, previous);
    if (!read) {
      core::log_error("screenshot " + path + ": cannot read pixels: " + err);
      return false;
    }
    for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;  // a screenshot is opaque
    return write_png(rgba, kCanvasW, kCanvasH, path);
  }

  RenderStats stats() const {
    RenderStats s;
    for (const auto& t : sprites_) s.sprite_textures += t.tex != nullptr;
    s.text_textures = texts_.size();
    s.fonts = fonts().size();
    return s;
  }

 private:
  // The texture at index id belongs to that sprite. The size is what the texture was created with
  // and the revision is that of the last upload; sprite_texture compares both with the library.
  struct SpriteTexture {
    SDL_Texture* tex = nullptr;
    int w = 0, h = 0;
    uint64_t revision = 0;
  };
  struct TextTexture {
    std::string key;
    SDL_Texture* tex = nullptr;
    int w = 0, h = 0;          // whole texture, outline included
    int box_w = 0, box_h = 0;  // the fill's box, what alignment uses
    int outline = 0;
  };
  // Part of a quad in its local frame (centre at 0) with the picture coordinates at its edges.
  struct Cell {
    float x0, x1, y0, y1;
    float u0, u1, v0, v1;
  };

  Vec2 to_px(Vec2 p) const { return {p.x * box_.scale + box_.x, p.y * box_.scale + box_.y}; }

  // ---- batching: consecutive geometry with the same texture goes out in one call
  void flush() {
    if (verts_.empty()) return;
    SDL_RenderGeometry(r_, batch_tex_, verts_.data(), int(verts_.size()), indices_.data(), int(indices_.size()));
    verts_.clear();
    indices_.clear();
  }
  // Has to run before vertices are added, since a change of texture sends out what is pending
  // under the old one. Only neighbouring commands are merged, so the drawing order of the list is
  // kept. A null texture stands for plain coloured geometry.
  void begin(SDL_Texture* tex) {
    if (tex != batch_tex_) {
      flush();
      batch_tex_ = tex;
    }
  }
  // Two triangles, never a fan: the software renderer mistakes some fans for squares.
  void emit_quad(SDL_Texture* tex, const std::array<SDL_Vertex, 4>& q) {
    begin(tex);
    // Indices count from the start of the batch, so each quad is shifted by the vertices already
    // there: the third quad in a row of quads has base 8 and uses 8, 9, 10 and 8, 10, 11. The
    // corners must be given in order around the edge.
    int base = int(verts_.size());
    verts_.insert(verts_.end(), q.begin(), q.end());
    for (int i : {0, 1, 2, 0, 2, 3}) indices_.push_back(base + i);
  }
  void emit_triangle(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c) {
    begin(nullptr);
    int base = int(verts_.size());
    verts_.push_back(a);
    verts_.push_back(b);
    verts_.push_back(c);
    for (int i : {0, 1, 2}) indices_.push_back(base + i);
  }

  // ---- sprites
  SDL_Texture* sprite_texture(core::SpriteId id) {
    if (id < 0 || size_t(id) >= lib_.size()) return nullptr;
    // The library can grow between frames. The reference below is taken after the resize, because
    // growing the vector may move its entries.
    if (sprites_.size() < lib_.size()) sprites_.resize(lib_.size());
    SpriteTexture& st = sprites_[size_t(id)];
    // An add may have replaced this sprite; its revision says when to look again.
    if (st.tex && st.revision == lib_.revision(id)) return st.tex;
    const core::Image& img = lib_.pixels(id);
    if (img.empty() || img.pixels.size() < size_t(img.width) * img.height) return nullptr;
    // An SDL texture cannot change size, so a replacement of other dimensions needs a new one.
    // With equal dimensions the pixels are updated in place.
    if (st.tex && (st.w != img.width || st.h != img.height)) {
      flush();  // the pending batch may use it
      SDL_DestroyTexture(st.tex);
      st.tex = nullptr;
    }
    if (!st.tex) {
      st.tex = SDL_CreateTexture(r_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, img.width, img.height);
      if (!st.tex) {
        core::log_error(sdl_error("cannot upload sprite " + lib_.get(id).name));
        return nullptr;
      }
      SDL_SetTextureBlendMode(st.tex, SDL_BLENDMODE_BLEND);
      SDL_SetTextureScaleMode(st.tex, SDL_ScaleModeLinear);
      st.w = img.width;
      st.h = img.height;
    } else {
      // Quads already batched with this texture were meant to show the old pixels, so they are
      // drawn before the update.
      flush();
    }
    if (img.edges_bled) {
      SDL_UpdateTexture(st.tex, nullptr, img.pixels.data(), img.width * 4);
    } else {
      std::vector<Color> px = core::bleed_edges(img);
      SDL_UpdateTexture(st.tex, nullptr, px.data(), img.width * 4);
    }
    st.revision = lib_.revision(id);
    return st.tex;
  }

  void draw(const core::DrawQuad& q) {
    // Written as negated comparisons so that a NaN size is rejected along with zero and negative
    // ones.
    if (!(q.size.x > 0.0f) || !(q.size.y > 0.0f) || q.tint.a == 0) return;
    const float fill = core::clamp01(q.fill_x);
    if (fill <= 0.0f) return;
    SDL_Texture* tex = nullptr;
    const core::Sprite* sprite = nullptr;
    if (q.sprite != core::kNoSprite) {
      tex = sprite_texture(q.sprite);
      // A sprite that cannot be drawn is left out. Going on with a null texture would paint a
      // plain tinted rectangle, which is what kNoSprite asks for.
      if (!tex) return;
      sprite = &lib_.get(q.sprite);
    }
    const float hw = q.size.x * 0.5f, hh = q.size.y * 0.5f;
    cells_.clear();
    if (sprite && sprite->sliced())
      slice(*sprite, q, hw, hh);
    else
      cells_.push_back({-hw, hw, -hh, hh, 0, 1, 0, 1});
    // Mirror the layout, not the texture coordinates alone, so the nine-slice stays whole.
    for (Cell& c : cells_) {
      // Edges and texture coordinates are swapped together, so x0 stays below x1 as the fill cut
      // needs. A cell from -10 to -6 with u from 0 to 0.2 becomes 6 to 10 with u from 0.2 to 0.
      if (q.flip_x) c = {-c.x1, -c.x0, c.y0, c.y1, c.u1, c.u0, c.v0, c.v1};
      if (q.flip_y) c = {c.x0, c.x1, -c.y1, -c.y0, c.u0, c.u1, c.v1, c.v0};
    }
    // The cut is taken after flipping and before rotation, so a partial fill grows from the quad's
    // local left edge even when the picture is mirrored. Width 100 with fill 0.25 puts the cut at
    // -50 + 25 = -25.
    const float cut = -hw + q.size.x * fill;
    const float rad = -q.rotation_deg * core::kDeg2Rad;  // counter-clockwise with y down
    const float cs = std::cos(rad), sn = std::sin(rad);
    const SDL_Color col = to_sdl(q.tint);
    auto vertex = [&](float x, float y, float u, float v) {
      Vec2 p = q.center + Vec2{x * cs - y * sn, x * sn + y * cs};
      Vec2 s = to_px(p);
      return SDL_Vertex{{s.x, s.y}, col, {u, v}};
    };
    for (Cell c : cells_) {
      if (c.x0 >= cut) continue;
      if (c.x1 > cut) {
        // The picture is cropped, not squeezed: for a cell from -50 to 50 with u from 0 to 1 and
        // the cut at -25, u1 becomes 0.25.
        c.u1 = c.u0 + (c.u1 - c.u0) * (cut - c.x0) / (c.x1 - c.x0);
        c.x1 = cut;
      }
      emit_quad(tex, {vertex(c.x0, c.y0, c.u0, c.v0), vertex(c.x1, c.y0, c.u1, c.v0),
                      vertex(c.x1, c.y1, c.u1, c.v1), vertex(c.x0, c.y1, c.u0, c.v1)});
    }
  }

  // Corners keep their pixel aspect at slice_scale; edges and centre stretch. Borders shrink
  // together when the quad is smaller than they are.
  void slice(const core::Sprite& s, const core::DrawQuad& q, float hw, float hh) {
    const float W = float(s.image.width), H = float(s.image.height);
    // Borders are in texture pixels, ordered left, top, right, bottom. Right and bottom may take
    // only what left and top leave, so opposite borders cannot overlap in the texture.
    const float l = std::clamp(float(s.border[0]), 0.0f, W), t = std::clamp(float(s.border[1]), 0.0f, H);
    const float r = std::clamp(float(s.border[2]), 0.0f, W - l), b = std::clamp(float(s.border[3]), 0.0f, H - t);
    const float k = q.slice_scale > 0.0f ? q.slice_scale : 1.0f;
    float bl = l * k, br = r * k, bt = t * k, bb = b * k;
    if (bl + br > q.size.x) {
      // Both sides shrink by one factor and keep their proportion: borders of 20 and 20 in a quad
      // 30 wide give a factor of 0.75 and 15 each, leaving no middle column.
      float f = q.size.x / (bl + br);
      bl *= f, br *= f;
    }
    if (bt + bb > q.size.y) {
      float f = q.size.y / (bt + bb);
      bt *= f, bb *= f;
    }
    // The stretched middle samples from texel centre to texel centre; otherwise linear
    // filtering smears the corner colour a long way into the stretched edge.
    auto inset = [](float lo, float hi, float total, bool cut_lo, bool cut_hi) {
      // A middle of one texel or less is left alone, as moving in half a texel from both sides
      // would collapse or reverse it. With a width of 64 and borders of 16, the middle samples
      // from 16.5 / 64 to 47.5 / 64. A side without a border is not moved.
      if (hi - lo > 1.0f) lo += cut_lo ? 0.5f : 0.0f, hi -= cut_hi ? 0.5f : 0.0f;
      return std::pair{lo / total, hi / total};
    };
    const auto [um0, um1] = inset(l, W - r, W, l > 0, r > 0);
    const auto [vm0, vm1] = inset(t, H - b, H, t > 0, b > 0);
    const float xs[4] = {-hw, -hw + bl, hw - br, hw}, us[4] = {0, l / W, (W - r) / W, 1};
    const float ys[4] = {-hh, -hh + bt, hh - bb, hh}, vs[4] = {0, t / H, (H - b) / H, 1};
    const float um[2] = {um0, um1}, vm[2] = {vm0, vm1};
    // Walks the 3x3 grid and drops cells without area, such as the column of a zero border. Only
    // the middle row and column take the inset coordinates; corners keep their full texels.
    for (int j = 0; j < 3; ++j)
      for (int i = 0; i < 3; ++i)
        if (xs[i + 1] > xs[i] && ys[j + 1] > ys[j])
          cells_.push_back({xs[i], xs[i + 1], ys[j], ys[j + 1], i == 1 ? um[0] : us[i], i == 1 ? um[1] : us[i + 1],
                            j == 1 ? vm[0] : vs[j], j == 1 ? vm[1] : vs[j + 1]});
  }

  void draw(const core::DrawTriangles& t) {
    // Rounds down to whole triangles, so leftover vertices are ignored: 8 vertices draw two
    // triangles.
    const size_t n = t.vertices.size() / 3 * 3;
    auto v = [&](const core::Vertex& cv) {
      Vec2 p = to_px(cv.pos);
      return SDL_Vertex{{p.x, p.y}, to_sdl(cv.color), {0, 0}};
    };
    for (size_t i = 0; i < n; i += 3) emit_triangle(v(t.vertices[i]), v(t.vertices[i + 1]), v(t.vertices[i + 2]));
  }

  void draw(const core::DrawLine& l) {
    if (l.color.a == 0 || !(l.width > 0.0f)) return;
    const Vec2 a = to_px(l.a), b = to_px(l.b);
    // At least one pixel wide, so a thin line does not vanish when the canvas is scaled down.
    const float half = std::max(l.width * box_.scale, 1.0f) * 0.5f;
    Vec2 dir = (b - a).normalized();
    if (dir == Vec2{}) dir = {1, 0};  // a dot still shows
    const Vec2 n{-dir.y * half, dir.x * half};
    const SDL_Color col = to_sdl(l.color);
    auto v = [&](Vec2 p) { return SDL_Vertex{{p.x, p.y}, col, {0, 0}}; };
    emit_quad(nullptr, {v(a + n), v(b + n), v(b - n), v(a - n)});
    // Below three pixels of width the caps are left out and the line keeps its square ends.
    if (half < 1.5f) return;
    // Half-octagon caps: round enough at game sizes and cheap.
    for (int end = 0; end < 2; ++end) {
      const Vec2 c = end ? b : a;
      const Vec2 out = end ? dir : -dir;
      // Starts a quarter turn before the outward direction; four slices of 45 degrees then sweep
      // the half circle around the end. For an end facing right that runs from -90 to 90 degrees.
      const float base = std::atan2(out.y, out.x) - core::kPi * 0.5f;
      for (int i = 0; i < 4; ++i) {
        float a0 = base + core::kPi * float(i) / 4.0f, a1 = base + core::kPi * float(i + 1) / 4.0f;
        emit_triangle(v(c), v(c + Vec2{std::cos(a0), std::sin(a0)} * half),
                      v(c + Vec2{std::cos(a1), std::sin(a1)} * half));
      }
    }
  }

  // ---- text
  void draw(const core::DrawText& t) {
    if (t.text.empty() || t.color.a == 0 || !(t.size > 0.0f)) return;
    const int px = std::clamp(int(std::lround(t.size * box_.scale)), 1, 2048);
    // Glyphs are rendered at output resolution, so size, outline and wrap width are all turned
    // into pixels here. A requested outline or wrap limit is at least 1, because 0 means that
    // there is none.
    const int outline = t.outline_width > 0.0f ? std::max(1, int(std::lround(t.outline_width * box_.scale))) : 0;
    const int wrap = t.max_width > 0.0f ? std::max(1, int(std::lround(t.max_width * box_.scale))) : 0;
    const TextTexture* tt = text_texture(t, px, outline, wrap);
    if (!tt) return;
    const Vec2 anchor = to_px(t.pos);
    // Whole pixels keep the glyphs as sharp as SDL2_ttf made them.
    const float x = std::round(anchor.x - align_offset(t.h_align, float(tt->box_w))) - float(tt->outline);
    // Alignment uses the box of the fill, and the outline is then subtracted because the texture
    // starts that many pixels earlier. Adding an outline therefore does not move the letters.
    const float y = std::round(anchor.y - align_offset(t.v_align, float(tt->box_h))) - float(tt->outline);
    const float x1 = x + float(tt->w), y1 = y + float(tt->h);
    // The text colour is already in the texture, so the vertices stay white and carry only the
    // fade.
    const SDL_Color col{255, 255, 255, t.color.a};
    emit_quad(tt->tex, {SDL_Vertex{{x, y}, col, {0, 0}}, SDL_Vertex{{x1, y}, col, {1, 0}},
                        SDL_Vertex{{x1, y1}, col, {1, 1}}, SDL_Vertex{{x, y1}, col, {0, 1}}});
  }

  const TextTexture* text_texture(const core::DrawText& t, int px, int outline, int wrap) {
    // The fill's alpha is applied when drawing, so fading text reuses one texture.
    std::string key;
    key.reserve(t.text.size() + 32);
    // Everything that changes the rendered pixels goes into the key. Vertical alignment only moves
    // the quad and is left out, while horizontal alignment also places the lines within the
    // texture. Outline colours are zeroed when there is no outline, so they cannot split identical
    // textures. The text comes last, after a fixed number of values, so digits or commas in it
    // cannot be confused with them.
    const int params[] = {px, outline, wrap, int(t.bold), int(t.h_align), t.color.r, t.color.g, t.color.b,
                          outline ? t.outline.r : 0, outline ? t.outline.g : 0, outline ? t.outline.b : 0,
                          outline ? t.outline.a : 0};
    for (int p : params) key += std::to_string(p) + ',';
    key += t.text;
    if (auto it = text_index_.find(key); it != text_index_.end()) {
      // Moves the entry to the front as the most recently used. Splicing within a std::list keeps
      // iterators valid, so text_index_ needs no update.
      texts_.splice(texts_.begin(), texts_, it->second);
      return &*it->second;
    }
    TextTexture made;
    // A failure is not cached, so the same text is tried again the next time it is drawn.
    if (!make_text(t, px, outline, wrap, made)) return nullptr;
    made.key = std::move(key);
    while (texts_.size() >= kTextCacheLimit) {
      // The newest entry may sit in the pending batch; the oldest never does.
      SDL_DestroyTexture(texts_.back().tex);
      text_index_.erase(texts_.back().key);
      texts_.pop_back();
    }
    texts_.push_front(std::move(made));
    text_index_.emplace(texts_.front().key, texts_.begin());
    return &texts_.front();
  }

  bool make_text(const core::DrawText& t, int px, int outline, int wrap, TextTexture& out) {
    TTF_Font* fill = fonts().get(px, t.bold, 0);
    // Without the outlined face the text is still drawn, just without a rim; without the fill face
    // nothing is drawn.
    TTF_Font* rim = outline ? fonts().get(px, t.bold, outline) : nullptr;
    if (!fill) return false;
    // Lines are broken and measured with the fill face, so an outline changes neither the wrapping
    // nor the alignment box.
    const std::vector<std::string> lines = layout_lines(fill, t.text, wrap);
    std::vector<int> widths;
    int box_w = 0;
    for (const auto& l : lines) {
      widths.push_back(text_width(fill, l));
      box_w = std::max(box_w, widths.back());
    }
    if (box_w <= 0) return false;
    const int skip = TTF_FontLineSkip(fill);
    const int box_h = (int(lines.size()) - 1) * skip + TTF_FontHeight(fill);
    // The canvas has room for the rim on all four sides: a box of 100x20 with an outline of 2
    // makes a texture of 104x24.
    SDL_Surface* canvas =
        SDL_CreateRGBSurfaceWithFormat(0, box_w + 2 * outline, box_h + 2 * outline, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!canvas) return false;
    SDL_FillRect(canvas, nullptr, 0);
    // All outlines first so a line's rim never covers the glyphs of the line above.
    for (int pass = rim ? 0 : 1; pass < 2; ++pass) {
      for (size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].empty()) continue;
        // Indents each line within the widest one: a centred line of 60 in a box of 100 starts at
        // 20.
        const int lx = int(std::lround(align_offset(t.h_align, float(box_w - widths[i]))));
        const int ly = int(i) * skip;
        SDL_Surface* s = pass == 0
                             ? TTF_RenderUTF8_Blended(rim, lines[i].c_str(), {t.outline.r, t.outline.g, t.outline.b, 255})
                             : TTF_RenderUTF8_Blended(fill, lines[i].c_str(), {t.color.r, t.color.g, t.color.b, 255});
        if (!s) continue;
        // The outlined face draws each glyph `outline` pixels further right and down.
        if (pass == 0)
          blend_over(canvas, s, lx, ly, t.outline.a);
        else
          blend_over(canvas, s, lx + outline, ly + outline, 255);
        SDL_FreeSurface(s);
      }
    }
    SDL_Texture* tex = SDL_CreateTextureFromSurface(r_, canvas);
    out.w = canvas->w;
    out.h = canvas->h;
    // The size has been read from the surface by now, and the texture holds its own copy of the
    // pixels.
    SDL_FreeSurface(canvas);
    if (!tex) {
      core::log_error(sdl_error("cannot upload text"));
      return false;
    }
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    out.tex = tex;
    out.box_w = box_w;
    out.box_h = box_h;
    out.outline = outline;
    return true;
  }

  SDL_Renderer* r_;
  const core::SpriteLibrary& lib_;
  Letterbox box_;
  std::vector<SpriteTexture> sprites_;
  std::list<TextTexture> texts_;  // most recently drawn first
  // Holds iterators into texts_, so an entry must leave both containers together.
  std::unordered_map<std::string, std::list<TextTexture>::iterator> text_index_;
  SDL_Texture* target_ = nullptr;
  SDL_Texture* batch_tex_ = nullptr;
  std::vector<SDL_Vertex> verts_;
  std::vector<int> indices_;
  // Scratch space for the quad being drawn, kept as a member so its memory is reused from one quad
  // to the next.
  std::vector<Cell> cells_;
};

// ---- SdlRenderer ---------------------------------------------------------------------------

SdlRenderer::SdlRenderer(SDL_Window* window, const core::SpriteLibrary& sprites, SdlRendererOptions options)
    : window_(window) {
  init_ttf();
  // Without a window or a renderer the object still exists but has no painter: present then does
  // nothing, screenshot returns false, and measuring text still works.
  if (!window_) {
    core::log_error("SdlRenderer: no window");
    return;
  }
  renderer_ = create_sdl_renderer(window_, options.vsync, options.software);
  if (renderer_) painter_ = std::make_unique<Painter>(renderer_, sprites);
}

SdlRenderer::~SdlRenderer() {
  painter_.reset();  // textures go before their renderer
  if (renderer_) SDL_DestroyRenderer(renderer_);
}

std::string SdlRenderer::backend() const { return renderer_name(renderer_); }

RenderStats SdlRenderer::stats() const {
  if (painter_) return painter_->stats();
  RenderStats s;
  s.fonts = fonts().size();
  return s;
}

void SdlRenderer::present(const core::DrawList& list) {
  if (!painter_) return;
  int w = 0, h = 0;
  // The size is asked for each frame, so a resized window gets its new letterbox at once. Frames
  // without any area are skipped.
  if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0 || w <= 0 || h <= 0) return;
  painter_->draw_frame(list, w, h);
  SDL_RenderPresent(renderer_);
}

void SdlRenderer::finish() {
  if (!renderer_) return;
  // SDL queues draw calls of its own, so they must be handed to GL before glFinish can wait for
  // them.
  SDL_RenderFlush(renderer_);
  const std::string name = backend();
  if (name != "opengl" && name != "opengles2") return;  // the software renderer draws at once
  using GlFinish = void (*)();
  if (auto gl_finish = reinterpret_cast<GlFinish>(SDL_GL_GetProcAddress("glFinish"))) gl_finish();
}

bool SdlRenderer::screenshot(const core::DrawList& list, const std::string& path) {
  if (!painter_) {
    core::log_error("screenshot " + path + ": no renderer");
    return false;
  }
  return painter_->screenshot(list, path);
}

Vec2 SdlRenderer::measure_text(std::string_view text, float size, bool bold) {
  return measure_text_units(text, size, bold);
}

std::optional<Vec2> SdlRenderer::window_to_canvas(float wx, float wy) const {
  if (!window_) return std::nullopt;
  int ww = 0, wh = 0, ow = 0, oh = 0;
  SDL_GetWindowSize(window_, &ww, &wh);
  // Without an output size the window size stands in for it, which treats one window unit as one
  // pixel.
  if (!renderer_ || SDL_GetRendererOutputSize(renderer_, &ow, &oh) != 0) ow = ww, oh = wh;
  return Letterbox::window_to_canvas(wx, wy, ww, wh, ow, oh);
}

// ---- HeadlessRenderer ----------------------------------------------------------------------

namespace {
// One hidden window for every headless renderer of the process; never torn down, since
// static destruction order against SDL is unknowable.
struct HeadlessContext {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
};

// Setup is tried once per process. After a failure the renderer stays null and later callers get
// the same context without another attempt.
HeadlessContext& headless_context() {
  static HeadlessContext ctx;
  static bool tried = false;
  if (tried) return ctx;
  tried = true;
  if (!init_video(true)) return ctx;
  ctx.window = SDL_CreateWindow("Torvanelquix (headless)", 0, 0, kCanvasW, kCanvasH,
                                SDL_WINDOW_HIDDEN | SDL_WINDOW_OPENGL);
  if (!ctx.window) ctx.window = SDL_CreateWindow("Torvanelquix (headless)", 0, 0, kCanvasW, kCanvasH, SDL_WINDOW_HIDDEN);
  if (!ctx.window) {
    core::log_error(sdl_error("cannot create the hidden screenshot window"));
    return ctx;
  }
  ctx.renderer = create_sdl_renderer(ctx.window, false, false);
  return ctx;
}
}  // namespace

HeadlessRenderer::HeadlessRenderer(const core::SpriteLibrary& sprites) : sprites_(sprites) {}

HeadlessRenderer::~HeadlessRenderer() = default;

RenderStats HeadlessRenderer::stats() const {
  if (painter_) return painter_->stats();
  RenderStats s;
  s.fonts = fonts().size();
  return s;
}

std::string HeadlessRenderer::backend() const {
  return painter_ ? renderer_name(headless_context().renderer) : std::string();
}

bool HeadlessRenderer::screenshot(const core::DrawList& list, const std::string& path) {
  if (!painter_) {
    init_ttf();
    // The window and renderer are made on the first screenshot, so building a HeadlessRenderer or
    // measuring text with it does not start video. The painter belongs to this object, but the
    // renderer it uses is shared and stays alive.
    SDL_Renderer* r = headless_context().renderer;
    if (!r) {
      core::log_error("screenshot " + path + ": no headless renderer");
      return false;
    }
    painter_ = std::make_unique<Painter>(r, sprites_);
  }
  return painter_->screenshot(list, path);
}

Vec2 HeadlessRenderer::measure_text(std::string_view text, float size, bool bold) {
  return measure_text_units(text, size, bold);
}

std::optional<Vec2> HeadlessRenderer::window_to_canvas(float wx, float wy) const {
  // Window and output both have the canvas size, so the scale is 1 and the offsets are 0: points
  // inside the canvas come back unchanged and those outside give nullopt.
  return Letterbox::window_to_canvas(wx, wy, kCanvasW, kCanvasH, kCanvasW, kCanvasH);
}

}  // namespace platform
