/*
 * Publishes the last awakened component until its own destruction clears the pointer.
 */
#include "skills/skills_variables.h"

skills_variables* skills_variables::instance = nullptr;

void skills_variables::awake() { instance = this; }

skills_variables::~skills_variables() {
  if (instance == this) instance = nullptr;
}
