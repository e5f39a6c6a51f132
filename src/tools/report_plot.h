#pragma once
// The difficulty curve of an automatic run, drawn with the game's own renderer: stars, shots over
// par (as a ratio) and deaths per level, one panel each, with axes and labels.
#include <string>

#include "tools/autoplay.h"
#include "core/render.h"

namespace tools {

core::DrawList plot_draw_list(const AutoplayReport& report);
// False when the renderer cannot write the picture.
bool write_plot(core::Renderer& renderer, const AutoplayReport& report, const std::string& path);

}  // namespace tools
