// The two picture formats the engine decodes (PNG through libpng, JPEG through libjpeg-turbo),
// each refusing, before it decodes a pixel, a picture its header says is too large, and stopping
// when it would allocate more than the cap or run past the deadline. Internal to engine/ui.
#pragma once

#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/ui/picture.h"

namespace engine {

enum class PictureFormat { Unknown, Png, Jpeg };

// From the signature alone: PNG's eight bytes, JPEG's start-of-image and a marker.
PictureFormat sniffPicture(std::string_view bytes);

// What one decode may use; `cancelled` (optional) stops it as the deadline does.
struct DecodeBudget {
  std::chrono::steady_clock::time_point deadline;
  std::size_t maxBytes = 0;
  const std::atomic<bool>* cancelled = nullptr;
  bool over() const {
    return std::chrono::steady_clock::now() > deadline ||
           (cancelled && cancelled->load(std::memory_order_relaxed));
  }
};

// Each fills `out` and returns true, or returns false with `why`. The budget's bytes bound what
// the library holds; the pixels we keep come on top, bounded by the checked header.
bool decodePng(std::string_view bytes, const PictureLimits& limits, const DecodeBudget& budget,
               Picture& out, std::string& why);
bool decodeJpeg(std::string_view bytes, const PictureLimits& limits, const DecodeBudget& budget,
                Picture& out, std::string& why);

// Width and height within the limits (each side, and in all); `why` otherwise.
bool pictureSizeAllowed(uint32_t width, uint32_t height, const PictureLimits& limits,
                        std::string& why);

}  // namespace engine
