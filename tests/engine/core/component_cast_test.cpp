#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "engine/core/component_cast.h"
#include "engine/core/engine.h"

using namespace engine;

namespace {

// An interface as a second base puts its part of the object at an offset from the component.
struct Damageable {
  virtual ~Damageable() = default;
  virtual int hits() const = 0;
};

template <int N>
class Plain : public Component {
  COMMANDO_CLASS(Plain)
};
template <int N>
const ClassInfo& Plain<N>::staticClassInfo() {
  static const auto info = describeClass<Plain<N>, Component>("Plain", [](auto&) {});
  return info;
}

class Target : public Component, public Damageable {
  COMMANDO_CLASS(Target)
 public:
  int hitCount = 3;
  int hits() const override { return hitCount; }
};
const ClassInfo& Target::staticClassInfo() {
  static const auto info = describeClass<Target, Component>("Target", [](auto&) {});
  return info;
}

class ArmouredTarget : public Target {
  COMMANDO_CLASS(ArmouredTarget)
};
const ClassInfo& ArmouredTarget::staticClassInfo() {
  static const auto info = describeClass<ArmouredTarget, Target>("ArmouredTarget", [](auto&) {});
  return info;
}

// More concrete classes than the cast remembers, so entries are replaced while others are still
// in use: every answer must still be dynamic_cast's.
TEST(ComponentCastTest, AgreesWithDynamicCastAcrossManyClassesAndOffsets) {
  Engine e;
  GameObject o = e.createObject("o");
  std::vector<Component*> all = {o.addComponent<Target>(), o.addComponent<ArmouredTarget>()};
  [&]<int... N>(std::integer_sequence<int, N...>) {
    (all.push_back(o.addComponent<Plain<N>>()), ...);
  }
  (std::make_integer_sequence<int, 46>());
  // Mostly repeats with now and then one of the others, so answers come from remembered
  // entries as well as from fresh ones.
  uint32_t seed = 12345;
  for (int i = 0; i < 400; ++i) {
    seed = seed * 1103515245u + 12345u;
    const uint32_t pick = (seed >> 16) % 64;
    Component* c = all[pick < all.size() ? pick : pick % 6];
    EXPECT_EQ(componentCast<Damageable>(c), dynamic_cast<Damageable*>(c));
    EXPECT_EQ(componentCast<Target>(c), dynamic_cast<Target*>(c));
    EXPECT_EQ(componentCast<ArmouredTarget>(c), dynamic_cast<ArmouredTarget*>(c));
    EXPECT_EQ(componentCast<Plain<3>>(c), dynamic_cast<Plain<3>*>(c));
  }
  EXPECT_EQ(componentCast<Damageable>(nullptr), nullptr);
  auto* armoured = static_cast<ArmouredTarget*>(all[1]);
  armoured->hitCount = 7;
  EXPECT_EQ(o.getComponents<Damageable>().size(), 2u);
  EXPECT_EQ(o.getComponents<Damageable>()[1]->hits(), 7);
}

}  // namespace
