#include "core/number_text.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace core {
namespace {

double read_back(const char* s, double) { return std::strtod(s, nullptr); }
float read_back(const char* s, float) { return std::strtof(s, nullptr); }

template <class F>
std::string shortest(F v) {
  if (std::isnan(v)) return std::signbit(v) ? "-nan" : "nan";
  if (std::isinf(v)) return v < 0 ? "-inf" : "inf";
  constexpr int kMaxDigits = sizeof(F) == sizeof(float) ? 9 : 17;
  char buf[64];
  // The fewest significant digits that survive the round trip.
  for (int digits = 1; digits <= kMaxDigits; ++digits) {
    std::snprintf(buf, sizeof buf, "%.*e", digits - 1, static_cast<double>(v));
    if (read_back(buf, F{}) == v) break;
  }
  // buf is [-]d[.ddd]e(+|-)xx: split it into sign, digits and exponent.
  std::string_view t(buf);
  std::string sign;
  if (t.front() == '-') {
    sign = "-";
    t.remove_prefix(1);
  }
  auto e = t.find('e');
  std::string digits;
  for (char c : t.substr(0, e))
    if (c != '.') digits += c;
  int exp = std::atoi(std::string(t.substr(e + 1)).c_str());
  const int n = int(digits.size());

  std::string sci(1, digits[0]);
  if (n > 1) sci.append(".").append(digits, 1);
  const int mag = exp < 0 ? -exp : exp;
  sci.append(exp < 0 ? "e-" : "e+");
  if (mag < 10) sci.push_back('0');
  sci.append(std::to_string(mag));

  std::string fixed;
  if (exp >= n - 1) {
    // A whole number in fixed form is written with its exact digits, as std::to_chars does.
    char whole[400];
    std::snprintf(whole, sizeof whole, "%.0f", std::fabs(static_cast<double>(v)));
    fixed = whole;
  } else if (exp >= 0) {
    fixed.assign(digits, 0, size_t(exp + 1));
    fixed.push_back('.');
    fixed.append(digits, size_t(exp + 1));
  } else {
    fixed = "0.";
    fixed.append(size_t(-exp - 1), '0');
    fixed.append(digits);
  }
  sign.append(fixed.size() <= sci.size() ? fixed : sci);
  return sign;
}

}  // namespace

std::string shortest_text(float v) { return shortest(v); }
std::string shortest_text(double v) { return shortest(v); }

bool parse_real(std::string_view s, double& out) {
  if (s.empty() || s.size() > 1024) return false;
  const unsigned char first = static_cast<unsigned char>(s.front());
  if (std::isspace(first) || first == '+') return false;
  for (char c : s)
    if (c == 'x' || c == 'X' || c == 'p' || c == 'P') return false;
  std::string text(s);  // strtod needs the end marked
  char* end = nullptr;
  errno = 0;
  double v = std::strtod(text.c_str(), &end);
  if (end != text.c_str() + text.size()) return false;
  // Out of range: std::from_chars refuses it too (strtod gives inf or zero).
  if (errno == ERANGE && (std::isinf(v) || v == 0)) return false;
  out = v;
  return true;
}

}  // namespace core
