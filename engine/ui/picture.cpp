/*
 * Picks a decoder from the leading bytes of the data, hands it the limits and a budget of time and
 * memory, and returns either the picture or a reason. The size check turns limits into a yes or no
 * with its own reason, and the library functions look up and drop stored pictures by name.
 */
#include "engine/ui/picture.h"

#include <cstring>

#include "engine/ui/internal/picture_codecs.h"

namespace engine {

PictureFormat sniffPicture(std::string_view bytes) {
  static constexpr unsigned char kPng[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  const auto* b = reinterpret_cast<const unsigned char*>(bytes.data());
  // The length is compared first, so data shorter than a signature is never read past its end and
  // comes out as Unknown.
  if (bytes.size() >= sizeof(kPng) && std::memcmp(b, kPng, sizeof(kPng)) == 0)
    return PictureFormat::Png;
  if (bytes.size() >= 3 && b[0] == 0xff && b[1] == 0xd8 && b[2] == 0xff) return PictureFormat::Jpeg;
  return PictureFormat::Unknown;
}

bool pictureSizeAllowed(uint32_t width, uint32_t height, const PictureLimits& limits,
                        std::string& why) {
  // A negative maxSide becomes 0 and refuses every size; cast directly it would wrap to a huge
  // limit.
  const auto side = static_cast<uint32_t>(limits.maxSide > 0 ? limits.maxSide : 0);
  if (width == 0 || height == 0 || width > side || height > side ||
      static_cast<unsigned long long>(width) * height >
          static_cast<unsigned long long>(limits.maxPixels)) {
    why = "picture too large (" + std::to_string(width) + " x " + std::to_string(height) + ")";
    return false;
  }
  return true;
}

std::optional<Picture> decodePicture(std::string_view bytes, const PictureLimits& limits,
                                     std::string* why, const std::atomic<bool>* cancelled) {
  DecodeBudget budget;
  budget.deadline = std::chrono::steady_clock::now() +
                    std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                        std::chrono::duration<double>(limits.maxSeconds));
  budget.maxBytes = limits.maxDecoderBytes;
  budget.cancelled = cancelled;
  Picture p;
  std::string reason;
  bool ok = false;
  switch (sniffPicture(bytes)) {
    case PictureFormat::Png:
      ok = decodePng(bytes, limits, budget, p, reason);
      break;
    case PictureFormat::Jpeg:
      ok = decodeJpeg(bytes, limits, budget, p, reason);
      break;
    case PictureFormat::Unknown:
      reason = bytes.empty() ? "no picture data" : "not a PNG or JPEG picture";
      break;
  }
  if (!ok) {
    if (why) *why = std::move(reason);
    return std::nullopt;
  }
  return p;
}

void PictureLibrary::remove(std::string_view name) {
  // An unknown name is a no-op. The map's std::less<> lets find take the string_view without
  // building a std::string.
  if (auto it = pictures_.find(name); it != pictures_.end()) pictures_.erase(it);
}

const Picture* PictureLibrary::find(std::string_view name) const {
  auto it = pictures_.find(name);
  return it == pictures_.end() ? nullptr : &it->second;
}

}  // namespace engine
