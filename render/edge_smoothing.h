// The frame's anti-aliasing: the world is drawn into an offscreen colour and depth target, then
// copied to the window's framebuffer through a pass that finds edges by their change in
// brightness and blends across them (the widgets are drawn over it afterwards, smoothed by
// their own rasteriser). A post pass rather than multisampling: on software GL it costs a
// fraction of four samples a pixel. Needs a current GL context for its lifetime.
#pragma once

#include "render/gl_program.h"

namespace render {

class EdgeSmoothing {
 public:
  EdgeSmoothing();
  ~EdgeSmoothing();
  EdgeSmoothing(const EdgeSmoothing&) = delete;
  EdgeSmoothing& operator=(const EdgeSmoothing&) = delete;

  // Binds the target for drawing at width x height pixels, making it first when the size
  // changed; false (the window's framebuffer stays bound) when the driver cannot make one.
  bool begin(int width, int height);
  // Draws what was drawn since begin() into the window's framebuffer, smoothed, and leaves that
  // bound.
  void finish();
  // The framebuffer drawing goes to between begin() and finish() (0: the window's).
  unsigned framebuffer() const { return active_ ? fbo_ : 0u; }
  // Whether the last frame went through the pass.
  bool smoothed() const { return smoothed_; }

 private:
  void release();

  GlProgram program_;
  unsigned vao_ = 0, fbo_ = 0, color_ = 0, depth_ = 0;
  int width_ = 0, height_ = 0;
  bool failed_ = false, active_ = false, smoothed_ = false;
};

}  // namespace render
