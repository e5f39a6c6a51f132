#pragma once
// The system shell: links open in the platform's browser or store, quitting is a flag the main
// loop reads. RecordingShell stands in for tests and headless runs.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/services.h"

namespace platform {

// Only store and web links leave the game: `market://`, `https://` and `http://` (scheme in
// any case) followed by something, without spaces or control characters.
bool is_openable_url(std::string_view url);
bool is_store_link(std::string_view url);  // market://

class SdlShell final : public core::Shell {
 public:
  // How an accepted link is opened; SDL_OpenURL by default. 0 means success, as SDL's.
  using Opener = std::function<int(const char* url)>;
  SdlShell();
  explicit SdlShell(Opener opener);

  // Hands the link to SDL (which starts the handler directly, no shell); anything else is
  // refused with a warning.
  void open_url(std::string_view url) override;
  // Store (market://) links open only where a store app handles them: on Android.
  bool can_open(std::string_view url) const override;
  void quit() override;
  bool quit_requested() const override { return quit_; }

 private:
  Opener opener_;
  bool quit_ = false;
};

class RecordingShell final : public core::Shell {
 public:
  // Filters like SdlShell, then records instead of opening.
  void open_url(std::string_view url) override;
  bool can_open(std::string_view url) const override { return store_links || !is_store_link(url); }
  void quit() override;
  bool quit_requested() const override { return quit_; }
  bool store_links = true;  // as a phone; false as a desktop

  const std::vector<std::string>& opened() const { return opened_; }
  const std::vector<std::string>& rejected() const { return rejected_; }
  int quit_calls() const { return quit_calls_; }

 private:
  std::vector<std::string> opened_, rejected_;
  bool quit_ = false;
  int quit_calls_ = 0;
};

}  // namespace platform
