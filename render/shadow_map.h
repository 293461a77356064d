// The sun's shadow map: a depth texture rendered from the sun over a square around the camera,
// and the matrix that takes world points into it. Needs a current GL context for its lifetime.
#pragma once

#include "engine/core/math.h"

namespace render {

class ShadowMap {
 public:
  static constexpr int kSize = 1024;          // texels a side: 12 cm, softened by the filter
  static constexpr float kHalfExtent = 60.f;  // units covered either side of the focus

  ShadowMap();
  ~ShadowMap();
  ShadowMap(const ShadowMap&) = delete;
  ShadowMap& operator=(const ShadowMap&) = delete;

  bool valid() const { return fbo_ != 0; }
  // Aims the sun's view at `focus` (world); toLight points from the ground to the sun. Texel
  // steps are snapped so shadows do not crawl while the camera moves.
  void aim(engine::Vec3 focus, engine::Vec3 toLight);
  const engine::Mat4& lightViewProj() const { return lightViewProj_; }
  // Binds the map as the render target (viewport and cleared depth); end() binds `framebuffer`
  // (0: the window's) again with a viewport of the screen's size.
  void begin();
  void end(unsigned framebuffer, int screenWidth, int screenHeight);
  unsigned texture() const { return depth_; }

 private:
  unsigned fbo_ = 0;
  unsigned depth_ = 0;
  engine::Mat4 lightViewProj_{1.f};
};

}  // namespace render
