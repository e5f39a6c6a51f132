// Box2D's profiling timer, emptied. The shared library times every step and every island
// (two gettimeofday calls each) to fill b2World::GetProfile, which the game never reads; that
// was close to a tenth of a headless run. The library calls these three members through its
// PLT, so the definitions below, exported by the program, take the library's place (ELF symbol
// interposition). Only the timer changes: no physics result depends on it.
//
// Linked only into programs that use Box2D as the system's shared library (see CMakeLists.txt),
// and not into bench_physics, which reports Box2D's own share of a step from that profile.
#include <box2d/b2_timer.h>

b2Timer::b2Timer() {}

void b2Timer::Reset() {}

float b2Timer::GetMilliseconds() const { return 0.0f; }
