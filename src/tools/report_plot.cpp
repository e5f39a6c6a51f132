/*
 * Draws an autoplay report as two chart pages, one for difficulty and one for coins and the hero,
 * and has the renderer save both as images. Every level gets an equal column between x 150 and
 * 1200, and a value v sits at bottom - (bottom - top) * v / vmax, as y grows downward. Each panel
 * first rounds vmax up to a whole number of ticks, then adds the backdrop, the values and the axes
 * in that order, so that bars cover the grid and the axes stay visible over the bars.
 */
#include "tools/report_plot.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "battle/GameController.h"

namespace tools {
namespace {

using core::Color;
using core::Vec2;

// Two triangles that share the diagonal from (x0, y0) to (x1, y1).
void rect(core::DrawList& dl, float x0, float y0, float x1, float y1, Color c) {
  core::DrawTriangles t;
  t.vertices = {{{x0, y0}, c}, {{x1, y0}, c}, {{x1, y1}, c}, {{x0, y0}, c}, {{x1, y1}, c}, {{x0, y1}, c}};
  dl.commands.push_back(std::move(t));
}

void line(core::DrawList& dl, Vec2 a, Vec2 b, float w, Color c) { dl.commands.push_back(core::DrawLine{a, b, w, c}); }

void text(core::DrawList& dl, const std::string& s, Vec2 at, float size, Color c, core::Align h = core::Align::Center,
          core::Align v = core::Align::Center) {
  core::DrawText t;
  t.text = s;
  t.pos = at;
  t.size = size;
  t.color = c;
  t.h_align = h;
  t.v_align = v;
  t.bold = false;
  dl.commands.push_back(std::move(t));
}

// `bars` picks the drawing style: bars for counts, a joined line with square markers for the
// ratio.
struct Panel {
  const char* title;
  Color colour;
  bool bars;
};

// Level numbers under a panel's x axis, thinned to round steps so they never crowd.
void level_axis(core::DrawList& dl, const std::vector<LevelResult>& L, float left, float step, float bottom,
                float tick, float label_dy, float font, Color axis, Color label) {
  // Takes the first step that leaves about twenty labels or fewer: 45 levels are too many for 1
  // (20) and 2 (40), so every fifth is named.
  int every = 1;
  for (int e : {1, 2, 5, 10, 20, 50})
    if (L.size() <= size_t(20 * e)) {
      every = e;
      break;
    }
  for (size_t i = 0; i < L.size(); ++i) {
    // The test is on the level number, not the index, and the first entry is labelled regardless:
    // a run from level 7 with a step of 5 shows 7, 10, 15.
    if (i != 0 && L[i].level % every != 0) continue;
    float cx = left + step * (float(i) + 0.5f);
    line(dl, {cx, bottom}, {cx, bottom + tick}, 2, axis);
    text(dl, std::to_string(L[i].level), {cx, bottom + label_dy}, font, label);
  }
}

// A panel's backdrop: each season's tenth and twentieth levels, its peaks, on a faint band, then
// the grid lines and the y scale in steps of `tick` up to `vmax`.
void panel_backdrop(core::DrawList& dl, const std::vector<LevelResult>& L, float left, float right, float step,
                    float top, float bottom, float vmax, float tick, float font, Color grid, Color label) {
  for (size_t i = 0; i < L.size(); ++i)
    if (L[i].level % 10 == 0) {
      // The centre of column i. With 20 levels a column is 52.5 wide, so level 10 at index 9 is
      // centred on 648.75 and its band runs from 622.5 to 675.
      float cx = left + step * (float(i) + 0.5f);
      rect(dl, cx - step * 0.5f, top, cx + step * 0.5f, bottom, Color(236, 232, 244));
    }
  // Callers pass a vmax that is a whole multiple of tick; rounding the quotient keeps the top grid
  // line even if the float division lands slightly below it.
  for (int t = 0; t <= int(std::lround(vmax / tick)); ++t) {
    float v = tick * float(t);
    float y = bottom - (bottom - top) * v / vmax;
    line(dl, {left, y}, {right, y}, 1, grid);
    char buf[16];
    // %g drops trailing zeros, so the scale reads 0.5, 1, 1.5.
    std::snprintf(buf, sizeof buf, "%g", double(v));
    text(dl, buf, {left - 8, y}, font, label, core::Align::End);
  }
}

}  // namespace

core::DrawList plot_draw_list(const AutoplayReport& report) {
  core::DrawList dl;
  dl.clear = Color(250, 250, 246);
  const Color axis(40, 40, 48), grid(214, 214, 210), label(60, 60, 70);
  text(dl, "Difficulty curve", {640, 24}, 26, axis);
  text(dl, "shaded: each season's 10th and 20th level", {1200, 24}, 13, label, core::Align::End);
  const auto& L = report.levels;
  // At least one column, so an empty report does not divide by zero and still yields a page with
  // grids and axes.
  const size_t n = std::max<size_t>(L.size(), 1);
  const float left = 150, right = 1200;  // room on the right for the reference lines' names
  const float step = (right - left) / float(n);
  const Panel panels[3] = {{"stars", Color(230, 170, 20), true},
                           {"shots / par", Color(40, 110, 200), false},
                           {"deaths", Color(200, 50, 50), true}};
  // The number plotted for a level in panel p. A level without a par counts as 0 in the ratio
  // panel instead of dividing by it.
  auto value = [&](int p, const LevelResult& l) -> float {
    if (p == 0) return float(l.stars);
    if (p == 1) return l.par > 0 ? float(l.shots) / float(l.par) : 0.0f;
    return float(l.deaths);
  };
  for (int p = 0; p < 3; ++p) {
    // Panels start at 56, 264 and 472 and are 170 high, which leaves 38 below each for level
    // numbers and the marks under the stars.
    const float top = 56.0f + float(p) * 208.0f, bottom = top + 170.0f;
    // The least height of each scale: three stars, twice par, one death. It also keeps vmax above
    // zero when no level has a value.
    float vmax = p == 0 ? 3.0f : p == 1 ? 2.0f : 1.0f;
    for (auto& l : L) vmax = std::max(vmax, value(p, l));
    // A round step, at most five of them up the axis; whole ones for counts.
    float tick = 0;
    // Worked through: a ratio peak of 2 takes 0.5 (four steps); 2.7 would need six of those, so it
    // takes 1. Twelve deaths need 12 steps of 1 or 6 of 2, so they take 5, and the axis then ends
    // at 15.
    for (float t : {0.5f, 1.0f, 2.0f, 5.0f, 10.0f, 20.0f, 50.0f, 100.0f, 200.0f, 500.0f, 1000.0f}) {
      tick = t;
      if ((p == 1 || t >= 1.0f) && std::ceil(vmax / t) <= 5) break;
    }
    vmax = std::ceil(vmax / tick) * tick;
    panel_backdrop(dl, L, left, right, step, top, bottom, vmax, tick, 14, grid, label);
    if (p == 1) {
      // Par, and the most shots that still earn three stars.
      const float three_stars = 1.0f / GameController::kExcellentBar;
      for (float ref : {1.0f, three_stars}) {
        float y = bottom - (bottom - top) * ref / vmax;
        line(dl, {left, y}, {right, y}, 2, ref == 1.0f ? Color(120, 160, 210) : Color(230, 190, 90));
      }
      text(dl, "3 stars", {right + 4, bottom - (bottom - top) * three_stars / vmax}, 12, Color(190, 140, 30),
           core::Align::Start);
      text(dl, "par", {right + 4, bottom - (bottom - top) / vmax}, 12, Color(80, 120, 180), core::Align::Start);
    }
    text(dl, panels[p].title, {14, (top + bottom) / 2}, 16, panels[p].colour, core::Align::Start, core::Align::Center);
    // The values.
    Vec2 prev{};
    for (size_t i = 0; i < L.size(); ++i) {
      float v = value(p, L[i]);
      float cx = left + step * (float(i) + 0.5f);
      float y = bottom - (bottom - top) * v / vmax;
      if (panels[p].bars) {
        // Half the bar's width: 35% of the column on each side leaves a gap between neighbours.
        // The limits stop a one-level run from filling the panel and keep bars of a very long run
        // at least 2 wide.
        float w = std::clamp(step * 0.35f, 1.0f, 24.0f);
        if (v > 0) rect(dl, cx - w, y, cx + w, bottom, panels[p].colour);
        if (p == 2 && L[i].revives > 0) {
          // The deaths paid for with a revive, darker at the bar's foot.
          float ry = bottom - (bottom - top) * float(L[i].revives) / vmax;
          // Painted after the deaths bar so that it covers its foot: with 3 deaths and 1 revive,
          // the lowest third is dark.
          rect(dl, cx - w, ry, cx + w, bottom, Color(120, 20, 20));
        }
        // Written just above the bar's top, and for a single attempt left out to keep the panel
        // readable.
        if (p == 2 && L[i].attempts > 1) text(dl, std::to_string(L[i].attempts), {cx, y - 8}, 11, Color(120, 20, 20));
      } else {
        // `prev` has no meaning before the first point, so the joining starts at the second.
        if (i > 0) line(dl, prev, {cx, y}, 3, panels[p].colour);
        rect(dl, cx - 3, y - 3, cx + 3, y + 3, panels[p].colour);
        prev = {cx, y};
      }
      // Placed at a fixed height near the top of all three panels, independent of the value, so a
      // level that was not won stands out in each.
      if (L[i].result != "won") text(dl, "x", {cx, top + 10}, 16, Color(200, 0, 0));
      if (p == 0) {
        // What the level brought, under the axis' ends: a boss, a mini-boss, the coin game, a gift.
        const auto& met = L[i].met;
        auto has = [&met](const char* what) { return std::find(met.begin(), met.end(), what) != met.end(); };
        // There is room for one mark, so the first match wins: a level with both a boss and a
        // skill gift shows B.
        const char* mark = has("boss") ? "B" : has("mini_boss") ? "M" : has("mini_game") ? "$" : has("skill_gift") ? "+" : "";
        if (*mark) text(dl, mark, {cx, bottom + 26}, 11, Color(110, 80, 160));
      }
    }
    // The axes.
    line(dl, {left, top}, {left, bottom}, 2, axis);
    line(dl, {left, bottom}, {right, bottom}, 2, axis);
    level_axis(dl, L, left, step, bottom, 5, 14, 13, axis, label);
  }
  text(dl, "deaths: dark = revived; a number = attempts", {1200, 40}, 12, label, core::Align::End);
  text(dl, "B boss, M mini-boss, $ coin game, + gift", {150, 40}, 12, Color(110, 80, 160), core::Align::Start);
  text(dl, "level", {(left + right) / 2, 706}, 16, axis);
  return dl;
}

namespace {

// One named quantity of a level. series_panel treats a negative value as 0.
struct Series {
  const char* name;
  Color colour;
  std::function<float(const LevelResult&)> value;
};

// One panel of the economy page: stacked bars, or lines, one series each, with a legend.
void series_panel(core::DrawList& dl, const std::vector<LevelResult>& L, const char* title, float top, float bottom,
                  const std::vector<Series>& series, bool stacked) {
  const Color axis(40, 40, 48), grid(214, 214, 210), label(60, 60, 70);
  // The same edges as on the difficulty page, so a level has the same x on both pages.
  const float left = 150, right = 1200;
  const float step = (right - left) / float(std::max<size_t>(L.size(), 1));
  // Starting at 1 keeps the later divisions valid when every value is 0.
  float vmax = 1;
  for (auto& l : L) {
    float sum = 0;
    for (auto& s : series) {
      float v = std::max(0.0f, s.value(l));
      // The scale must hold the whole stack when stacked, but just the highest line otherwise:
      // values 30 and 20 need 50 in the first case and 30 in the second.
      sum = stacked ? sum + v : std::max(sum, v);
    }
    vmax = std::max(vmax, sum);
  }
  float tick = 1;
  // At most four steps, as these panels are lower than the difficulty ones. A peak of 730 needs 8
  // steps of 100 but 4 of 200, so the axis ends at 800.
  for (float t : {1.0f, 2.0f, 5.0f, 10.0f, 20.0f, 50.0f, 100.0f, 200.0f, 500.0f, 1000.0f, 2000.0f, 5000.0f, 10000.0f}) {
    tick = t;
    if (std::ceil(vmax / t) <= 4) break;
  }
  vmax = std::ceil(vmax / tick) * tick;
  panel_backdrop(dl, L, left, right, step, top, bottom, vmax, tick, 13, grid, label);
  text(dl, title, {14, (top + bottom) / 2}, 15, axis, core::Align::Start, core::Align::Center);
  float lx = right;
  // The legend is laid out from the right edge backwards, so it reads in series order. Widths are
  // estimated at 7.5 a character plus a gap of 12: "missions" takes 72, and the name before it
  // ends at 1128. A longer font or name may need another estimate.
  for (size_t k = series.size(); k-- > 0;) {
    text(dl, series[k].name, {lx, top - 8}, 12, series[k].colour, core::Align::End);
    lx -= 12.0f + 7.5f * float(std::string(series[k].name).size());
  }
  const float w = std::clamp(step * 0.35f, 1.0f, 24.0f);
  for (size_t k = 0; k < series.size(); ++k) {
    Vec2 prev{};
    for (size_t i = 0; i < L.size(); ++i) {
      float cx = left + step * (float(i) + 0.5f);
      float v = std::max(0.0f, series[k].value(L[i]));
      if (stacked) {
        // Each series rests on the sum of those before it for the same level, so the first is at
        // the foot. With 30 and 20, the second bar spans 30 to 50. The clamping must match the one
        // used for vmax, or the stack could leave the panel.
        float below = 0;
        for (size_t j = 0; j < k; ++j) below += std::max(0.0f, series[j].value(L[i]));
        if (v > 0)
          rect(dl, cx - w, bottom - (bottom - top) * (below + v) / vmax, cx + w, bottom - (bottom - top) * below / vmax,
               series[k].colour);
      } else {
        Vec2 at{cx, bottom - (bottom - top) * v / vmax};
        if (i > 0) line(dl, prev, at, 2, series[k].colour);
        prev = at;
      }
    }
  }
  line(dl, {left, top}, {left, bottom}, 2, axis);
  line(dl, {left, bottom}, {right, bottom}, 2, axis);
  level_axis(dl, L, left, step, bottom, 4, 12, 11, axis, label);
}

}  // namespace

// Earnings and spending are stacked because their parts add up to a total; the purse and the
// hero's numbers are lines because theirs do not. Every panel finds its own scale, so equal
// heights in "coins earned" and "coins spent" need not mean equal coins.
core::DrawList economy_draw_list(const AutoplayReport& report) {
  core::DrawList dl;
  dl.clear = Color(250, 250, 246);
  const Color axis(40, 40, 48);
  text(dl, "Economy and the hero", {640, 20}, 24, axis);
  const auto& L = report.levels;
  const Color equipment(40, 110, 200), skills(140, 70, 190), roulette(230, 150, 20), revives(200, 50, 50);
  series_panel(dl, L, "coins earned", 62, 190,
               {{"won in the level", Color(40, 150, 70), [](const LevelResult& l) { return float(l.coins_earned); }},
                {"missions", Color(120, 190, 120), [](const LevelResult& l) { return float(l.claim_coins); }}},
               true);
  // Revives are paid during the level and are not part of LevelResult::spent, so a stack can be
  // taller than that field.
  series_panel(dl, L, "coins spent", 226, 354,
               {{"equipment", equipment, [](const LevelResult& l) { return float(l.spent_equipment); }},
                {"skills", skills, [](const LevelResult& l) { return float(l.spent_skills); }},
                {"roulette", roulette, [](const LevelResult& l) { return float(l.spent_roulette); }},
                {"revives", revives, [](const LevelResult& l) { return float(l.spent_revives); }}},
               true);
  series_panel(dl, L, "purse", 390, 518,
               {{"coins after the level", Color(200, 160, 20), [](const LevelResult& l) { return float(l.purse); }}},
               false);
  series_panel(dl, L, "hero", 554, 682,
               {{"life", Color(200, 50, 50), [](const LevelResult& l) { return float(l.hero_life); }},
                {"magic", Color(40, 110, 200), [](const LevelResult& l) { return float(l.hero_magic); }},
                {"evasion", Color(110, 110, 120), [](const LevelResult& l) { return float(l.hero_evasion); }}},
               false);
  text(dl, "level", {675, 708}, 14, axis);
  return dl;
}

// Inserts the suffix before the extension: "out/run.png" gives "out/run-economy.png". A dot that
// belongs to a folder does not count, so "out.d/run" gives "out.d/run-economy".
std::string economy_plot_path(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  const size_t dot = path.find_last_of('.');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return path + "-economy";
  return path.substr(0, dot) + "-economy" + path.substr(dot);
}

// The second page is attempted only if the first succeeded. A false result can therefore still
// leave the difficulty page written.
bool write_plot(core::Renderer& renderer, const AutoplayReport& report, const std::string& path) {
  return renderer.screenshot(plot_draw_list(report), path) &&
         renderer.screenshot(economy_draw_list(report), economy_plot_path(path));
}

}  // namespace tools
