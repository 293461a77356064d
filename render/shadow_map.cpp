/*
 * Keeps one depth texture behind its own framebuffer and fits the light's view to it. aim() works
 * on the CPU alone, while begin() and end() bracket the depth pass by switching framebuffer and
 * viewport. When the framebuffer is incomplete fbo_ stays 0, and begin() would then clear the
 * depth of framebuffer 0, so valid() has to be asked first.
 */
#include "render/shadow_map.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "render/gl.h"

namespace render {

ShadowMap::ShadowMap() {
  glGenTextures(1, &depth_);
  glBindTexture(GL_TEXTURE_2D, depth_);
  // GL_UNSIGNED_INT is the type OpenGL ES (WebGL2) accepts with a 24-bit depth format.
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, kSize, kSize, 0, GL_DEPTH_COMPONENT,
               GL_UNSIGNED_INT, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  // With comparison on, a shadow sampler returns whether the reference depth is at or below the
  // stored one, instead of the depth itself.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  glGenFramebuffers(1, &fbo_);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depth_, 0);
  const GLenum none = GL_NONE;
  glDrawBuffers(1, &none);  // OpenGL ES has no glDrawBuffer
  glReadBuffer(GL_NONE);
  const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glBindTexture(GL_TEXTURE_2D, 0);
  if (!complete) {
    // Without a usable target the world is drawn unshadowed.
    glDeleteFramebuffers(1, &fbo_);
    fbo_ = 0;
  }
}

ShadowMap::~ShadowMap() {
  if (fbo_) glDeleteFramebuffers(1, &fbo_);
  if (depth_) glDeleteTextures(1, &depth_);
}

void ShadowMap::aim(engine::Vec3 focus, engine::Vec3 toLight) {
  const float texel = 2.f * kHalfExtent / static_cast<float>(kSize);
  // lookAt breaks down when up is parallel to the view direction, so a nearly vertical light
  // (toLight has unit length) takes the forward axis.
  const engine::Vec3 up = std::abs(toLight.y) > 0.99f ? engine::kForward : engine::kUp;
  // Turns only, without moving: the texel grid stays fixed in the world while the light's
  // direction holds.
  const engine::Mat4 turn = glm::lookAtLH(engine::Vec3(0.f), -toLight, up);
  // Snap the focus to whole texels in the light's view.
  engine::Vec3 inLight = engine::Vec3(turn * engine::Vec4(focus, 1.f));
  // A texel is 120 / 1024 = 0.117 units, so x = 1.0 becomes 8 texels = 0.9375.
  inLight.x = std::floor(inLight.x / texel) * texel;
  inLight.y = std::floor(inLight.y / texel) * texel;
  const engine::Vec3 snapped = engine::Vec3(glm::inverse(turn) * engine::Vec4(inLight, 1.f));
  constexpr float kDepth = 250.f;
  // The eye stands 125 units towards the light, which puts the focus in the middle of the 250 unit
  // depth range.
  const engine::Mat4 view = glm::lookAtLH(snapped + toLight * kDepth * 0.5f, snapped, up);
  const engine::Mat4 proj =
      glm::orthoLH_NO(-kHalfExtent, kHalfExtent, -kHalfExtent, kHalfExtent, 0.f, kDepth);
  lightViewProj_ = proj * view;
}

void ShadowMap::begin() {
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  glViewport(0, 0, kSize, kSize);
  glClear(GL_DEPTH_BUFFER_BIT);
}

void ShadowMap::end(unsigned framebuffer, int screenWidth, int screenHeight) {
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  glViewport(0, 0, screenWidth, screenHeight);
}

}  // namespace render
