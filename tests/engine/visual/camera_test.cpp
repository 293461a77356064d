/*
 * Checks which camera counts as the main one as cameras are added, tagged and disabled, and that a
 * stopped particle emitter reports its state by name.
 */
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/visual/camera.h"
#include "engine/visual/particle_emitter.h"

using namespace engine;

TEST(VisualTest, MainCameraPrefersTheTaggedEnabledOne) {
  Engine e;
  auto* other = e.createObject("Side").addComponent<Camera>();
  EXPECT_EQ(Camera::main(), other);
  GameObject mainObj = e.createObject("Main Camera");
  mainObj.setTag("MainCamera");
  auto* mainCam = mainObj.addComponent<Camera>();
  EXPECT_EQ(Camera::main(), mainCam);
  // The tag stays on the disabled camera, so being enabled has to outweigh it.
  mainCam->setEnabled(false);
  EXPECT_EQ(Camera::main(), other);
  auto* rain = e.createObject("Rain").addComponent<ParticleEmitter>();
  EXPECT_TRUE(rain->isPlaying());
  std::string text;
  std::vector<std::string> p{"isPlaying"};
  rain->stop();
  ASSERT_TRUE(rain->classInfo().read(rain, p, text));
  EXPECT_EQ(text, "false");
}
