// Looking a button up by name finds what walking the whole UI finds, in the same order.
#include <gtest/gtest.h>

#include "core/draw.h"
#include "core/engine_fixture.h"
#include "core/ui.h"

namespace {

using core::GameObject;

// The reference answer: collects the whole UI, then keeps enabled buttons with the wanted name.
// Parent names are returned because buttons sharing a name can only be told apart by where they
// hang.
std::vector<std::string> walked(const core::Scene& s, const std::string& name) {
  std::vector<core::UiElement> all;
  core::collect_ui(s, all);
  std::vector<std::string> out;
  for (auto& el : all)
    if (auto* b = el.object->get_component<core::UiButton>(); b && b->enabled() && el.object->name() == name)
      out.push_back(el.object->parent() ? el.object->parent()->name() : "");
  return out;
}

// Nothing is filtered here, so a disabled or hidden button let through by the named lookup shows
// up as a difference from walked().
std::vector<std::string> looked_up(const core::Scene& s, const std::string& name) {
  std::vector<core::UiElement> els;
  core::collect_ui_buttons_named(s, name, els);
  std::vector<std::string> out;
  for (auto& el : els) out.push_back(el.object->parent() ? el.object->parent()->name() : "");
  return out;
}

TEST(UiLookup, ButtonsByNameMatchTheWalk) {
  testing_support::EngineFixture f;
  core::Scene& s = f.scene();
  auto canvas = [&](const char* name, int order, GameObject* parent = nullptr) -> GameObject& {
    GameObject& c = s.create(name, parent);
    c.add_component<core::UiCanvas>(order);
    c.add_component<core::UiRect>();
    return c;
  };
  auto button = [&](const char* name, GameObject& parent) -> GameObject& {
    GameObject& b = s.create(name, &parent);
    b.add_component<core::UiRect>();
    b.add_component<core::UiImage>();
    b.add_component<core::UiButton>();
    return b;
  };
  GameObject& top = canvas("Top", 5);
  GameObject& low = canvas("Low", 1);
  GameObject& hidden = canvas("Hidden", 2);
  hidden.set_active(false);
  GameObject& inner = canvas("Inner", 3, &low);  // a canvas inside a canvas: walked twice
  button("Once", low);
  button("Twice", top);
  button("Twice", low);
  button("Unseen", hidden);
  button("Nested", inner);
  button("Off", top).get_component<core::UiButton>()->set_enabled(false);
  GameObject& parked = s.create("Parked", &top);
  button("Parked", parked);
  parked.set_active(false);
  f.frames(1);
  for (const char* name : {"Once", "Twice", "Unseen", "Nested", "Off", "Parked", "Nobody"})
    EXPECT_EQ(looked_up(s, name), walked(s, name)) << name;
  // Fixed answers are needed too, since two lookups that both found nothing would agree. Low has
  // order 1 and Top order 5, so Low comes first although Top's button was created first.
  EXPECT_EQ(looked_up(s, "Twice"), (std::vector<std::string>{"Low", "Top"}));
  EXPECT_EQ(looked_up(s, "Once").size(), 1u);
  EXPECT_EQ(looked_up(s, "Nested").size(), 2u);
  // No frame runs between reactivating and looking up, so the lookup has to reflect the active
  // state at once and not a result kept from the last frame.
  parked.set_active(true);
  hidden.set_active(true);
  EXPECT_EQ(looked_up(s, "Parked").size(), 1u);
  EXPECT_EQ(looked_up(s, "Unseen").size(), 1u);
}

// Lookups by kind find what a cast finds: subclasses too, the first in component order, and
// nothing on an object without one.
struct TintedImage : core::UiImage {};

TEST(UiLookup, ComponentKindsFindWhatACastFinds) {
  testing_support::EngineFixture f;
  GameObject& o = f.scene().create("o");
  EXPECT_EQ(o.get_component<core::UiImage>(), nullptr);
  o.add_component<core::UiRect>();
  // Added before the plain UiImage on purpose: a lookup by the base type must stop at this
  // subclass, not pass over it to the exact match.
  auto& tinted = o.add_component<TintedImage>();
  o.add_component<core::UiImage>();
  EXPECT_EQ(o.get_component<core::UiImage>(), &tinted);
  EXPECT_EQ(o.get_component<TintedImage>(), &tinted);
  EXPECT_EQ(o.get_component<core::UiText>(), nullptr);
  EXPECT_NE(o.get_component<const core::UiRect>(), nullptr);
  // Every component is a Component, so asking for the base gives the first in the list.
  EXPECT_EQ(o.get_component<core::Component>(), o.components()[0].get());
}

}  // namespace
