/*
 * Turns a ViewParams into the matrices that drawing needs, and supplies the camera settings for
 * the hand and for a missing camera.
 */
#include "render/view_math.h"

#include <glm/gtc/matrix_transform.hpp>

namespace render {

engine::Mat4 viewMatrix(const ViewParams& v) {
  engine::Mat4 placement =
      glm::translate(engine::Mat4(1.f), v.position) * glm::mat4_cast(v.rotation);
  return glm::inverse(placement);
}

engine::Mat4 projectionMatrix(const ViewParams& v, float aspect) {
  // An aspect of zero or less falls back to 1, so a collapsed window still gives a finite matrix.
  return glm::perspectiveLH_NO(glm::radians(v.fieldOfView), aspect > 0.f ? aspect : 1.f, v.nearClip,
                               v.farClip);
}

ViewParams handView(const ViewParams& eye) {
  ViewParams hand = eye;
  hand.fieldOfView = 55.f;
  hand.nearClip = 0.01f;
  hand.farClip = 10.f;
  return hand;
}

ViewParams defaultView() {
  ViewParams v;
  v.position = {0.f, 5.f, -10.f};
  v.rotation = engine::lookRotation(-v.position);
  return v;
}

}  // namespace render
