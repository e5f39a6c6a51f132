#pragma once
// The executable: command line, platform set-up, the scenes and the main loop.
namespace app {
int run_main(int argc, char** argv);
}
