/*
 * Copies the back buffer into memory as RGBA rows from the top, counts its colours and writes it
 * as PNG. readBackBuffer fills the Pixels that distinctColors and writePng work on. An empty
 * Pixels stands for a size that cannot be read, and writePng refuses it.
 */
#include "render/screenshot.h"

#include <cstdio>
#include <cstring>
#include <unordered_set>

#include "render/gl.h"

// The writer is compiled into Debian's libstb (a dependency of imgui).
#include <stb/stb_image_write.h>

namespace render {

int Pixels::distinctColors(int limit) const {
  std::unordered_set<uint32_t> seen;
  // Alpha is part of the compared value. An empty image gives 0, and a limit of 2 is enough to
  // tell a plain image from a varied one.
  for (size_t i = 0; i + 3 < rgba.size(); i += 4) {
    uint32_t c;
    std::memcpy(&c, &rgba[i], 4);
    seen.insert(c);
    if (static_cast<int>(seen.size()) >= limit) break;
  }
  return static_cast<int>(seen.size());
}

Pixels readBackBuffer(int width, int height) {
  Pixels p;
  if (width <= 0 || height <= 0) return p;
  p.width = width;
  p.height = height;
  std::vector<uint8_t> bottomUp(static_cast<size_t>(width) * height * 4);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadBuffer(GL_BACK);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
  p.rgba.resize(bottomUp.size());
  const size_t row = static_cast<size_t>(width) * 4;
  // GL returns the bottom row first: with height 3, row 0 is taken from row 2.
  for (int y = 0; y < height; ++y)
    std::memcpy(&p.rgba[static_cast<size_t>(y) * row],
                &bottomUp[static_cast<size_t>(height - 1 - y) * row], row);
  // The alpha of the back buffer means nothing on screen; keep the PNG opaque.
  for (size_t i = 3; i < p.rgba.size(); i += 4)
    p.rgba[i] = 255;
  return p;
}

// Only the size is checked; rgba must really hold width * height * 4 bytes.
bool writePng(const std::string& path, const Pixels& pixels) {
  if (pixels.width <= 0 || pixels.height <= 0) return false;
  if (!stbi_write_png(path.c_str(), pixels.width, pixels.height, 4, pixels.rgba.data(),
                      pixels.width * 4)) {
    std::fprintf(stderr, "render: cannot write %s\n", path.c_str());
    return false;
  }
  return true;
}

}  // namespace render
