// A byte image as the store file (and, after it, its journal): the opener never
// crashes, always hands back a working store, and moves aside only what it found at the path.
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/platform/sqlite_store.h"
#include "core/log.h"

namespace fs = std::filesystem;

namespace {
std::string g_dir;

void put(const std::string& path, const uint8_t* data, size_t size) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), std::streamsize(size));
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  core::set_log_sink([](core::LogLevel, std::string_view) {});
  std::string base = fs::exists("/dev/shm") ? "/dev/shm" : fs::temp_directory_path().string();
  g_dir = base + "/tvq-fuzz-store-" + std::to_string(::getpid());
  fs::create_directories(g_dir);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 3) return 0;
  std::error_code ec;
  for (auto& e : fs::directory_iterator(g_dir, ec)) fs::remove_all(e.path(), ec);
  const std::string path = g_dir + "/progress.db";
  // Byte 0: bit 0 says a journal follows the file; bytes 1-2: the file's length.
  const uint8_t* rest = data + 3;
  size_t left = size - 3;
  size_t main_size = std::min(left, size_t(data[1]) | size_t(data[2]) << 8);
  put(path, rest, main_size);
  if (data[0] & 1) put(path + "-wal", rest + main_size, left - main_size);
  {
    std::string refusal;
    auto store = platform::SqliteStore::open(path, refusal);
    if (!store) std::abort();  // a regular file is never refused
    auto rows = store->all();
    if (!store->set_int("coins", int(size)) || store->get_int("coins") != int(size)) std::abort();
    if (!store->set_string("levelcontroller", "{}")) std::abort();
    store->checkpoint();
    for (auto& [key, value] : rows) (void)store->has_key(key);
    store->close();
  }
  // And it opens again as it was left: no second move aside.
  auto again = platform::SqliteStore::open(path);
  if (!again->moved_aside_to().empty() || again->get_int("coins") != int(size)) std::abort();
  return 0;
}
