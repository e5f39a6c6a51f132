#include "app/application.h"

#include <cstdio>

namespace app {
int run_main(int, char**) {
  std::puts("torvanelquix " TVQ_VERSION);
  return 0;
}
}  // namespace app
