/*
 * Tests how scene objects, their components, references and name lookup behave, and how UI
 * rectangles are laid out, hit and clicked, on an engine driven frame by frame. Hooks components
 * append their calls to the log that the current LogScope has installed in a global pointer, so a
 * test compares a whole call sequence with an expected list and clears the log between phases. The
 * UI tests share a fixture that makes a root canvas first and hangs rectangles from it. Immediate
 * effects are checked before a frame is run, deferred ones after it.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/draw.h"
#include "core/ui.h"
#include "engine_fixture.h"

using namespace core;
using testing_support::EngineFixture;

namespace {

// Null when no LogScope is in force; Hooks then drops its calls instead of writing to a vector
// that is gone.
std::vector<std::string>* g_log = nullptr;

struct Hooks : Component {
  std::string id;
  explicit Hooks(std::string i) : id(std::move(i)) {}
  void put(const char* what) {
    if (g_log) g_log->push_back(id + "." + what);
  }
  void awake() override { put("awake"); }
  void on_enable() override { put("enable"); }
  void on_disable() override { put("disable"); }
  void start() override { put("start"); }
  void update() override { put("update"); }
};

// The tests declare it after the fixture, so it is destroyed first, and a hook that runs while the
// engine is torn down finds g_log null. Use one at a time: a second scope would take over the
// pointer and clear it on leaving.
struct LogScope {
  std::vector<std::string> log;
  LogScope() { g_log = &log; }
  ~LogScope() { g_log = nullptr; }
};

TEST(Objects, HookOrderAtCreationAndFirstFrame) {
  EngineFixture f;
  LogScope l;
  auto& a = f.scene().create("a");
  a.add_component<Hooks>("a");
  auto& b = f.scene().create("b");
  b.set_active(false);
  b.add_component<Hooks>("b");  // awake even while inactive, no enable
  EXPECT_EQ(l.log, (std::vector<std::string>{"a.awake", "a.enable", "b.awake"}));
  l.log.clear();
  // b is still inactive, so its start is held back along with its update.
  f.frames(1);
  EXPECT_EQ(l.log, (std::vector<std::string>{"a.start", "a.update"}));
  l.log.clear();
  // In the expected list b.start precedes a.update although a is older: waiting starts run before
  // the frame's updates, and updates then follow creation order.
  b.set_active(true);
  f.frames(1);
  EXPECT_EQ(l.log, (std::vector<std::string>{"b.enable", "b.start", "a.update", "b.update"}));
}

// Acts once, on its first update, creating one object and destroying another in the middle of the
// scene's update pass. The victim must be set before the first frame runs.
struct Spawner : Component {
  void update() override {
    if (done) return;
    done = true;
    game_object().scene().create("late").add_component<Hooks>("late");
    victim->destroy();
  }
  GameObject* victim = nullptr;
  bool done = false;
};

TEST(Objects, CreatedInUpdateStartsNextFrameDestroyedGetsNoMoreCalls) {
  EngineFixture f;
  LogScope l;
  auto& s = f.scene().create("s").add_component<Spawner>();
  auto& v = f.scene().create("v");
  v.add_component<Hooks>("v");
  s.victim = &v;
  // Drops v.awake and v.enable, which ran while the scene was being set up.
  l.log.clear();
  // The first frame gives v.start, then the spawner's update brings late.awake and late.enable and
  // destroys v. The second frame gives late its start and update. The list holds no v.disable
  // either: destroying an object is not reported through on_disable.
  f.frames(2);
  // v was after the spawner in creation order: destroyed before its turn, so no update.
  EXPECT_EQ(l.log,
            (std::vector<std::string>{"v.start", "late.awake", "late.enable", "late.start", "late.update"}));
  EXPECT_EQ(f.scene().find_any("v"), nullptr);
}

TEST(Objects, DeactivatingAParentDisablesTheSubtree) {
  EngineFixture f;
  LogScope l;
  auto& p = f.scene().create("p");
  auto& c = f.scene().create("c", &p);
  auto& g = f.scene().create("g", &c);
  c.add_component<Hooks>("c");
  g.add_component<Hooks>("g");
  // g is off by its own flag before p changes, so switching p off and on must neither disable g a
  // second time nor enable it.
  g.set_active(false);
  l.log.clear();
  p.set_active(false);
  EXPECT_EQ(l.log, std::vector<std::string>{"c.disable"});
  EXPECT_FALSE(c.active_in_hierarchy());
  EXPECT_TRUE(c.active_self());
  l.log.clear();
  p.set_active(true);
  EXPECT_EQ(l.log, std::vector<std::string>{"c.enable"});
}

TEST(Objects, HierarchyTransforms) {
  EngineFixture f;
  auto& p = f.scene().create("p");
  p.set_position({100, 0});
  p.set_local_rotation(90);
  p.set_local_scale(Vec2{2, 2});
  auto& c = f.scene().create("c", &p);
  c.set_local_position({10, 0});
  // Local (10, 0) is scaled by 2 to (20, 0), turned 90 degrees to (0, 20) and shifted by the
  // parent's (100, 0), giving (100, 20).
  Vec2 w = c.position();
  EXPECT_NEAR(w.x, 100, 1e-3);
  EXPECT_NEAR(w.y, 20, 1e-3);
  EXPECT_NEAR(c.rotation(), 90, 1e-4);
  // Setting a world position has to solve for the local one: (0, 0) is (-100, 0) from the parent,
  // which turned back and halved is (0, 50). Sending that through transform_point must return to
  // the origin.
  c.set_position({0, 0});
  Vec2 back = p.transform_point(c.local_position());
  EXPECT_NEAR(back.x, 0, 1e-3);
  EXPECT_NEAR(back.y, 0, 1e-3);
  // Reparenting keeps the world placement.
  c.set_parent(nullptr);
  EXPECT_NEAR(c.position().x, 0, 1e-3);
  // The child's own scale was 1 under a parent scaled by 2, so without the parent it must carry
  // the 2 itself to look the same.
  EXPECT_NEAR(c.local_scale().x, 2, 1e-4);
}

TEST(Objects, DestroyTakesChildrenAndRefsGoEmpty) {
  EngineFixture f;
  auto& p = f.scene().create("p");
  auto& c = f.scene().create("c", &p);
  Ref<GameObject> rp = p.ref(), rc = c.ref();
  // Both refs must read empty before a frame has run; the objects leave the scene's list only by
  // the end of the next frame.
  p.destroy();
  EXPECT_FALSE(rp);
  EXPECT_FALSE(rc);
  f.frames(1);
  EXPECT_EQ(f.scene().live_object_count(), 0u);
  EXPECT_EQ(f.scene().objects().size(), 0u);

  auto& d = f.scene().create("d");
  // The delay counts in scene time: at 60 frames a second 0.5 s is 30 frames, so d is still found
  // after 29 and gone after one more.
  d.destroy(0.5);
  f.frames(29);
  EXPECT_NE(f.scene().find("d"), nullptr);
  f.frames(1);
  EXPECT_EQ(f.scene().find_any("d"), nullptr);
}

// Every kind of reference reads the same: whole while the object is in play, empty from its
// destroy() on, and still empty once it is freed and new objects take its memory.
TEST(Objects, RefsOfEveryKindGoEmptyAtDestroyAndStayEmptyAfterTheFree) {
  EngineFixture f;
  auto& o = f.scene().create("o");
  auto& h = o.add_component<Hooks>("h");
  // Built by hand from the component's address and its owner's token, since it is the object's
  // destroy() that must empty it.
  Ref<Hooks> hooks(&h, o.token());
  // Each entry holds its own ref by value and tells whether it is whole. The copy compares get()
  // with the raw address: they are equal while the object lives and differ once get() gives null.
  const struct {
    const char* what;
    std::function<bool()> whole;
  } refs[] = {
      {"object", [r = o.ref()] { return bool(r); }},
      {"component", [r = h.ref()] { return r.get() != nullptr; }},
      {"derived to base", [r = Ref<Component>(hooks)] { return bool(r); }},
      {"copy", [r = hooks] { return r.get() == r.raw_unchecked(); }},
  };
  auto& bystander = f.scene().create("bystander");
  Ref<GameObject> other = bystander.ref();
  for (auto& r : refs) EXPECT_TRUE(r.whole()) << r.what;
  o.destroy();
  for (auto& r : refs) EXPECT_FALSE(r.whole()) << r.what << " after destroy()";
  f.frames(1);
  // New objects of the same make are likely to land in the freed memory, where a ref that judged
  // by the memory's contents alone could come back to life.
  for (int i = 0; i < 8; ++i) f.scene().create("newcomer").add_component<Hooks>("n");
  for (auto& r : refs) EXPECT_FALSE(r.whole()) << r.what << " after the free";
  EXPECT_TRUE(other);
  EXPECT_FALSE(Ref<GameObject>());
}

TEST(Objects, FindByNameFollowsActivityRenamesAndCreationOrder) {
  EngineFixture f;
  auto& a = f.scene().create("x");
  auto& b = f.scene().create("x");
  auto& c = f.scene().create("y");
  EXPECT_EQ(f.scene().find("x"), &a);
  // An inactive object is passed over by find, so the second "x" answers until the first returns.
  a.set_active(false);
  EXPECT_EQ(f.scene().find("x"), &b);
  a.set_active(true);
  EXPECT_EQ(f.scene().find("x"), &a);  // back in its place, ahead of the later one
  a.set_name("z");
  EXPECT_EQ(f.scene().find("x"), &b);
  EXPECT_EQ(f.scene().find("z"), &a);
  c.set_name("x");
  // b must drop out of the lookup at destroy(), before it is freed. The same check after the frame
  // shows that freeing it does not disturb c, which came to the name by a rename.
  b.destroy();
  EXPECT_EQ(f.scene().find("x"), &c);
  f.frames(1);
  EXPECT_EQ(f.scene().find("x"), &c);
  a.set_active(false);
  a.set_name("x");  // renamed while out of play: found once back
  EXPECT_EQ(f.scene().find("x"), &c);
  a.set_active(true);
  EXPECT_EQ(f.scene().find("x"), &a);
  EXPECT_EQ(f.scene().find("z"), nullptr);
}

// ---- UI layout and hit order ----

struct UiFixture : EngineFixture {
  GameObject& canvas;
  // The base is built first, so the scene is ready when the reference is bound. The canvas has
  // order 0 and its rect fills it, so anchors of direct children refer to the canvas edges.
  UiFixture() : canvas(scene().create("canvas")) {
    canvas.add_component<UiCanvas>(0);
    canvas.add_component<UiRect>().stretch();
  }
  // A null parent means the root canvas. The anchor and position have y up, while canvas_rect()
  // answers with y down. Siblings made later are drawn on top, so the order of calls matters to
  // hit tests.
  GameObject& rect(const char* name, GameObject* parent, Vec2 anchor, Vec2 pos, Vec2 size, bool touch = true) {
    auto& o = scene().create(name, parent ? parent : &canvas);
    auto& r = o.add_component<UiRect>();
    r.set_anchor(anchor);
    r.anchored_position = pos;
    r.size_delta = size;
    o.add_component<UiImage>().raycast_target = touch;
    return o;
  }
};

struct LayoutCase {
  Vec2 anchor, pos, size;
  Rect expected;  // canvas, y down
};

TEST(Ui, AnchoredRectangles) {
  // The canvas is 1280 by 720. In the third case the anchor is the corner (1280, 720); moving 100
  // left and 50 up puts the centre at (1180, 670), and taking off half the size gives (1080, 620).
  const LayoutCase cases[] = {
      {{0.5f, 0.5f}, {0, 0}, {200, 100}, {540, 310, 200, 100}},
      {{0, 1}, {100, -50}, {200, 100}, {0, 0, 200, 100}},     // top-left corner, y up
      {{1, 0}, {-100, 50}, {200, 100}, {1080, 620, 200, 100}},  // bottom-right
      {{0.5f, 0.5f}, {0, -720}, {200, 100}, {540, 1030, 200, 100}},  // fully below the canvas
  };
  for (const auto& c : cases) {
    UiFixture f;
    auto& o = f.rect("r", nullptr, c.anchor, c.pos, c.size);
    EXPECT_EQ(o.get_component<UiRect>()->canvas_rect(), c.expected);
  }
}

TEST(Ui, ScaleAboutThePivotAppliesToChildren) {
  UiFixture f;
  auto& panel = f.rect("panel", nullptr, {0.5f, 0.5f}, {0, 0}, {400, 200});
  auto& child = f.rect("child", &panel, {1, 1}, {-50, -25}, {100, 50});
  // The panel shrinks about its centre (640, 360). The child's centre would be (790, 285)
  // unscaled; its offset (150, -75) halves to (75, -37.5), giving (715, 322.5), and half of 50 by
  // 25 off that is (690, 310).
  panel.set_local_scale(0.5f);
  Rect pr = panel.get_component<UiRect>()->canvas_rect();
  EXPECT_EQ(pr, (Rect{540, 310, 200, 100}));
  Rect cr = child.get_component<UiRect>()->canvas_rect();
  EXPECT_EQ(cr, (Rect{690, 310, 50, 25}));
}

TEST(Ui, TopmostTouchTargetWinsAndEventsGoToTheButton) {
  UiFixture f;
  auto& under = f.rect("under", nullptr, {0.5f, 0.5f}, {0, 0}, {300, 300});
  auto& button = f.rect("button", nullptr, {0.5f, 0.5f}, {0, 0}, {100, 100});
  button.add_component<UiButton>();
  auto& label = f.rect("label", &button, {0.5f, 0.5f}, {0, 0}, {80, 40});
  f.rect("glass", nullptr, {0.5f, 0.5f}, {200, 0}, {100, 100}, false);
  EXPECT_EQ(ui_hit(f.scene(), {640, 360}), &label);
  EXPECT_EQ(ui_event_target(&label), &button);
  EXPECT_EQ(ui_hit(f.scene(), {780, 360}), &under);  // glass is not a touch target
  // The label is a child of the button and goes out of play with it, which leaves the rectangle
  // beneath.
  button.set_active(false);
  EXPECT_EQ(ui_hit(f.scene(), {640, 360}), &under);
}

// The walks that hand frames down agree with each rect's own layout, and the hit test with the
// last touch target drawn under the point: through scaled parents, objects without a rect,
// canvases drawn in another order than made and a canvas inside a rect.
TEST(Ui, WalksAgreeWithEachRectsOwnLayout) {
  UiFixture f;
  auto& panel = f.rect("panel", nullptr, {0.25f, 0.5f}, {40, 10}, {500, 400});
  panel.set_local_scale(Vec2{0.8f, 1.25f});
  auto& bare = f.scene().create("bare", &panel);  // no rect: its children lay out in the panel
  auto& deep = f.rect("deep", &bare, {1, 0}, {-60, 30}, {120, 90});
  deep.set_local_scale(1.5f);
  f.rect("leaf", &deep, {0, 1}, {10, -10}, {50, 50});
  f.rect("glass", &panel, {0.5f, 0.5f}, {0, 0}, {700, 80}, false);
  auto& top = f.scene().create("top");  // made later, drawn under the first canvas
  top.add_component<UiCanvas>(-1);
  top.add_component<UiRect>().stretch();
  f.rect("low", &top, {0.5f, 0.5f}, {-200, 0}, {600, 300});
  // A canvas nested in a scaled rect, with a higher order than the root canvas around it.
  auto& inner = f.scene().create("inner", &deep);
  inner.add_component<UiCanvas>(5);
  inner.add_component<UiRect>();
  f.rect("over", &inner, {0.5f, 0.5f}, {300, 200}, {200, 200});
  std::vector<UiElement> els;
  collect_ui(f.scene(), els);
  ASSERT_GE(els.size(), 10u);
  for (const UiElement& el : els) EXPECT_EQ(el.rect, el.object->get_component<UiRect>()->canvas_rect()) << el.object->name();
  // Steps of 16 divide both canvas sides evenly, so the grid includes the far edges: 81 by 46
  // points.
  for (float x = 0; x <= kCanvasWidth; x += 16)
    for (float y = 0; y <= kCanvasHeight; y += 16) {
      GameObject* want = nullptr;
      // The plain answer to compare with: from the last drawn element backwards, the first touch
      // target that contains the point.
      for (auto it = els.rbegin(); it != els.rend() && !want; ++it) {
        auto* img = it->object->get_component<UiImage>();
        if (img && img->raycast_target && it->rect.contains({x, y})) want = it->object;
      }
      ASSERT_EQ(ui_hit(f.scene(), {x, y}), want) << x << "," << y;
    }
}

// The hit test follows each change of which canvases are in play, one step after another in the
// same frame and across frames: a canvas over the first one made, hidden, shown, hidden through
// its parent, given to an object later, and destroyed.
TEST(Ui, HitTestsFollowCanvasesInAndOutOfPlay) {
  UiFixture f;
  f.rect("under", nullptr, {0.5f, 0.5f}, {0, 0}, {300, 300});
  auto& holder = f.scene().create("holder");
  auto& over = f.scene().create("over", &holder);
  over.add_component<UiCanvas>(3);
  over.add_component<UiRect>().stretch();
  f.rect("lid", &over, {0.5f, 0.5f}, {0, 0}, {100, 100});
  auto& late = f.scene().create("late");
  const Vec2 at{640, 360};
  // The steps build on one another, so their order matters: each starts from the state the one
  // before it left.
  const struct {
    const char* step;
    std::function<void()> change;
    const char* hit;
  } steps[] = {
      {"both in play", [] {}, "lid"},
      {"over hidden", [&] { over.set_active(false); }, "under"},
      {"over shown", [&] { over.set_active(true); }, "lid"},
      {"its parent hidden", [&] { holder.set_active(false); }, "under"},
      {"its parent shown", [&] { holder.set_active(true); }, "lid"},
      {"a canvas given later, on top",
       [&] {
         late.add_component<UiCanvas>(9);
         late.add_component<UiRect>().stretch();
         f.rect("cover", &late, {0.5f, 0.5f}, {0, 0}, {50, 50});
       },
       "cover"},
      {"the later one destroyed", [&] { late.destroy(); }, "lid"},
      {"over destroyed", [&] { over.destroy(); }, "under"},
  };
  for (auto& st : steps) {
    st.change();
    // Asked before a frame runs, so a list of canvases refreshed only once a frame would fail
    // here.
    GameObject* hit = ui_hit(f.scene(), at);
    EXPECT_EQ(hit ? hit->name() : "", st.hit) << st.step;
    f.frames(1);
    hit = ui_hit(f.scene(), at);
    EXPECT_EQ(hit ? hit->name() : "", st.hit) << st.step << ", a frame later";
  }
}

TEST(Ui, ButtonClicksOnReleaseOverIt) {
  UiFixture f;
  auto& b = f.rect("b", nullptr, {0.5f, 0.5f}, {0, 0}, {100, 100});
  int clicks = 0;
  b.add_component<UiButton>().on_click = [&] { ++clicks; };
  // Each input event gets a frame of its own, so the button sees press, drag and release
  // separately.
  auto tap = [&](Vec2 down, Vec2 up) {
    f.engine->input().queue_press(down);
    f.frames(1);
    f.engine->input().queue_move(up);
    f.frames(1);
    f.engine->input().queue_release();
    f.frames(1);
  };
  // The button spans 590 to 690 across and 310 to 410 down, so a drag from (640, 360) to (650,
  // 370) stays on it.
  tap({640, 360}, {650, 370});
  EXPECT_EQ(clicks, 1);
  tap({640, 360}, {900, 360});  // dragged off: no click
  EXPECT_EQ(clicks, 1);
  tap({100, 100}, {640, 360});  // pressed elsewhere
  EXPECT_EQ(clicks, 1);
}

}  // namespace
