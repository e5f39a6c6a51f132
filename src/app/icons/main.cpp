// Writes the game's icon as PNG files for installing: tvq_icons DIR SIZE... makes DIR/SIZE.png.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/platform/sdl_renderer.h"
#include "assets/app_icon.h"

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fputs("usage: tvq_icons DIR SIZE...\n", stderr);
    return 2;
  }
  for (int i = 2; i < argc; ++i) {
    const int px = std::atoi(argv[i]);
    const std::string path = std::string(argv[1]) + "/" + argv[i] + ".png";
    if (px < 16 || !platform::write_image_png(assets::draw_app_icon(px), path)) return 1;
  }
  return 0;
}
