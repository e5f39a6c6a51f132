#pragma once
// The difficulty curve of an automatic run, drawn with the game's own renderer: stars, shots over
// par (as a ratio) and deaths (revives and attempts marked) per level, one panel each, with axes
// and labels. A second page, the economy: coins earned, coins spent by kind, the purse, and the
// hero's life, magic and evasion per level.
#include <string>

#include "tools/autoplay.h"
#include "core/render.h"

namespace tools {

core::DrawList plot_draw_list(const AutoplayReport& report);
core::DrawList economy_draw_list(const AutoplayReport& report);
// The economy page's file beside the plot's: "run.png" gives "run-economy.png".
std::string economy_plot_path(const std::string& path);
// Writes both pages; false when the renderer cannot write either picture.
bool write_plot(core::Renderer& renderer, const AutoplayReport& report, const std::string& path);

}  // namespace tools
