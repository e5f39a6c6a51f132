/*
 * Pauses by setting the engine clock's time scale to 0, and resumes at 1.
 */
#include "screens/Time_Scaler.h"

#include "core/engine.h"

void Time_Scaler::Pause(bool active) { engine().clock().time_scale = active ? 0.0f : 1.0f; }
