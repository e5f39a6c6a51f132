#pragma once
// Platform services the game reaches through the engine: adverts and the system shell.
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/math.h"
#include "core/render.h"

namespace core {

enum class AdResult { Failed, Skipped, Finished };

class AdListener {
 public:
  virtual ~AdListener() = default;
  virtual void on_ad_ready(std::string_view placement) = 0;
  virtual void on_ad_started(std::string_view placement) = 0;
  virtual void on_ad_error(std::string_view message) = 0;
  virtual void on_ad_finished(std::string_view placement, AdResult result) = 0;
};

class AdService {
 public:
  virtual ~AdService() = default;
  virtual void initialize(std::string_view app_id, bool test_mode) = 0;
  virtual void add_listener(AdListener* listener) = 0;
  virtual void remove_listener(AdListener* listener) = 0;
  virtual bool is_ready(std::string_view placement) const = 0;
  virtual void show(std::string_view placement) = 0;
  virtual bool showing() const = 0;  // an advert holds the screen: no game input, clock still
  virtual void update(float real_dt) = 0;  // advances the advert's own countdown
  // While showing, the advert gets the pointer instead of the game (canvas units).
  virtual void handle_pointer(Vec2 canvas, bool down, bool held, bool up) = 0;
  // Draws the advert panel over the game while it shows.
  virtual void draw(DrawList& list) = 0;
  // Its touchable buttons, for the headless driver's tap and dump: name and canvas rectangle.
  virtual std::vector<std::pair<std::string, Rect>> buttons() const = 0;
};

class Shell {
 public:
  virtual ~Shell() = default;
  virtual void open_url(std::string_view url) = 0;
  // Whether this platform has something that opens such a link (a store link needs a phone).
  virtual bool can_open(std::string_view) const { return true; }
  virtual void quit() = 0;
  virtual bool quit_requested() const = 0;
};

}  // namespace core
