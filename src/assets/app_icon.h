#pragma once
// The game's own icon: the window's icon and the installed one are this same drawing.
#include "core/image.h"

namespace assets {

// A square picture `px` pixels wide (16 to 1024), transparent round the rounded tile.
core::Image draw_app_icon(int px);

}  // namespace assets
