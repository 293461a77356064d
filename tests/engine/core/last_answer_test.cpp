#include "engine/core/last_answer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include "engine/core/math.h"

using namespace engine;

namespace {

int gLooks = 0;
Quat countedLook(Vec3 forward, Vec3 up) {
  ++gLooks;
  return lookRotation(forward, up);
}

// Each input is the last one again, a bit away from it, or a new one; the kept answer must be
// the function's own answer every time.
template <class Next>
void feed(std::mt19937& gen, int count, Next next) {
  std::uniform_int_distribution<int> pick(0, 3);
  for (int i = 0; i < count; ++i)
    next(pick(gen));
}

float ulpAway(float v) {
  return std::nextafter(v, std::numeric_limits<float>::infinity());
}

TEST(LastAnswerTest, GivesTheFunctionsOwnAnswerBitForBit) {
  std::mt19937 gen(20261224);
  std::uniform_real_distribution<float> real(-3.f, 3.f);
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // Edge inputs: zero and signed zero, straight up, not a number.
  const std::vector<Vec3> special = {Vec3(0.f), Vec3(-0.f, 0.f, 0.f), Vec3(0.f, 1.f, 0.f),
                                     Vec3(0.f, -2.f, 0.f), Vec3(nan, 0.f, 1.f)};

  LastAnswer<Quat, Vec3, Vec3> look(&lookRotation);
  Vec3 dir(1.f, 0.f, 0.f), up = kUp;
  feed(gen, 4000, [&](int kind) {
    if (kind == 1) dir.x = ulpAway(dir.x);
    if (kind == 2) dir = Vec3(real(gen), real(gen) * 0.1f, real(gen));
    if (kind == 3) dir = special[static_cast<size_t>(real(gen) > 0.f) * 2 + (gen() % 3)];
    if (gen() % 50 == 0) up = -up;
    ASSERT_TRUE(sameBits(look(dir, up), lookRotation(dir, up)));
  });

  LastAnswer<Quat, Quat, Quat, float> turn(&slerpClamped);
  Quat from = identityQuat(), to = lookRotation(Vec3(1.f, 0.f, 1.f));
  float t = 0.1f;
  feed(gen, 4000, [&](int kind) {
    if (kind == 1) t = ulpAway(t);
    if (kind == 2) from = slerpClamped(from, to, t);  // closing in, as a turning body does
    if (kind == 3) to = lookRotation(Vec3(real(gen), 0.f, real(gen)));
    if (gen() % 40 == 0) t = gen() % 2 ? -0.f : 0.f;
    ASSERT_TRUE(sameBits(turn(from, to, t), slerpClamped(from, to, t)));
  });
}

TEST(LastAnswerTest, WorksOutOnlyWhatChanged) {
  gLooks = 0;
  LastAnswer<Quat, Vec3, Vec3> look(&countedLook);
  const Vec3 d(1.f, 0.f, 2.f);
  look(d, kUp);
  look(d, kUp);
  EXPECT_EQ(gLooks, 1);
  look(Vec3(ulpAway(1.f), 0.f, 2.f), kUp);  // one bit off is another question
  look(d, -kUp);
  look(Vec3(1.f, -0.f, 2.f), -kUp);  // so is a zero of the other sign
  EXPECT_EQ(gLooks, 4);
}

}  // namespace
