#pragma once
// Whole-file reads and writes that report every failure: a full disk, a folder where a file
// should be, a file cut short on its way out.
#include <string>
#include <string_view>

namespace core {

// Writes `bytes` to `path` (replacing it) and closes it; empty on success, else why not.
std::string write_file(const std::string& path, std::string_view bytes);
// Reads the file at `path` (a pipe will do, a folder will not) into `out`; empty on success,
// else why not.
std::string read_file(const std::string& path, std::string& out);

}  // namespace core
