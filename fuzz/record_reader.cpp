// Stored record text into each record class: never a crash, every value the reader takes is
// within its bounds, and what it leaves reads back from its own writing unchanged.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "battle/GENERAL_INFO.h"
#include "core/log.h"
#include "core/record.h"
#include "equipment/shop_data.h"
#include "levelmap/lc_data.h"
#include "missions/MisionController.h"
#include "rewards/Avances_data.h"
#include "rewards/ruleta_data.h"
#include "skills/SkillActiveInScene.h"
#include "skills/Skills_set_info.h"

namespace {

// The first read's result is not checked, since arbitrary text may be refused; whatever state it
// leaves must still survive writing and reading. Comparing the written texts spares T an equality
// operator.
template <class T>
void round_trip(std::string_view text) {
  T live;
  core::read_record(live, text);
  std::string written = core::write_record(live);
  T again;
  // The writer's own text must be accepted with nothing skipped. The second call also reads over
  // an already filled object.
  if (!core::read_record(again, written).ok() || !core::read_record(again, written).skipped.empty()) std::abort();
  if (core::write_record(again) != written) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  core::set_log_sink([](core::LogLevel, std::string_view) {});
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The first byte picks the class, so at least one is needed; the record text after it may be
  // empty.
  if (size == 0) return 0;
  std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
  // A first byte of 10 gives case 2. A new class needs both a case and a larger divisor.
  switch (data[0] % 8) {
    case 0: {
      round_trip<lc_data>(text);
      // Read again because round_trip keeps its objects to itself.
      lc_data lc;
      core::read_record(lc, text);
      if (lc.maxLevel < 1 || lc.maxLevel > lc_data::kLevels || lc.Ya_Lo_Pase.size() != size_t(lc_data::kLevels) ||
          lc.starts.size() != size_t(lc_data::kLevels))
        std::abort();
      for (int s : lc.starts)
        if (s < 0 || s > 3) std::abort();
      break;
    }
    case 1: round_trip<Avances_data>(text); break;
    case 2: round_trip<ruleta_data>(text); break;
    case 3: round_trip<shop_data>(text); break;
    case 4: round_trip<Skills_set_info>(text); break;
    case 5: round_trip<GENERAL_INFO>(text); break;
    case 6: round_trip<MisionController>(text); break;
    case 7: round_trip<SkillActiveInScene>(text); break;
  }
  return 0;
}
