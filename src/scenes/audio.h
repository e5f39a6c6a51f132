#pragma once
// The sound controller's and the progress flags' objects as the game scene sets them up.
#include "core/scene.h"

namespace scenes {

// The "SOUND_CONTROLLER" object: effect channels, clips by name, music tracks 0..5 looping on
// their own channels with track 0 set to volume 0.5. Kept across scene loads; when one is
// already alive (carried over from the previous load) nothing new is built, and false is returned.
bool build_sound_controller(core::Scene& scene);

// The menu track (0) starts playing when the scene starts running. Built after the options, so
// that a stored music-off has already turned it down when it starts.
void build_menu_music(core::Scene& scene);

// The "Avances_data" object with the record's starting values.
void build_avances(core::Scene& scene);

}  // namespace scenes
