/*
 * Leaves a channel that is already playing alone instead of restarting it.
 */
#include "audio/PlayOnStart.h"

void PlayOnStart::start() {
  if (!channel_->playing()) channel_->play(effect_);
}
