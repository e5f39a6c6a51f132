/*
 * Shows one line of text in a box and hides the box again after the set seconds.
 */
#include "screens/Notice.h"

Notice* Notice::instance = nullptr;

Notice::~Notice() {
  if (instance == this) instance = nullptr;
}

void Notice::Show(const std::string& line) {
  if (!box || !text) return;
  text->text = line;
  box->set_active(true);
  // Without this, the Hide of an earlier notice would cut the new one short.
  cancel_invoke("Hide");
  invoke("Hide", seconds, [this] { box->set_active(false); });
}
