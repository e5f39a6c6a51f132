/*
 * A per-thread flag that each guard saves, sets and restores, so guards must nest.
 */
#include "assets/sizes_only.h"

namespace assets {
namespace {
thread_local bool sizes_only = false;
}  // namespace

SizesOnly::SizesOnly(bool on) : was_(sizes_only) { sizes_only = on; }
SizesOnly::~SizesOnly() { sizes_only = was_; }
bool SizesOnly::active() { return sizes_only; }

}  // namespace assets
