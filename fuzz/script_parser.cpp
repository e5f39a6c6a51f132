// Any script text: the parser never crashes, and a script it takes holds only commands the
// driver can carry out (a known command, a wait within a day, finite points).
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "core/log.h"
#include "tools/driver.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  core::set_log_sink([](core::LogLevel, std::string_view) {});
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  tools::ScriptParse p = tools::parse_script(text);
  if (!p.error.empty()) {
    if (p.error.rfind("script line ", 0) != 0) std::abort();
    return 0;
  }
  for (const auto& c : p.commands) {
    if (c.line < 1) std::abort();
    if (c.op == "wait" && !(c.number >= 0 && c.number <= 86400)) std::abort();
    if ((c.op == "press" || c.op == "move") && !(std::isfinite(c.point.x) && std::isfinite(c.point.y))) std::abort();
    if (c.op == "key" && tools::key_code(c.text) == 0) std::abort();
    if (c.op != "wait" && c.op != "press" && c.op != "move" && c.op != "release" && c.op != "tap" && c.op != "click" &&
        c.op != "key" && c.op != "dump" && c.op != "screenshot" && c.op != "quit")
      std::abort();
  }
  return 0;
}
