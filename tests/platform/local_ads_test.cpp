/*
 * Drives the local advert service through frame time and pointer events, and checks what it
 * reports to listeners, which buttons it offers and what it draws. The fixture registers a
 * recorder first; a test then sets the mode, initializes, shows a placement and steps update until
 * the advert closes by itself or through a tap. Results are compared as short text lines in order,
 * so a missing, extra or misplaced report fails. The last part checks the link filter and quit
 * flag of the two shells, with one table of links shared between them.
 */
#include "app/platform/local_ads.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <variant>
#include <vector>

#include "app/platform/sdl_renderer.h"
#include "app/platform/sdl_shell.h"
#include "core/log.h"

namespace {

using core::AdResult;
using core::Rect;
using core::Vec2;
using platform::AdMode;
using platform::LocalAdService;

// Step length for run(): 60 updates make one second, so frame counts can be worked out from
// seconds.
constexpr float kFrame = 1.0f / 60.0f;

std::string name(AdResult r) {
  switch (r) {
    case AdResult::Failed: return "Failed";
    case AdResult::Skipped: return "Skipped";
    case AdResult::Finished: return "Finished";
  }
  // Reached only by a value outside the three results; the switch has no default.
  return "?";
}

// Writes every report down as one short line, with the advert's time when it came.
class Recorder : public core::AdListener {
 public:
  void on_ad_ready(std::string_view p) override { events.push_back("ready " + std::string(p)); }
  void on_ad_started(std::string_view p) override { events.push_back("started " + std::string(p)); }
  // The argument is dropped, so expected lists say just "error" and don't depend on its wording.
  void on_ad_error(std::string_view) override { events.push_back("error"); }
  void on_ad_finished(std::string_view p, AdResult r) override {
    events.push_back("finished " + std::string(p) + " " + name(r));
  }
  std::vector<std::string> events;
};

// Captures log lines for the length of a test.
class LogCapture {
 public:
  LogCapture() {
    // The sink holds this object's address, so the destructor must replace it before the object
    // goes.
    core::set_log_sink([this](core::LogLevel l, std::string_view m) { lines.push_back({l, std::string(m)}); });
  }
  ~LogCapture() { core::set_log_sink({}); }
  int count(core::LogLevel level, std::string_view part) const {
    int n = 0;
    // Adds 1 for a line that has both the exact level and the text anywhere in it; the comparison
    // is evaluated before the addition.
    for (auto& [l, m] : lines) n += l == level && m.find(part) != std::string::npos;
    return n;
  }
  std::vector<std::pair<core::LogLevel, std::string>> lines;
};

class AdsTest : public ::testing::Test {
 protected:
  void SetUp() override { ads.add_listener(&rec); }
  // The mode is set before show because an advert keeps the one it was shown with. Clearing the
  // events after initialize drops the ready reports, so a successful show leaves "started" as the
  // first entry.
  void start(AdMode mode, std::string_view placement = "FreeCoins0") {
    ads.set_mode(mode);
    ads.initialize("tvq-test-app", true);
    rec.events.clear();
    ads.show(placement);
  }
  // Steps real time in frames; returns the frames taken until the advert closed (or all).
  int run(float seconds, float dt = kFrame) {
    // Rounds instead of truncating: 2 s divided by a float 1/60 may land just under 120, and
    // cutting it off would lose a frame.
    const int frames = int(std::lround(seconds / dt));
    for (int i = 1; i <= frames; ++i) {
      ads.update(dt);
      // Counted from 1, so the value includes the update that closed the advert. A return equal to
      // the full count can mean either outcome, so callers also check showing().
      if (!ads.showing()) return i;
    }
    return frames;
  }
  // One press and release at a point in the same frame, as a quick tap comes in.
  void tap(Vec2 at) { ads.handle_pointer(at, true, false, true); }
  // A copy keyed by name, which stays usable after the advert closes and its own list empties.
  std::map<std::string, Rect> buttons() const {
    std::map<std::string, Rect> out;
    for (auto& [n, r] : ads.buttons()) out[n] = r;
    return out;
  }

