/*
 * Redirects the world's drawing into a texture and then draws that texture to the window through
 * an edge-blending shader. Each frame goes begin(), the world's draw calls, finish(); active_
 * carries the outcome of begin() to finish(), which does nothing if begin() returned false. The
 * target is kept from frame to frame and rebuilt only when the size changes. One failure to build
 * it turns the pass off for the object's life.
 */
#include "render/edge_smoothing.h"

#include "render/gl.h"

namespace render {

namespace {

// One oversized triangle made from the vertex number alone, with corners (-1,-1), (3,-1) and
// (-1,3). It covers the whole screen without the diagonal seam of two triangles, and across the
// visible part vUv runs from 0 to 1.
const char* kVs = R"(#version 330 core
out vec2 vUv;
void main() {
  vec2 p = vec2((gl_VertexID == 1) ? 3.0 : -1.0, (gl_VertexID == 2) ? 3.0 : -1.0);
  vUv = p * 0.5 + 0.5;
  gl_Position = vec4(p, 0.0, 1.0);
}
)";

// The four diagonal neighbours give the edge's direction from their brightness; two pairs of
// taps along the edge are blended, and the wider pair kept unless it overshoots the range of
// brightness round the pixel (then the edge is thin and the near pair is right). Rows count up
// from the bottom, as texture coordinates do.
const char* kFs = R"(#version 330 core
in vec2 vUv;
uniform sampler2D uFrame;
uniform vec2 uTexel;
uniform ivec2 uLast;  // the frame's last column and row
out vec4 fragColor;
float luma(vec3 c) { return dot(c, vec3(0.299, 0.587, 0.114)); }
void main() {
  // Unfiltered reads of the pixel and its diagonal neighbours: the cheap test that most pixels,
  // away from any edge, stop at.
  ivec2 at = ivec2(gl_FragCoord.xy);
  ivec2 last = uLast;
  vec3 m = texelFetch(uFrame, at, 0).rgb;
  float lm = luma(m);
  float nw = luma(texelFetch(uFrame, clamp(at + ivec2(-1, 1), ivec2(0), last), 0).rgb);
  float ne = luma(texelFetch(uFrame, clamp(at + ivec2(1, 1), ivec2(0), last), 0).rgb);
  float sw = luma(texelFetch(uFrame, clamp(at + ivec2(-1, -1), ivec2(0), last), 0).rgb);
  float se = luma(texelFetch(uFrame, clamp(at + ivec2(1, -1), ivec2(0), last), 0).rgb);
  float lo = min(lm, min(min(nw, ne), min(sw, se)));
  float hi = max(lm, max(max(nw, ne), max(sw, se)));
  // Steps smaller than this are texture, not edges: left alone, and cheap.
  if (hi - lo < max(0.0833, hi * 0.166)) {
    fragColor = vec4(m, 1.0);
    return;
  }
  // Across the edge its brightness changes most; the taps run along it.
  vec2 dir = vec2(-((nw + ne) - (sw + se)), (nw + sw) - (ne + se));
  float reduce = max((nw + ne + sw + se) * 0.03125, 1.0 / 128.0);
  float scale = 1.0 / (min(abs(dir.x), abs(dir.y)) + reduce);
  dir = clamp(dir * scale, vec2(-8.0), vec2(8.0)) * uTexel;
  vec3 a = 0.5 * (texture(uFrame, vUv - dir / 6.0).rgb + texture(uFrame, vUv + dir / 6.0).rgb);
  vec3 b = 0.5 * a + 0.25 * (texture(uFrame, vUv - dir * 0.5).rgb +
                             texture(uFrame, vUv + dir * 0.5).rgb);
  float lb = luma(b);
  fragColor = vec4((lb < lo || lb > hi) ? a : b, 1.0);
}
)";

}  // namespace

// The vertex array stays empty, as the shader needs no attributes, but a core profile context
// refuses to draw without one bound.
EdgeSmoothing::EdgeSmoothing() : program_(kVs, kFs) {
  glGenVertexArrays(1, &vao_);
}

EdgeSmoothing::~EdgeSmoothing() {
  release();
  glDeleteVertexArrays(1, &vao_);
}

// Zeroing the names lets begin() see that there is no target, and makes a second call harmless.
// The program and vertex array are kept, as they do not depend on the size.
void EdgeSmoothing::release() {
  if (fbo_) glDeleteFramebuffers(1, &fbo_);
  if (color_) glDeleteTextures(1, &color_);
  if (depth_) glDeleteRenderbuffers(1, &depth_);
  fbo_ = color_ = depth_ = 0;
}

bool EdgeSmoothing::begin(int width, int height) {
  active_ = false;
  if (failed_ || !program_.valid() || width <= 0 || height <= 0) return false;
  // A target of the right size is reused with the last frame still in it: this function neither
  // clears it nor sets the viewport.
  if (!fbo_ || width != width_ || height != height_) {
    release();
    glGenTextures(1, &color_);
    glBindTexture(GL_TEXTURE_2D, color_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // The shader's taps along an edge fall between pixels, so they need linear filtering. The
    // default minifying filter would also expect mipmaps, which are not made here.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // Taps past the border repeat the border pixel instead of bringing in colour from the opposite
    // side.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindTexture(GL_TEXTURE_2D, 0);
    glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    glGenFramebuffers(1, &fbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color_, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // Without a usable target the world is drawn straight to the window, unsmoothed.
    if (!complete) {
      // The partly built target is freed, and failed_ stops later calls from trying again, even at
      // another size.
      release();
      failed_ = true;
      return false;
    }
    // Recorded only after success, so width_ and height_ describe the live target, which finish()
    // relies on.
    width_ = width;
    height_ = height;
  }
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  active_ = true;
  return true;
}

void EdgeSmoothing::finish() {
  // Set before the early return, so a frame drawn straight to the window reports false.
  smoothed_ = active_;
  if (!active_) return;
  active_ = false;
  // The target must be unbound before its texture is sampled: reading a texture that is also being
  // drawn into gives undefined results.
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, width_, height_);
  // The triangle has to replace each pixel of the window, whatever depth or colour is already
  // there.
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  glUseProgram(program_.id());
  glUniform1i(program_.uniform("uFrame"), 0);
  // Turns tap offsets from pixels into texture coordinates. The shader limits the direction to 8
  // pixels each way, so the widest taps, at half of it, lie at most 4 pixels off along each axis.
  glUniform2f(program_.uniform("uTexel"), 1.f / static_cast<float>(width_),
              1.f / static_cast<float>(height_));
  // Texel fetches outside the texture are undefined, so the shader clamps neighbours to this
  // range. At 1280 x 720 it is (1279, 719).
  glUniform2i(program_.uniform("uLast"), width_ - 1, height_ - 1);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, color_);
  glBindVertexArray(vao_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glBindVertexArray(0);
  glBindTexture(GL_TEXTURE_2D, 0);
  // Blending is switched on whatever it was before, and the depth test stays off; later drawing
  // that needs depth must enable it.
  glEnable(GL_BLEND);
}

}  // namespace render
