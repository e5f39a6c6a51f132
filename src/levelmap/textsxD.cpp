/*
 * Steps the caption through its three texts, each call of xD scheduling the next one 0.4 s later.
 */
#include "levelmap/textsxD.h"

void textsxD::start() {
  invoke("xD", 0.4, [this] { xD(); });
}

void textsxD::xD() {
  static const char* const kCaptions[] = {"LOADING.", "LOADING..", "LOADING..."};
  if (auto* o = txt.get())
    if (auto* t = o->get_component<core::UiText>()) t->text = kCaptions[a];
  a = a >= 2 ? 0 : a + 1;
  invoke("xD", 0.4, [this] { xD(); });
}
