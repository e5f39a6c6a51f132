#include "tools/report_plot.h"

#include <algorithm>
#include <cmath>

#include "battle/GameController.h"

namespace tools {
namespace {

using core::Color;
using core::Vec2;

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

struct Panel {
  const char* title;
  Color colour;
  bool bars;
};

}  // namespace

core::DrawList plot_draw_list(const AutoplayReport& report) {
  core::DrawList dl;
  dl.clear = Color(250, 250, 246);
  const Color axis(40, 40, 48), grid(214, 214, 210), label(60, 60, 70);
  text(dl, "Difficulty curve", {640, 24}, 26, axis);
  text(dl, "shaded: each season's 10th and 20th level", {1200, 24}, 13, label, core::Align::End);
  const auto& L = report.levels;
  const size_t n = std::max<size_t>(L.size(), 1);
  const float left = 150, right = 1200;  // room on the right for the reference lines' names
  const float step = (right - left) / float(n);
  const Panel panels[3] = {{"stars", Color(230, 170, 20), true},
                           {"shots / par", Color(40, 110, 200), false},
                           {"deaths", Color(200, 50, 50), true}};
  auto value = [&](int p, const LevelResult& l) -> float {
    if (p == 0) return float(l.stars);
    if (p == 1) return l.par > 0 ? float(l.shots) / float(l.par) : 0.0f;
    return float(l.deaths);
  };
  for (int p = 0; p < 3; ++p) {
    const float top = 56.0f + float(p) * 208.0f, bottom = top + 170.0f;
    float vmax = p == 0 ? 3.0f : p == 1 ? 2.0f : 1.0f;
    for (auto& l : L) vmax = std::max(vmax, value(p, l));
    // A round step, at most five of them up the axis; whole ones for counts.
    float tick = 0;
    for (float t : {0.5f, 1.0f, 2.0f, 5.0f, 10.0f, 20.0f, 50.0f, 100.0f, 200.0f, 500.0f, 1000.0f}) {
      tick = t;
      if ((p == 1 || t >= 1.0f) && std::ceil(vmax / t) <= 5) break;
    }
    vmax = std::ceil(vmax / tick) * tick;
    // Each season's tenth and twentieth levels, its peaks, on a faint band.
    for (size_t i = 0; i < L.size(); ++i)
      if (L[i].level % 10 == 0) {
        float cx = left + step * (float(i) + 0.5f);
        rect(dl, cx - step * 0.5f, top, cx + step * 0.5f, bottom, Color(236, 232, 244));
      }
    // Grid lines and the y scale.
    const int ticks = int(std::lround(vmax / tick));
    for (int t = 0; t <= ticks; ++t) {
      float v = tick * float(t);
      float y = bottom - (bottom - top) * v / vmax;
      line(dl, {left, y}, {right, y}, 1, grid);
      char buf[16];
      std::snprintf(buf, sizeof buf, "%g", double(v));
      text(dl, buf, {left - 8, y}, 14, label, core::Align::End);
    }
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
        float w = std::clamp(step * 0.35f, 1.0f, 24.0f);
        if (v > 0) rect(dl, cx - w, y, cx + w, bottom, panels[p].colour);
      } else {
        if (i > 0) line(dl, prev, {cx, y}, 3, panels[p].colour);
        rect(dl, cx - 3, y - 3, cx + 3, y + 3, panels[p].colour);
        prev = {cx, y};
      }
      if (L[i].result != "won") text(dl, "x", {cx, top + 10}, 16, Color(200, 0, 0));
    }
    // The axes.
    line(dl, {left, top}, {left, bottom}, 2, axis);
    line(dl, {left, bottom}, {right, bottom}, 2, axis);
    // Level numbers under the x axis, thinned to round steps so they never crowd.
    int every = 1;
    for (int e : {1, 2, 5, 10, 20, 50})
      if (L.size() <= size_t(20 * e)) {
        every = e;
        break;
      }
    for (size_t i = 0; i < L.size(); ++i) {
      if (i != 0 && L[i].level % every != 0) continue;
      float cx = left + step * (float(i) + 0.5f);
      line(dl, {cx, bottom}, {cx, bottom + 5}, 2, axis);
      text(dl, std::to_string(L[i].level), {cx, bottom + 14}, 13, label);
    }
  }
  text(dl, "level", {(left + right) / 2, 706}, 16, axis);
  return dl;
}

bool write_plot(core::Renderer& renderer, const AutoplayReport& report, const std::string& path) {
  return renderer.screenshot(plot_draw_list(report), path);
}

}  // namespace tools
