#pragma once
// The shipped advert service: no network, it shows a full-screen advert panel of our own with a
// countdown, a skip button and a close button that grants the reward. A mode fixed on the
// command line (`--ads finish|skip|fail`) makes it end by itself, for tests and headless runs.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/services.h"

namespace platform {

enum class AdMode {
  Interactive,  // waits for the player: Skip after 2 s, Close once the countdown ends
  Finish,       // shows the panel and ends with Finished when the countdown ends
  Skip,         // shows the panel and ends with Skipped after 1 s
  Fail,         // never shows: every show reports an error and Failed at once
};

// "interactive", "finish", "skip", "fail"; empty for anything else.
std::optional<AdMode> parse_ad_mode(std::string_view text);
std::string_view ad_mode_name(AdMode mode);

// The placements the game asks for; anything else is refused.
inline constexpr std::array<std::string_view, 6> kAdPlacements = {
    "FreeSpin0", "FreeChest0", "FreeCoins0", "FreeRevive", "FreeCoinButton", "PlayLevels"};

class LocalAdService final : public core::AdService {
 public:
  static constexpr float kCountdownSeconds = 5.0f;
  static constexpr float kSkipAfterSeconds = 2.0f;
  static constexpr float kAutoSkipSeconds = 1.0f;  // AdMode::Skip
  static constexpr std::string_view kSkipButton = "Ads.Skip";
  static constexpr std::string_view kCloseButton = "Ads.Close";

  explicit LocalAdService(AdMode mode = AdMode::Interactive);

  // Takes effect from the next show; an advert on screen keeps the mode it started with.
  void set_mode(AdMode mode) { mode_ = mode; }
  AdMode mode() const { return mode_; }
  bool initialized() const { return initialized_; }
  const std::string& app_id() const { return app_id_; }
  bool test_mode() const { return test_mode_; }
  // The advert on screen: its placement (empty when none) and real seconds it has shown.
  const std::string& current_placement() const { return placement_; }
  float elapsed() const { return float(elapsed_); }

  void initialize(std::string_view app_id, bool test_mode) override;
  void add_listener(core::AdListener* listener) override;
  void remove_listener(core::AdListener* listener) override;
  bool is_ready(std::string_view placement) const override;
  void show(std::string_view placement) override;
  bool showing() const override { return showing_; }
  void update(float real_dt) override;
  void handle_pointer(core::Vec2 canvas, bool down, bool held, bool up) override;
  void draw(core::DrawList& list) override;
  // Only the interactive advert has buttons: the automatic modes' results are fixed.
  std::vector<std::pair<std::string, core::Rect>> buttons() const override;

 private:
  enum class Button { None, Skip, Close };
  bool reached(float seconds) const;
  Button button_at(core::Vec2 canvas) const;
  bool available(Button b) const;
  void finish(core::AdResult result);
  void refuse(std::string_view placement, std::string_view why, bool report_failed);
  template <class F>
  void notify(F&& report);

  AdMode mode_;
  AdMode active_mode_ = AdMode::Interactive;  // of the advert on screen
  bool initialized_ = false, test_mode_ = false;
  std::string app_id_;
  std::vector<core::AdListener*> listeners_;

  bool showing_ = false;
  std::string placement_;
  double elapsed_ = 0;  // double so 300 frames of 1/60 s add up to 5 s
  Button pressed_ = Button::None;
  core::Vec2 pointer_{};
  bool pointer_held_ = false;
};

}  // namespace platform
