#include "app/application.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

int main(int argc, char** argv) {
#if defined(__GLIBC__)
  // The picture workers allocate and free buffers of megabytes; by default each is its own mapping,
  // and every unmapping interrupts all the cores the game runs on, the one opening the window too.
  // Kept in the heaps instead, they are reused.
  mallopt(M_MMAP_THRESHOLD, 32 << 20);
  mallopt(M_TRIM_THRESHOLD, 64 << 20);
#endif
  return app::run_main(argc, argv);
}
