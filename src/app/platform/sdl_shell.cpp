/*
 * Checks outgoing links by scheme and characters before an opener sees them, and latches quit
 * requests in a flag. Both shells put a URL through is_openable_url first; SdlShell then calls its
 * opener, while RecordingShell files it as opened or rejected. can_open is a separate question
 * that open_url does not ask.
 */
#include "app/platform/sdl_shell.h"

#include <SDL.h>

#include <array>
#include <cctype>
#include <utility>

#include "core/log.h"

namespace platform {

namespace {

bool starts_with_nocase(std::string_view s, std::string_view prefix) {
  if (s.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
  return true;
}

// Log lines show the link as text; a rejected one may hold anything, so control bytes go.
std::string printable(std::string_view url) {
  // The cut is at 200 bytes, so a 250-byte link logs as 203 characters.
  std::string out;
  for (char c : url.substr(0, 200)) out += (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) ? '?' : c;
  if (url.size() > 200) out += "...";
  return out;
}

}  // namespace

bool is_openable_url(std::string_view url) {
  constexpr std::array<std::string_view, 3> kSchemes = {"market://", "https://", "http://"};
  bool scheme = false;
  for (std::string_view s : kSchemes)
    if (starts_with_nocase(url, s) && url.size() > s.size()) scheme = true;
  if (!scheme) return false;
  for (char c : url) {
    const auto u = static_cast<unsigned char>(c);
    if (u <= 0x20 || u == 0x7f) return false;  // spaces, NULs, line breaks
  }
  return true;
}

bool is_store_link(std::string_view url) { return starts_with_nocase(url, "market://"); }

bool SdlShell::can_open(std::string_view url) const {
  return !is_store_link(url) || std::string_view(SDL_GetPlatform()) == "Android";
}

SdlShell::SdlShell() : SdlShell(Opener(SDL_OpenURL)) {}
SdlShell::SdlShell(Opener opener) : opener_(std::move(opener)) {}

void SdlShell::open_url(std::string_view url) {
  if (!is_openable_url(url)) {
    core::log_warning("Shell: refused to open '" + printable(url) + "': not a market or web link");
    return;
  }
  // A string_view need not end in a NUL, but the opener takes a C string, hence the copy.
  const std::string link(url);
  core::log_info("Shell: opening " + link);
  if (opener_ && opener_(link.c_str()) != 0)
    core::log_warning("Shell: could not open " + link + ": " + SDL_GetError());
}

void SdlShell::quit() {
  if (!quit_) core::log_info("Shell: quit requested");
  quit_ = true;
}

void RecordingShell::open_url(std::string_view url) {
  if (!is_openable_url(url)) {
    core::log_warning("Shell: refused to open '" + printable(url) + "': not a market or web link");
    rejected_.emplace_back(url);
    return;
  }
  core::log_info("Shell: would open " + std::string(url));
  opened_.emplace_back(url);
}

void RecordingShell::quit() {
  ++quit_calls_;
  quit_ = true;
}

}  // namespace platform
