/*
 * Sends each line to the installed sink, or else to stderr, through state shared by the process
 * and kept without a lock.
 */
#include "core/log.h"

#include <cstdio>

namespace core {
namespace {
LogLevel g_min = LogLevel::Info;
std::function<void(LogLevel, std::string_view)> g_sink;
const char* tag(LogLevel l) {
  switch (l) {
    case LogLevel::Debug: return "debug";
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
  }
  return "?";
}
}  // namespace

void log(LogLevel level, std::string_view message) {
  // The sink gets every level; the minimum filters only stderr.
  if (g_sink) {
    g_sink(level, message);
    return;
  }
  if (level < g_min) return;
  // A string_view need not end in a null, so its length is passed.
  std::fprintf(stderr, "torvanelquix %s: %.*s\n", tag(level), int(message.size()), message.data());
}

void set_log_level(LogLevel min_level) { g_min = min_level; }
void set_log_sink(std::function<void(LogLevel, std::string_view)> sink) { g_sink = std::move(sink); }

}  // namespace core
