// The record of the cross-promotion feed: the promoted app's package, its picture's address and
// a number the game does not use. Read from one JSON object with these exact keys.
#pragma once

#include <string>

#include "engine/core/reflect.h"

namespace game {

struct AdModel {
  std::string pakagenname;
  std::string url;
  int bit = 0;

  static const engine::ClassInfo& recordInfo();
};

// The feed is outside input. False (with why) when the text is not one JSON object or a known key
// has the wrong type; missing keys keep their defaults. A package that is not a valid Android
// application id reads as empty, and so does a picture address that is not http or https.
bool readAdModel(const std::string& text, AdModel& out, std::string& why);
bool isAndroidApplicationId(const std::string& name);

}  // namespace game
