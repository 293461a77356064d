// Any bytes as a downloaded picture, through the engine's own decoding (signature, checked
// header, libpng or libjpeg within the feed's limits): a refusal is fine, anything else must be
// a picture of exactly the size it says.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/ui/picture.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The cross-promotion banner's limits.
  const engine::PictureLimits limits{1024, 1024LL * 1024LL};
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  std::optional<engine::Picture> p = engine::decodePicture(bytes, limits);
  if (p && (p->width <= 0 || p->height <= 0 || p->width > 1024 || p->height > 1024 ||
            p->rgba.size() != static_cast<std::size_t>(p->width) * p->height * 4))
    std::abort();
  return 0;
}
