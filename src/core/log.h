#pragma once
// One log for the whole process. Diagnostic lines of the game are Debug and hidden by default.
#include <functional>
#include <string>
#include <string_view>

namespace core {

enum class LogLevel { Debug = 0, Info = 1, Warning = 2, Error = 3 };

void log(LogLevel level, std::string_view message);
inline void log_debug(std::string_view m) { log(LogLevel::Debug, m); }
inline void log_info(std::string_view m) { log(LogLevel::Info, m); }
inline void log_warning(std::string_view m) { log(LogLevel::Warning, m); }
inline void log_error(std::string_view m) { log(LogLevel::Error, m); }

void set_log_level(LogLevel min_level);  // lines below it are dropped (default Info)
// Replaces the sink (stderr by default); tests capture lines with it. Empty restores stderr.
void set_log_sink(std::function<void(LogLevel, std::string_view)> sink);

}  // namespace core
