#pragma once
// Real numbers to and from text without std::to_chars / std::from_chars for floating point,
// which some standard libraries (emscripten's) lack. The text is the same as theirs.
#include <string>
#include <string_view>

namespace core {

// The shortest decimal text that reads back as exactly v, in fixed or scientific notation,
// whichever is shorter (fixed on a tie), as std::to_chars(first, last, v) writes it.
std::string shortest_text(float v);
std::string shortest_text(double v);

// The whole of s as a real number, as std::from_chars reads it: no leading blank or '+', no
// hexadecimal; "inf" and "nan" are read. False, with out untouched, on anything else.
bool parse_real(std::string_view s, double& out);

}  // namespace core
