// The frame's passes walk only what is live, yet keep the order of a walk over every component:
// starts in creation order (a component woken further on by a start() starts in the same pass),
// updates of what was live when the pass began, cleanup hooks in object order, lookups of active
// objects only.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/camera.h"
#include "core/renderable.h"
#include "engine_fixture.h"

using namespace core;
using testing_support::EngineFixture;

namespace {

using Log = std::vector<std::string>;

struct Probe : Component {
  Probe(Log& l, std::string i) : log(l), id(std::move(i)) {}
  Log& log;
  std::string id;
  std::function<void()> on_start, on_update, on_destroyed;
  void start() override {
    log.push_back(id + ".start");
    if (on_start) on_start();
  }
  void update() override {
    log.push_back(id + ".update");
    if (on_update) on_update();
  }
  void on_destroy() override {
    log.push_back(id + ".destroy");
    if (on_destroyed) on_destroyed();
  }
};

struct Passes : ::testing::Test {
  EngineFixture f;
  Log log;
  Probe& probe(const std::string& id, GameObject* parent = nullptr) {
    return f.scene().create(id, parent).add_component<Probe>(log, id);
  }
  Log frame() {
    log.clear();
    f.frames(1);
    return log;
  }
  void add_main_camera() {
    GameObject& cam = f.scene().create("cam");
    f.scene().set_main_camera(&cam.add_component<Camera>());
  }
};

// A component that notes when its object leaves the view.
template <class Base>
struct HearsInvisible : Base {
  Log* log = nullptr;
  void on_became_invisible() override { log->push_back(this->game_object().name() + ".invisible"); }
};

TEST_F(Passes, WokenFurtherOnStartsInTheSamePassEarlierOnTheNext) {
  Probe& a = probe("a");
  Probe& b = probe("b");
  Probe& c = probe("c");
  b.game_object().set_active(false);
  c.game_object().set_active(false);
  f.frames(1);
  // a was started: give it a second life through a fresh component on an early object.
  Probe& waker = probe("waker");
  waker.on_start = [&] {
    b.game_object().set_active(true);  // b is older than waker: it waits for the next pass
    probe("child");                    // made in the pass: next frame
  };
  a.on_update = [&] { c.game_object().set_active(true); };
  EXPECT_EQ(frame(), (Log{"waker.start", "a.update", "waker.update"}));
  EXPECT_EQ(frame(), (Log{"b.start", "c.start", "child.start", "a.update", "b.update", "c.update", "waker.update",
                          "child.update"}));
}

TEST_F(Passes, AStartWakingALaterComponentStartsItAtOnce) {
  Probe& first = probe("first");
  Probe& later = probe("later");
  later.game_object().set_active(false);
  first.on_start = [&] { later.game_object().set_active(true); };
  EXPECT_EQ(frame(), (Log{"first.start", "later.start", "first.update", "later.update"}));
}

TEST_F(Passes, UpdatesGoToWhatWasLiveWhenThePassBegan) {
  Probe& a = probe("a");
  Probe& b = probe("b");
  Probe& c = probe("c");
  f.frames(1);
  c.game_object().set_active(false);
  a.on_update = [&] {
    b.set_enabled(false);             // later in the pass: skipped now
    c.game_object().set_active(true);  // woken in the pass: from the next frame
  };
  EXPECT_EQ(frame(), (Log{"a.update"}));
  a.on_update = nullptr;
  b.set_enabled(true);
  EXPECT_EQ(frame(), (Log{"a.update", "b.update", "c.update"}));
}

// A class is left out of a pass only when it keeps the engine's empty hook: one that inherits a
// hook from its base, or overrides only the other one, is still called, in creation order.
struct Inherited : Probe {
  using Probe::Probe;
};
struct FixedOnly : Component {
  FixedOnly(Log& l, std::string i) : log(l), id(std::move(i)) {}
  Log& log;
  std::string id;
  void fixed_update() override { log.push_back(id + ".fixed"); }
};
struct UpdateOnly : Component {
  UpdateOnly(Log& l, std::string i) : log(l), id(std::move(i)) {}
  Log& log;
  std::string id;
  void update() override { log.push_back(id + ".update"); }
};
struct Silent : Component {};

TEST_F(Passes, OnlyClassesKeepingTheEmptyHooksAreLeftOut) {
  f.scene().create("s0").add_component<Silent>();
  f.scene().create("i").add_component<Inherited>(log, "i");
  f.scene().create("f").add_component<FixedOnly>(log, "f");
  f.scene().create("s1").add_component<Silent>();
  f.scene().create("u").add_component<UpdateOnly>(log, "u");
  EXPECT_EQ(frame(), (Log{"i.start", "f.fixed", "i.update", "u.update"}));
  EXPECT_EQ(frame(), (Log{"f.fixed", "i.update", "u.update"}));
}

TEST_F(Passes, ParkedUnderAnInactiveParentAndBack) {
  GameObject& screen = f.scene().create("screen");
  Probe& p = probe("p", &screen);
  GameObject& free = f.scene().create("free");
  free.tag = "t";
  screen.tag = "t";
  f.frames(1);
  screen.set_active(false);
  EXPECT_FALSE(p.game_object().active_in_hierarchy());
  EXPECT_EQ(frame(), Log{});
  EXPECT_EQ(f.scene().find("p"), nullptr);
  EXPECT_EQ(f.scene().find_any("p"), &p.game_object());
  EXPECT_EQ(f.scene().find_with_tag("t"), (std::vector<GameObject*>{&free}));
  // Moved out from under the hidden screen it comes back; moved under it again it goes.
  p.game_object().set_parent(&free);
  EXPECT_TRUE(p.game_object().active_in_hierarchy());
  EXPECT_EQ(frame(), Log{"p.update"});
  EXPECT_EQ(f.scene().find("p"), &p.game_object());
  p.game_object().set_parent(&screen);
  EXPECT_EQ(frame(), Log{});
  screen.set_active(true);
  EXPECT_EQ(frame(), Log{"p.update"});
  EXPECT_EQ(f.scene().find_with_tag("t"), (std::vector<GameObject*>{&screen, &free}));
  screen.destroy();
  EXPECT_EQ(f.scene().find("p"), nullptr);
  EXPECT_EQ(f.scene().find_with_tag("t"), (std::vector<GameObject*>{&free}));
}

TEST_F(Passes, CleanupHooksInObjectOrderThoseDoomedFurtherOnIncluded) {
  Probe& a = probe("a");
  Probe& b = probe("b");
  Probe& c = probe("c");
  Probe& d = probe("d");
  f.frames(1);
  b.on_destroyed = [&] { d.game_object().destroy(); };
  c.game_object().destroy();
  b.game_object().destroy();
  EXPECT_EQ(frame(), (Log{"a.update", "d.update", "b.destroy", "c.destroy", "d.destroy"}));
  EXPECT_EQ(f.scene().live_object_count(), 1u);
  EXPECT_EQ(f.scene().objects().size(), 1u);
  EXPECT_EQ(frame(), (Log{"a.update"}));
  (void)a;
}

// Only renderables seen at the last test and not now hear that they left the view.
TEST_F(Passes, InvisibleOnlyAfterBeingSeen) {
  using Seen = HearsInvisible<SpriteRenderer>;
  add_main_camera();
  auto seen = [&](const char* name, Vec2 at) -> GameObject& {
    GameObject& o = f.scene().create(name);
    o.set_position(at);
    auto& r = o.add_component<Seen>();
    r.size = {10, 10};
    r.log = &log;
    return o;
  };
  GameObject& in = seen("in", {0, 0});
  GameObject& out = seen("out", {5000, 0});
  GameObject& hidden = seen("hidden", {0, 0});
  f.frames(1);
  hidden.set_active(false);
  EXPECT_EQ(frame(), Log{});
  in.set_position({5000, 0});
  out.set_position({0, 0});
  EXPECT_EQ(frame(), Log{"in.invisible"});
  EXPECT_EQ(frame(), Log{});
  out.set_position({-5000, 0});
  in.get_component<Seen>()->set_enabled(false);
  EXPECT_EQ(frame(), Log{"out.invisible"});
}

// The hook may sit on a component of its own, given before or after the picture, and a picture
// given to a hidden object counts once the object is back: each object hears when it leaves the
// view, as one with a picture that hears itself does.
TEST_F(Passes, InvisibleReachesHooksGivenBesideThePictureInEitherOrder) {
  using Hears = HearsInvisible<Component>;
  add_main_camera();
  auto picture = [](GameObject& o) { o.add_component<SpriteRenderer>().size = {10, 10}; };
  auto hears = [&](GameObject& o) { o.add_component<Hears>().log = &log; };
  GameObject& picture_first = f.scene().create("picture_first");
  picture(picture_first);
  f.frames(1);  // filed as a picture nobody listens for
  hears(picture_first);
  GameObject& hook_first = f.scene().create("hook_first");
  hears(hook_first);
  picture(hook_first);
  GameObject& parked = f.scene().create("parked");
  parked.set_active(false);
  picture(parked);
  hears(parked);
  parked.set_active(true);
  EXPECT_EQ(frame(), Log{});
  for (GameObject* o : {&picture_first, &hook_first, &parked}) o->set_position({5000, 0});
  EXPECT_EQ(frame(), (Log{"picture_first.invisible", "hook_first.invisible", "parked.invisible"}));
}

}  // namespace