  // Declared before the service, so it is built first and destroyed last, and catches lines logged
  // at any point in the service's life.
  LogCapture log;
  LocalAdService ads;
  Recorder rec;
};

// ---- set-up

TEST_F(AdsTest, InitializeRecordsTheSettingAndReportsEveryPlacementReady) {
  for (auto p : platform::kAdPlacements) EXPECT_FALSE(ads.is_ready(p)) << p;
  ads.initialize("studio-app-42", true);
  EXPECT_EQ(ads.app_id(), "studio-app-42");
  EXPECT_TRUE(ads.test_mode());
  std::vector<std::string> expected;
  // Spelled out by hand instead of read from kAdPlacements, so a renamed, lost or reordered
  // placement fails here.
  for (auto p : {"FreeSpin0", "FreeChest0", "FreeCoins0", "FreeRevive", "FreeCoinButton", "PlayLevels"}) {
    expected.push_back("ready " + std::string(p));
    EXPECT_TRUE(ads.is_ready(p)) << p;
  }
  EXPECT_EQ(rec.events, expected);
  // One character away from a real placement: names must match in full.
  EXPECT_FALSE(ads.is_ready("FreeSpin1"));
  EXPECT_FALSE(ads.is_ready(""));
  EXPECT_FALSE(ads.showing());
}

// Matching is exact and case-sensitive, so "Finish" and "finished" give no mode. Each accepted
// word must also come back unchanged from ad_mode_name.
TEST(AdMode, ParsesTheCommandLineWords) {
  const std::pair<const char*, std::optional<AdMode>> cases[] = {
      {"interactive", AdMode::Interactive}, {"finish", AdMode::Finish}, {"skip", AdMode::Skip},
      {"fail", AdMode::Fail}, {"Finish", std::nullopt}, {"", std::nullopt}, {"finished", std::nullopt}};
  for (auto& [text, mode] : cases) {
    EXPECT_EQ(platform::parse_ad_mode(text), mode) << text;
    if (mode) {
      EXPECT_EQ(platform::ad_mode_name(*mode), text);
    }
  }
}

// ---- automatic modes

struct TimedCase {
  AdMode mode;
  AdResult result;
  float seconds;
};

// Runs each test below once for every automatic mode in the suite's list, with the fixture's
// service and recorder.
class TimedModes : public AdsTest, public ::testing::WithParamInterface<TimedCase> {};

TEST_P(TimedModes, ShowThePanelAndEndByThemselvesOnTime) {
  const TimedCase c = GetParam();
  start(c.mode);
  EXPECT_TRUE(ads.showing());
  EXPECT_EQ(rec.events, std::vector<std::string>{"started FreeCoins0"});

  // At 60 frames a second it closes on the very frame the time is reached, not one later.
  const int frames = int(std::lround(c.seconds * 60));
  // For the 5 s case this runs 299 of 300 frames. The count alone would also fit a close on frame
  // 299, so showing() is checked next, and the single update after that must be the one that
  // closes it.
  EXPECT_EQ(run(c.seconds - kFrame), frames - 1);
  EXPECT_TRUE(ads.showing());
  EXPECT_TRUE(ads.buttons().empty()) << "the automatic modes' results are fixed";
  ads.update(kFrame);
  EXPECT_FALSE(ads.showing());
  EXPECT_EQ(rec.events, (std::vector<std::string>{"started FreeCoins0", "finished FreeCoins0 " + name(c.result)}));
  EXPECT_EQ(log.count(core::LogLevel::Info, "FreeCoins0"), 2) << "one line when shown, one for the result";
}

TEST_P(TimedModes, CountOnlyRealTimeGivenToUpdate) {
  start(GetParam().mode);
  // Zero, negative and NaN steps must add nothing. A NaN let into the sum would stay there and
  // make every later comparison with the time limit false, so the advert would never end.
  for (float bad : {0.0f, -3.0f, NAN}) ads.update(bad);
  EXPECT_TRUE(ads.showing());
  EXPECT_EQ(ads.elapsed(), 0.0f);
  ads.update(GetParam().seconds);  // one long frame is enough
  EXPECT_FALSE(ads.showing());
}

INSTANTIATE_TEST_SUITE_P(Ads, TimedModes,
                         ::testing::Values(TimedCase{AdMode::Finish, AdResult::Finished, 5.0f},
                                           TimedCase{AdMode::Skip, AdResult::Skipped, 1.0f}),
                         [](const auto& info) { return std::string(platform::ad_mode_name(info.param.mode)); });

// ---- failures: an error, then Failed, at once and without a panel

struct FailCase {
  // Becomes the end of the test's name, so it must be unique and made of letters, digits or
  // underscores.
  const char* label;
  AdMode mode;
  bool initialize;
  const char* placement;
};

class Failures : public AdsTest, public ::testing::WithParamInterface<FailCase> {};

TEST_P(Failures, ReportErrorThenFailedAtOnce) {
  const FailCase c = GetParam();
  ads.set_mode(c.mode);
  if (c.initialize) ads.initialize("app", false);
  // Drops the ready reports that initialize sent, leaving only what show() causes.
  rec.events.clear();
  ads.show(c.placement);
  EXPECT_FALSE(ads.showing());
  EXPECT_EQ(rec.events, (std::vector<std::string>{"error", "finished " + std::string(c.placement) + " Failed"}));
  // Ten seconds is past both automatic times, so a result still pending would show up as a third
  // event.
  ads.update(10.0f);
  EXPECT_EQ(rec.events.size(), 2u);
  core::DrawList list;
  ads.draw(list);
  EXPECT_TRUE(list.commands.empty());
}

INSTANTIATE_TEST_SUITE_P(Ads, Failures,
                         ::testing::Values(FailCase{"FailMode", AdMode::Fail, true, "FreeRevive"},
                                           FailCase{"BeforeInitialize", AdMode::Interactive, false, "FreeRevive"},
                                           FailCase{"UnknownPlacement", AdMode::Finish, true, "FreeRevive2"},
                                           FailCase{"EmptyPlacement", AdMode::Interactive, true, ""}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(AdsTest, FailModeStillReportsPlacementsReady) {
  ads.set_mode(AdMode::Fail);
  ads.initialize("app", false);
  // One ready report per placement, as in the other modes: Fail takes effect only when an advert
  // is shown.
  EXPECT_EQ(rec.events.size(), platform::kAdPlacements.size());
  EXPECT_TRUE(ads.is_ready("PlayLevels"));
}

TEST_F(AdsTest, SecondShowIsRefusedWithoutFailingTheOneOnScreen) {
  start(AdMode::Finish, "FreeChest0");
  ads.show("FreeChest0");  // same placement: a Failed for it would read as the first failing
  ads.show("FreeSpin0");
  EXPECT_TRUE(ads.showing());
  EXPECT_EQ(ads.current_placement(), "FreeChest0");
  // Each refused show adds an error and no finished line. With the first advert's own result the
  // total below is four: started, error, error, finished.
  EXPECT_EQ(rec.events, (std::vector<std::string>{"started FreeChest0", "error", "error"}));
  run(LocalAdService::kCountdownSeconds);
  EXPECT_EQ(rec.events.back(), "finished FreeChest0 Finished");
  EXPECT_EQ(rec.events.size(), 4u);
}

TEST_F(AdsTest, ModeChangeWaitsForTheNextAdvert) {
  start(AdMode::Interactive);
  ads.set_mode(AdMode::Skip);
  // Longer than the 1 s after which Skip closes, so a mode applied to the current advert would be
  // noticed.
  run(2.0f);
  EXPECT_TRUE(ads.showing()) << "the advert on screen keeps waiting for the player";
}

// ---- interactive

TEST_F(AdsTest, InteractiveWaitsForThePlayer) {
  start(AdMode::Interactive);
  // Quarter-second steps cover the minute in 240 updates instead of 3600.
  run(60.0f, 0.25f);
  EXPECT_TRUE(ads.showing());
  EXPECT_EQ(rec.events, std::vector<std::string>{"started FreeCoins0"});
}

TEST_F(AdsTest, NothingIsTouchableBeforeTwoSeconds) {
  start(AdMode::Interactive);
  run(LocalAdService::kSkipAfterSeconds - 0.05f);
  EXPECT_TRUE(ads.buttons().empty());
  // Taps the whole canvas on a grid of 8 units. Buttons are at least 64 on each side, so one that
  // reacted without being listed could not slip between the points.
  for (float y = 0; y <= core::kCanvasHeight; y += 8)
    for (float x = 0; x <= core::kCanvasWidth; x += 8) tap({x, y});
  EXPECT_TRUE(ads.showing());
  // Supplies the last 0.05 s: the button must be there at the limit itself.
  ads.update(0.05f);
  EXPECT_EQ(buttons().count(std::string(LocalAdService::kSkipButton)), 1u);
}

TEST_F(AdsTest, SkipButtonSkips) {
  start(AdMode::Interactive);
  run(LocalAdService::kSkipAfterSeconds);
  // Taken before the tap, since the service's list is empty once the advert has closed.
  auto b = buttons();
  ASSERT_EQ(b.size(), 1u);
  ASSERT_TRUE(b.count("Ads.Skip"));
  tap(b["Ads.Skip"].center());
  EXPECT_FALSE(ads.showing());
  EXPECT_EQ(rec.events.back(), "finished FreeCoins0 Skipped");
  EXPECT_TRUE(ads.buttons().empty());
}

TEST_F(AdsTest, CloseAppearsWhenTheCountdownEndsAndGrantsTheReward) {
  start(AdMode::Interactive);
  run(LocalAdService::kCountdownSeconds - 0.1f);
  EXPECT_EQ(buttons().count("Ads.Close"), 0u);
  run(0.1f);
  auto b = buttons();
  ASSERT_EQ(b.size(), 1u) << "Skip makes way for Close";
  ASSERT_TRUE(b.count("Ads.Close"));
  run(3.0f);
  EXPECT_TRUE(ads.showing()) << "the player closes it";
  // Across several frames, as a finger does: down, held, up.
  const Vec2 at = b["Ads.Close"].center();
  // The three flags are pressed this frame, held now and released this frame. The quick tap helper
  // sets the first and last together; here they come in separate calls.
  ads.handle_pointer(at, true, true, false);
  ads.update(kFrame);
  // A drift of a few units stays inside the button, so the press still counts. Only the release
  // closes the advert.
  ads.handle_pointer(at + Vec2{6, 4}, false, true, false);
  EXPECT_TRUE(ads.showing());
  ads.handle_pointer(at + Vec2{6, 4}, false, false, true);
  EXPECT_FALSE(ads.showing());
  EXPECT_EQ(rec.events, (std::vector<std::string>{"started FreeCoins0", "finished FreeCoins0 Finished"}));
}

TEST_F(AdsTest, ReleaseMustLandOnThePressedButton) {
  start(AdMode::Interactive);
  run(3.0f);
  const Rect skip = buttons().at("Ads.Skip");
  // 40 to the left of the button and 60 below it, so clear of it on both axes.
  const Vec2 inside = skip.center(), outside{skip.x - 40, skip.y + skip.h + 60};
  // Slid off before letting go.
  ads.handle_pointer(inside, true, true, false);
  ads.handle_pointer(outside, false, false, true);
  // Pressed elsewhere, slid on.
  ads.handle_pointer(outside, true, true, false);
  ads.handle_pointer(inside, false, false, true);
  // A release with no press at all.
  ads.handle_pointer(inside, false, false, true);
  // A press lost to an input reset, then a stray release.
  ads.handle_pointer(inside, true, true, false);
  // Neither held nor released: the finger vanished without letting go. This must forget the press,
  // or the release on the next line would count as a skip.
  ads.handle_pointer(inside, false, false, false);
  ads.handle_pointer(inside, false, false, true);
  EXPECT_TRUE(ads.showing());
  // Slid off and back on still counts.
  ads.handle_pointer(inside, true, true, false);
  ads.handle_pointer(outside, false, true, false);
  ads.handle_pointer(inside, false, false, true);
  EXPECT_FALSE(ads.showing());
}

TEST_F(AdsTest, PressOnSkipIsDroppedWhenSkipMakesWayForClose) {
  start(AdMode::Interactive);
  // Half a second before the end Skip is still up. The run below then finishes the countdown with
  // the finger down, which swaps the buttons under it.
  run(LocalAdService::kCountdownSeconds - 0.5f);
  const Vec2 at = buttons().at("Ads.Skip").center();
  ads.handle_pointer(at, true, true, false);
  run(0.5f);
  ads.handle_pointer(at, false, false, true);
  EXPECT_TRUE(ads.showing()) << "neither a late skip nor a close under the old finger";
  // A fresh press and release works at once, so dropping the old press doesn't block the new
  // button.
  tap(buttons().at("Ads.Close").center());
  EXPECT_EQ(rec.events.back(), "finished FreeCoins0 Finished");
}

TEST_F(AdsTest, ButtonsStayOnTheCanvasAndAreFingerSized) {
  start(AdMode::Interactive);
  std::set<std::string> seen;
  // 70 steps of 0.1 s make 7 s, enough to pass through the Skip stage and into the Close stage.
  for (int step = 0; step < 70; ++step) {
    for (auto& [n, r] : ads.buttons()) {
      seen.insert(n);
      EXPECT_GE(r.w, 64.0f) << n;
      EXPECT_GE(r.h, 64.0f) << n;
      EXPECT_GE(r.x, 0.0f) << n;
      EXPECT_GE(r.y, 0.0f) << n;
      EXPECT_LE(r.x + r.w, core::kCanvasWidth) << n;
      EXPECT_LE(r.y + r.h, core::kCanvasHeight) << n;
    }
    ads.update(0.1f);
  }
  // Guards against an empty pass: the size checks above run only for buttons that appeared.
  EXPECT_EQ(seen, (std::set<std::string>{"Ads.Skip", "Ads.Close"}));
}

// ---- listeners changing during a report

class Leaver : public Recorder {
 public:
  // The two optional listeners let one report cover leaving, removing another and adding a third.
  // They are held as plain pointers, so they must outlive the report.
  Leaver(LocalAdService& ads, core::AdListener* also_remove = nullptr, core::AdListener* add = nullptr)
      : svc_(ads), also_remove_(also_remove), add_(add) {}
  void on_ad_finished(std::string_view p, AdResult r) override {
    Recorder::on_ad_finished(p, r);
    // Changes the service's listener list while the service is still walking it, which is the case
    // under test.
    svc_.remove_listener(this);
    if (also_remove_) svc_.remove_listener(also_remove_);
    if (add_) svc_.add_listener(add_);
  }

 private:
  LocalAdService& svc_;
  core::AdListener* also_remove_;
  core::AdListener* add_;
};

TEST_F(AdsTest, ListenersMayLeaveOrJoinDuringAReport) {
  Recorder removed, added, last;
  // Registered after rec and before removed and last, so its changes fall in the middle of the
  // walk: one listener has already heard the result and two have not.
  Leaver leaver(ads, &removed, &added);
  ads.add_listener(&leaver);
  ads.add_listener(&removed);
  ads.add_listener(&last);
  ads.set_mode(AdMode::Fail);
  ads.initialize("app", false);
  // The list type is written out because the pointers are of two types, Recorder* and Leaver*, and
  // can't be deduced to one.
  for (Recorder* r : std::initializer_list<Recorder*>{&rec, &leaver, &removed, &added, &last}) r->events.clear();

  ads.show("FreeCoins0");  // error, then Failed: the leaver goes during the second report
  const std::vector<std::string> both{"error", "finished FreeCoins0 Failed"};
  EXPECT_EQ(rec.events, both);
  EXPECT_EQ(leaver.events, both);
  EXPECT_EQ(removed.events, std::vector<std::string>{"error"}) << "removed before its turn";
  EXPECT_TRUE(added.events.empty()) << "joined during the report, hears from the next";
  EXPECT_EQ(last.events, both) << "the walk carries on past the changes";

  ads.show("FreeSpin0");
  // Unchanged counts show that both removals lasted beyond the report in which they were made.
  EXPECT_EQ(leaver.events.size(), 2u);
  EXPECT_EQ(removed.events.size(), 1u);
  EXPECT_EQ(added.events, (std::vector<std::string>{"error", "finished FreeSpin0 Failed"}));
}

TEST_F(AdsTest, AListenerMayShowTheNextAdvertFromTheResult) {
  struct Chain : Recorder {
    LocalAdService* svc = nullptr;
    void on_ad_finished(std::string_view p, AdResult r) override {
      Recorder::on_ad_finished(p, r);
      // The name check ends the chain. Without it FreeChest0 would show itself again each time it
      // finished.
      if (p == "FreeSpin0") svc->show("FreeChest0");
    }
  } chain;
  chain.svc = &ads;
  // Added after rec, so rec writes down the first result before this listener starts the next
  // advert; the order expected below depends on it.
  ads.add_listener(&chain);
  start(AdMode::Skip, "FreeSpin0");
  // The next advert starts inside the update that ends the first, so showing() is still true when
  // run() looks and it doesn't stop early.
  run(LocalAdService::kAutoSkipSeconds);
  EXPECT_TRUE(ads.showing());
  EXPECT_EQ(ads.current_placement(), "FreeChest0");
  EXPECT_EQ(rec.events, (std::vector<std::string>{"started FreeSpin0", "finished FreeSpin0 Skipped",
                                                  "started FreeChest0"}));
}

// ---- the panel as drawn

std::vector<Vec2> corners(const core::DrawQuad& q) {
  // Two opposite corners bound an unrotated quad, so if both are on the canvas the whole quad is.
  return {q.center - q.size * 0.5f, q.center + q.size * 0.5f};  // the panel draws no rotated quads
}

// The software renderer turns a fan of four right triangles around their right-angle vertex
// into a square; the panel must never hand it one.
bool right_angle_at(Vec2 a, Vec2 b, Vec2 c) {
  Vec2 u = (b - a).normalized(), v = (c - a).normalized();
  // The dot product of unit vectors is the cosine of the angle; below 0.02 means within about 1.2
  // degrees of a right angle.
  return std::fabs(Vec2::dot(u, v)) < 0.02f;
}

TEST_F(AdsTest, PanelDrawsOnTheCanvasWithReadableOutlinedText) {
  core::DrawList list;
  ads.draw(list);
  EXPECT_TRUE(list.commands.empty()) << "nothing while no advert shows";

  start(AdMode::Interactive);
  for (float at : {2.5f, 5.5f}) {
    // Runs only the difference, as the same advert carries on: 2.5 s first, then 3 s more to reach
    // 5.5 s.
    run(at - ads.elapsed());
    list.clear_commands();
    ads.draw(list);
    ASSERT_FALSE(list.commands.empty());
    std::vector<std::string> texts;
    auto on_canvas = [&](Vec2 p) {
      EXPECT_TRUE(p.x >= 0 && p.y >= 0 && p.x <= core::kCanvasWidth && p.y <= core::kCanvasHeight)
          << p.x << "," << p.y << " at " << at;
    };
    for (auto& cmd : list.commands) {
      if (auto* t = std::get_if<core::DrawText>(&cmd)) {
        texts.push_back(t->text);
        EXPECT_GE(t->size, 18.0f) << t->text;
        EXPECT_GT(t->outline_width, 0.0f) << t->text;
        EXPECT_TRUE(t->bold) << t->text;
        on_canvas(t->pos);
      } else if (auto* q = std::get_if<core::DrawQuad>(&cmd)) {
        for (Vec2 p : corners(*q)) on_canvas(p);
      } else if (auto* tr = std::get_if<core::DrawTriangles>(&cmd)) {
        // Must hold before the loop below, which reads three vertices at a time.
        ASSERT_EQ(tr->vertices.size() % 3, 0u);
        // Keyed by exact coordinates, which works because triangles fanned around one point repeat
        // the same vertex values.
        std::map<std::pair<float, float>, int> right_corners;
        for (size_t i = 0; i < tr->vertices.size(); i += 3) {
          const Vec2 v[3] = {tr->vertices[i].pos, tr->vertices[i + 1].pos, tr->vertices[i + 2].pos};
          for (int k = 0; k < 3; ++k) {
            on_canvas(v[k]);
            // Tries each vertex as the apex with the other two as its neighbours. Three right
            // angles may meet at a point; a fourth would complete the square.
            if (right_angle_at(v[k], v[(k + 1) % 3], v[(k + 2) % 3])) ++right_corners[{v[k].x, v[k].y}];
          }
        }
        for (auto& [p, n] : right_corners) EXPECT_LT(n, 4) << "right-angle fan at " << p.first << "," << p.second;
      }
    }
    auto has = [&](std::string_view s) {
      for (auto& t : texts)
        if (t.find(s) != std::string::npos) return true;
      return false;
    };
    EXPECT_TRUE(has("Advert"));
    if (at < 5) {
      // 2.5 s are left and the number is rounded up, hence 3.
      EXPECT_TRUE(has("Reward in 3")) << "5 s countdown at 2.5 s";
      EXPECT_TRUE(has("Skip"));
      EXPECT_FALSE(has("Close"));
    } else {
      EXPECT_TRUE(has("Close"));
      EXPECT_FALSE(has("Skip"));
      EXPECT_FALSE(has("Reward in"));
    }
  }
}

// Pictures of the panel to look at by eye, over a stand-in game frame:
// tvq_platform_tests --gtest_also_run_disabled_tests --gtest_filter='*AdPanelPictures*'
TEST_F(AdsTest, DISABLED_AdPanelPictures) {
  core::SpriteLibrary sprites;
  platform::HeadlessRenderer renderer(sprites);
  const auto dir = std::filesystem::temp_directory_path() / "tvq_ads";
  std::filesystem::create_directories(dir);
  start(AdMode::Interactive);
  // Times must rise, since run() can't go back: a negative difference gives no frames. The pressed
  // stage comes last because its press is never released.
  const std::pair<float, const char*> stages[] = {{0.15f, "opening"}, {1.0f, "wait"}, {2.6f, "countdown"},
                                                  {5.4f, "close"}, {5.5f, "close_pressed"}};
  for (auto& [at, label] : stages) {
    run(at - ads.elapsed());
    core::DrawList list;
    list.clear = core::Color(110, 180, 230);
    // Covers x 0 to 1280 and y 520 to 720, and is queued before the panel so that the panel is
    // drawn over it.
    core::DrawQuad ground;
    ground.center = {640, 620};
    ground.size = {1280, 200};
    ground.tint = core::Color(90, 170, 70);
    list.commands.push_back(ground);
    if (std::string(label) == "close_pressed") {
      const Rect b = buttons().at("Ads.Close");
      // Pressed and held but not released, so the advert stays open for the picture.
      ads.handle_pointer(b.center(), true, true, false);  // shows the pressed state
    }
    ads.draw(list);
    const std::string path = (dir / (std::string(label) + ".png")).string();
    EXPECT_TRUE(renderer.screenshot(list, path)) << path;
    std::printf("wrote %s (%s)\n", path.c_str(), renderer.backend().c_str());
  }
}

// ---- shell

struct UrlCase {
  // A std::string and not a C string, because one case has a zero byte in the middle.
  std::string url;
  bool opens;
};

const std::vector<UrlCase>& url_cases() {
  // The last case needs its explicit length of 25: 19 characters of link, the zero byte and five
  // more. Read as a C string it would end at the zero and look like an acceptable link, so the
  // filter has to check the full length.
  static const std::vector<UrlCase> cases = {
      {"https://example.com/game", true},
      {"http://example.com/a?b=1&c=2", true},
      {"market://details?id=com.example.torvanelquix", true},
      {"HTTPS://EXAMPLE.COM", true},
      {"Market://details?id=x", true},
      {"https://", false},
      {"market://", false},
      {"", false},
      {"example.com", false},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"ftp://example.com", false},
      {"mailto:someone@example.com", false},
      {"market:/details", false},
      {"httpx://example.com", false},
      {" https://example.com", false},
      {"https://example.com/a b", false},
      {"https://example.com\nrm -rf ~", false},
      {"https://example.com;reboot\t", false},
      {std::string("https://example.com\0.evil", 25), false},
  };
  return cases;
}

TEST(Shell, OpensOnlyMarketAndWebLinks) {
  for (auto& c : url_cases()) EXPECT_EQ(platform::is_openable_url(c.url), c.opens) << c.url;
}

TEST(Shell, SdlShellHandsAcceptedLinksToTheOpenerAndWarnsOfTheRest) {
  LogCapture log;
  std::vector<std::string> opened;
  // Stands in for the system call that opens a link; 0 means success, so no link leaves the test.
  platform::SdlShell shell([&](const char* url) {
    opened.emplace_back(url);
    return 0;
  });
  std::vector<std::string> expected;
  int refused = 0;
  for (auto& c : url_cases()) {
    shell.open_url(c.url);
    if (c.opens) expected.push_back(c.url);
    refused += !c.opens;
  }
  EXPECT_EQ(opened, expected);
  // Exactly one warning for each refused link. With the ordered list above, every case is
  // accounted for either as opened or as refused.
  EXPECT_EQ(log.count(core::LogLevel::Warning, "refused"), refused);
  EXPECT_EQ(log.count(core::LogLevel::Info, "https://example.com/game"), 1);
}

TEST(Shell, SdlShellWarnsWhenTheLinkCannotBeOpened) {
  LogCapture log;
  // A negative result means the opener failed. The link itself passes the filter, so the warning
  // can come only from the failed opening.
  platform::SdlShell shell([](const char*) { return -1; });
  shell.open_url("https://example.com");
  EXPECT_EQ(log.count(core::LogLevel::Warning, "could not open https://example.com"), 1);
}

TEST(Shell, RecordingShellRecordsWithTheSameFilter) {
  LogCapture log;
  platform::RecordingShell shell;
  std::vector<std::string> good, bad;
  for (auto& c : url_cases()) {
    shell.open_url(c.url);
    (c.opens ? good : bad).push_back(c.url);
  }
  // Both lists keep the order of the calls and hold the links unchanged, including the empty one
  // and the one with the zero byte.
  EXPECT_EQ(shell.opened(), good);
  EXPECT_EQ(shell.rejected(), bad);
}

TEST(Shell, QuitRaisesTheFlag) {
  LogCapture log;
  platform::SdlShell sdl([](const char*) { return 0; });
  platform::RecordingShell rec;
  // Both shells go through the common interface; the casts give the list one pointer type.
  for (core::Shell* s : {static_cast<core::Shell*>(&sdl), static_cast<core::Shell*>(&rec)}) {
    EXPECT_FALSE(s->quit_requested());
    s->open_url("https://example.com");
    EXPECT_FALSE(s->quit_requested());
    // A second quit must leave the flag raised, not toggle it. The recording shell counts both
    // calls, while its one link from this loop stays a single entry.
    s->quit();
    s->quit();
    EXPECT_TRUE(s->quit_requested());
  }
  EXPECT_EQ(rec.quit_calls(), 2);
  EXPECT_TRUE(rec.opened().size() == 1);
}

}  // namespace
