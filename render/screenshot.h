// Reading back what was drawn, for tests and screenshots.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace render {

struct Pixels {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;  // rows from the top, 4 bytes a pixel

  // Bytes of the pixel at (x, y) from the top-left; must be inside.
  const uint8_t* at(int x, int y) const { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }
  // Number of distinct colours, stopping once `limit` are found.
  int distinctColors(int limit = 1 << 20) const;
};

// The back buffer of the current GL context (call before swapping).
Pixels readBackBuffer(int width, int height);
// False (logged once) when the file cannot be written.
bool writePng(const std::string& path, const Pixels& pixels);

}  // namespace render
