// The frame's order and what each call of a frame sees: starts, physics steps with their
// buffered contacts, pointer events, updates, due delayed calls, due sequences, due tweens,
// destruction, visibility. Each case sets up a small scene, runs a few frames and compares
// every call made, in the order made, with what the engine promises.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "core/camera.h"
#include "core/physics.h"
#include "core/renderable.h"
#include "core/sequence.h"
#include "core/tween.h"
#include "engine_fixture.h"

namespace core {
namespace {

using Lines = std::vector<std::string>;

constexpr double kFrame = 1.0 / 60.0;

enum Logs : unsigned {
  kStart = 1,
  kUpdate = 2,
  kFixed = 4,
  kContacts = 8,
  kPointer = 16,
  kInvisible = 32,
  kDestroy = 64,
  kEvents = kStart | kContacts | kPointer | kInvisible | kDestroy,
};

struct World;

// Writes every hook it is told to into the world's log, then runs the case's action for it.
class Recorder : public Component {
 public:
  Recorder(World* w, unsigned logs) : w_(w), logs_(logs) {}
  std::function<void(Recorder&)> act;  // in every update, after the log line

  void note(const std::string& what);
  void start() override { log(kStart, "start"); }
  void fixed_update() override { log(kFixed, "fixed"); }
  void update() override {
    log(kUpdate, "update");
    if (act) act(*this);
  }
  void on_trigger_enter(Collider& other) override { log(kContacts, "enter " + other.game_object().name()); }
  void on_trigger_exit(Collider& other) override { log(kContacts, "exit " + other.game_object().name()); }
  void on_pointer_down(const Pointer&) override { log(kPointer, "down"); }
  void on_became_invisible() override { log(kInvisible, "invisible"); }
  void on_destroy() override { log(kDestroy, "destroy"); }

  Sequence waiting(double seconds) {
    note("sequence begins");
    co_await wait(seconds);
    note("sequence resumes");
  }
  Sequence next_frame_then_x() {
    note("sequence begins");
    co_await next_frame();
    note("sequence resumes x=" + x());
  }
  Sequence wait_then_x(double seconds) {
    co_await wait(seconds);
    note("sequence resumes x=" + x());
  }
  std::string x() const { return std::to_string(int(std::lround(game_object().position().x))); }

 private:
  void log(unsigned kind, const std::string& what) {
    if (logs_ & kind) note(what);
  }
  World* w_;
  unsigned logs_;
};

struct World {
  testing_support::EngineFixture f;
  Lines log;
  uint64_t base = f.frame();  // the cases count frames from their set-up

  World() {
    GameObject& cam = f.scene().create("Main Camera");
    cam.add_component<Camera>();  // at rest: world x -960..960, y -540..540
  }
  int frame() const { return int(f.frame() - base); }
  Scene& scene() { return f.scene(); }

