// Pictures made at run time (a downloaded advert image): RGBA8 pixels, rows top to bottom.
// decodePicture reads PNG or JPEG bytes (known by their signature; nothing else is decoded) and
// refuses, from the header and before any pixel is decoded, a picture wider, taller or larger
// than the limits, as well as one whose decoder would need more memory or time than they allow.
// PictureLibrary keeps them by the name an Image's `picture` uses.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/system.h"

namespace engine {

struct Picture {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;
  // Set by PictureLibrary::add, a new number on every add: a picture replaced under the same name
  // reads as changed.
  uint64_t serial = 0;
};

struct PictureLimits {
  int maxSide = 2048;
  long long maxPixels = 1024LL * 1024LL;
  std::size_t maxDecoderBytes = 32u << 20;  // what the decoding library may hold at once
  double maxSeconds = 2.0;                  // a decode that runs longer is given up
};

// Nothing, with `why`, for bytes that are not a PNG or JPEG picture or exceed the limits. Setting
// `cancelled` stops a decode early (as a refusal). Runs on any thread.
std::optional<Picture> decodePicture(std::string_view bytes, const PictureLimits& limits,
                                     std::string* why = nullptr,
                                     const std::atomic<bool>* cancelled = nullptr);

class PictureLibrary : public System {
 public:
  void add(const std::string& name, Picture picture) {
    picture.serial = ++serials_;
    pictures_[name] = std::move(picture);
  }
  void remove(std::string_view name);
  // Valid until the picture is replaced or removed.
  const Picture* find(std::string_view name) const;

 private:
  std::map<std::string, Picture, std::less<>> pictures_;
  uint64_t serials_ = 0;
};

}  // namespace engine
