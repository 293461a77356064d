/*
 * Decodes image bytes to RGBA pixels with stb_image and looks pictures up by name. decodePicture
 * runs the cheap checks first, and each failure fills why, when given, and returns nothing.
 */
#include "engine/ui/picture.h"

#include <stb/stb_image.h>

#include <climits>

namespace engine {

namespace {

bool refuse(std::string* why, std::string text) {
  if (why) *why = std::move(text);
  return false;
}

}  // namespace

std::optional<Picture> decodePicture(std::string_view bytes, const PictureLimits& limits,
                                     std::string* why) {
  // stb_image takes the length as an int, so a larger size would not survive the cast below.
  if (bytes.empty() || bytes.size() > static_cast<std::size_t>(INT_MAX)) {
    refuse(why, "no picture data");
    return std::nullopt;
  }
  const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
  const int length = static_cast<int>(bytes.size());
  int w = 0, h = 0, channels = 0;
  if (!stbi_info_from_memory(data, length, &w, &h, &channels)) {
    refuse(why, "not a picture");
    return std::nullopt;
  }
  // Both sides can be in range and the area still too large: 2048 x 1024 is 2097152 pixels, above
  // the default 1048576. The product is widened first so that it cannot overflow an int.
  if (w <= 0 || h <= 0 || w > limits.maxSide || h > limits.maxSide ||
      static_cast<long long>(w) * h > limits.maxPixels) {
    refuse(why, "picture too large (" + std::to_string(w) + " x " + std::to_string(h) + ")");
    return std::nullopt;
  }
  // The last argument asks for four channels whatever the source has, which the copy size below
  // relies on.
  stbi_uc* pixels = stbi_load_from_memory(data, length, &w, &h, &channels, 4);
  if (!pixels) {
    refuse(why, std::string("cannot decode: ") + stbi_failure_reason());
    return std::nullopt;
  }
  Picture p;
  p.width = w;
  p.height = h;
  p.rgba.assign(pixels, pixels + static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
  stbi_image_free(pixels);
  return p;
}

void PictureLibrary::remove(std::string_view name) {
  if (auto it = pictures_.find(name); it != pictures_.end()) pictures_.erase(it);
}

const Picture* PictureLibrary::find(std::string_view name) const {
  auto it = pictures_.find(name);
  return it == pictures_.end() ? nullptr : &it->second;
}

}  // namespace engine