  Recorder& make(const std::string& name, unsigned logs, Vec2 at = {}) {
    GameObject& o = scene().create(name);
    o.set_position(at);
    return o.add_component<Recorder>(this, logs);
  }
  // A trigger zone on a static body.
  Recorder& zone(const std::string& name, Vec2 at, unsigned logs = kContacts) {
    Recorder& r = make(name, logs, at);
    r.game_object().add_component<Rigidbody>().set_type(BodyType::Static);
    r.game_object().add_component<BoxCollider>(Vec2{200, 200}, true);
    return r;
  }
  // A floating dynamic body with a small trigger circle.
  Recorder& visitor(const std::string& name, Vec2 at, unsigned logs) {
    Recorder& r = make(name, logs, at);
    r.game_object().add_component<Rigidbody>().set_gravity_scale(0);
    r.game_object().add_component<CircleCollider>(10.0f, true);
    return r;
  }
  // A short line (in world points) in the camera's view: it takes part in the visibility test.
  Recorder& seen(const std::string& name, unsigned logs) {
    Recorder& r = make(name, logs);
    auto& line = r.game_object().add_component<LineRenderer>();
    line.a = {-10, 0};
    line.b = {10, 0};
    return r;
  }
};

void Recorder::note(const std::string& what) {
  w_->log.push_back(std::to_string(w_->frame()) + " " + game_object().name() + " " + what);
}

struct FrameCase {
  const char* name;
  void (*setup)(World&);
  int frames;
  Lines expected;
};

const FrameCase kCases[] = {
    {"EveryPhaseOfOneFrameInOrder",
     // Everything falls due in frame 2: a component spawned in frame 1, its contact, a press,
     // a delayed call, a sequence, a tween, a destruction and an object leaving the view.
     [](World& w) {
       Recorder& a = w.make("a", kStart | kFixed);
       w.zone("zone", {0, 0});
       w.make("button", kPointer, {600, 0}).game_object().add_component<BoxCollider>(Vec2{100, 100}, true);
       Recorder& shown = w.seen("shown", kInvisible);
       a.invoke("Due", 2 * kFrame, [&a] { a.note("delayed call"); });
       a.start_sequence(a.waiting(2 * kFrame));
       tween::move(a.game_object(), {5, 0}, 2 * kFrame).on_complete([&a] { a.note("tween ends"); });
       a.act = [&w, &shown](Recorder& self) {
         if (w.frame() == 1) {
           w.visitor("visitor", {0, 0}, kStart | kDestroy);
           // canvas (1040, 360) is world (600, 0)
           self.engine().input().queue_press({1040, 360});
         } else if (w.frame() == 2) {
           self.note("update");
           w.scene().find_any("visitor")->destroy();
           auto* line = shown.game_object().get_component<LineRenderer>();
           line->a = line->b = {5000, 0};
         }
       };
     },
     3,
     {"0 a sequence begins",
      "1 a start",
      "1 a fixed",
      "2 visitor start",
      "2 a fixed",
      "2 zone enter visitor",
      "2 button down",
      "2 a update",
      "2 a delayed call",
      "2 a sequence resumes",
      "2 a tween ends",
      "2 zone exit visitor",
      "2 visitor destroy",
      "2 shown invisible",
      "3 a fixed"}},

    {"DelayedCallDueThisFrame",
     // Fires after every update of its frame, before the sequence due in the same frame; a
     // call it makes for "now" waits for the next frame.
     [](World& w) {
       Recorder& a = w.make("a", kUpdate);
       Recorder& b = w.make("b", kUpdate);
       a.invoke("Due", kFrame, [&a] {
         a.note("delayed call");
         a.invoke("Now", 0, [&a] { a.note("call made by the call"); });
       });
       b.start_sequence(b.waiting(kFrame));
     },
     2,
     {"0 b sequence begins",
      "1 a update",
      "1 b update",
      "1 a delayed call",
      "1 b sequence resumes",
      "2 a update",
      "2 b update",
      "2 a call made by the call"}},

    {"SequenceResumedThisFrame",
     // A sequence started in an update runs its first step at once and does not resume in
     // the frame it was started in, even when its wait is already over.
     [](World& w) {
       Recorder& a = w.make("a", kUpdate);
       a.act = [&w](Recorder& self) {
         if (w.frame() != 1) return;
         self.start_sequence(self.next_frame_then_x());
         self.start_sequence(self.wait_then_x(0));
       };
     },
     2,
     {"1 a update",
      "1 a sequence begins",
      "2 a update",
      "2 a sequence resumes x=0",
      "2 a sequence resumes x=0"}},

    {"ContactOfThisStep",
     // Delivered after the step that found it, before the pointer and the updates of the frame;
     // an exit comes in the step that ends the overlap.
     [](World& w) {
       w.zone("zone", {0, 0}, kContacts | kUpdate);
       // 80 units a step: inside for the first step, out of the zone after it
       w.visitor("visitor", {0, -60}, kFixed).game_object().get_component<Rigidbody>()->set_velocity({0, -4800});
     },
     2,
     {"1 visitor fixed",
      "1 zone enter visitor",
      "1 zone update",
      "2 visitor fixed",
      "2 zone exit visitor",
      "2 zone update"}},

    {"ObjectDestroyedThisFrame",
     // From destroy() on, no update, delayed call, sequence step, tween completion or contact
     // reaches it; its partners get their exits in the destruction step, then its own hooks.
     [](World& w) {
       Recorder& killer = w.make("killer", kUpdate);
       w.zone("zone", {0, 0});
       Recorder& v = w.visitor("victim", {0, 0}, kUpdate | kContacts | kDestroy);
       v.invoke("Due", 2 * kFrame, [&v] { v.note("delayed call"); });
       v.start_sequence(v.waiting(2 * kFrame));
       tween::move(v.game_object(), {5, 0}, 2 * kFrame).on_complete([&v] { v.note("tween ends"); });
       killer.act = [&w, &v](Recorder&) {
         if (w.frame() == 2) v.game_object().destroy();
       };
     },
     3,
     {"0 victim sequence begins",
      "1 zone enter victim",
      "1 victim enter zone",
      "1 killer update",
      "1 victim update",
      "2 killer update",
      "2 zone exit victim",
      "2 victim destroy",
      "3 killer update"}},

    {"TweenEnding",
     // A tween's last step comes after the updates and sequences of its frame, which still see
     // the value before the end; its completion sees the end value, set exactly.
     [](World& w) {
       Recorder& a = w.make("a", 0);
       a.act = [](Recorder& self) { self.note("update x=" + self.x()); };
       tween::move(a.game_object(), {100, 0}, 2 * kFrame).on_complete([&a] { a.note("tween ends x=" + a.x()); });
       a.start_sequence(a.wait_then_x(2 * kFrame));
     },
     2,
     {"1 a update x=0",
      "2 a update x=75",
      "2 a sequence resumes x=75",
      "2 a tween ends x=100"}},
};

void PrintTo(const FrameCase& c, std::ostream* os) { *os << c.name; }

class FrameOrder : public ::testing::TestWithParam<FrameCase> {};

TEST_P(FrameOrder, CallsComeInTheFramesOrder) {
  World w;
  GetParam().setup(w);
  w.f.frames(GetParam().frames);
  EXPECT_EQ(w.log, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, FrameOrder, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<FrameCase>& i) { return std::string(i.param.name); });

}  // namespace
}  // namespace core
