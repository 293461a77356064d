/*
 * Assembles a body from primitive shapes and hangs two spinning rotors on it. The fixed parts sit
 * under a body object raised 1.5 above the parent's origin, with +z towards the nose. Each rotor
 * is an object of its own that holds its blades and disc, so turning the rotor turns them
 * together. Both rotors must exist before their handles go to the spinning component on the
 * parent.
 */
#include "game/figures/helicopter_model.h"

#include <string>

#include "engine/core/engine.h"
#include "game/enemies/helicopter_wings_rotation.h"
#include "game/figures/shape_builder.h"

namespace game {

namespace {

using engine::GameObject;
using engine::MeshShape;
using engine::Vec3;
using engine::Vec4;

constexpr Vec4 kOlive{0.3f, 0.36f, 0.22f, 1.f};
constexpr Vec4 kDarkOlive{0.22f, 0.27f, 0.16f, 1.f};
constexpr Vec4 kGlass{0.14f, 0.2f, 0.27f, 1.f};
constexpr Vec4 kBlack{0.1f, 0.1f, 0.1f, 1.f};
// The blur of blades too fast to follow.
constexpr Vec4 kBlur{0.08f, 0.08f, 0.08f, 0.18f};

// Two crossed blades through the rotor's centre in its own x-y plane, turning about its z, with
// the disc they sweep.
void blades(GameObject rotor, float span, float chord, Vec3 discEuler) {
  // The long side is x in one blade and y in the other, which crosses them without any rotation.
  shapeObject("BladeA", rotor, MeshShape::Box, {span, chord, 0.06f}, kBlack);
  shapeObject("BladeB", rotor, MeshShape::Box, {chord, span, 0.06f}, kBlack);
  shapeObject("Disc", rotor, MeshShape::Cylinder, {span, 0.02f, span}, kBlur, Vec3(0.f), discEuler);
}

}  // namespace

void buildHelicopterBody(GameObject parent) {
  GameObject body = engine::createObject("Body", parent);
  body.setLocalPosition({0.f, 1.5f, 0.f});
  shapeObject("Cabin", body, MeshShape::Sphere, {2.8f, 2.4f, 4.8f}, kOlive, {0.f, 0.1f, 1.f});
  shapeObject("Hull", body, MeshShape::Box, {2.6f, 1.1f, 4.f}, kDarkOlive, {0.f, -0.5f, 0.6f});
  shapeObject("Nose", body, MeshShape::Sphere, {2.1f, 1.6f, 2.2f}, kGlass, {0.f, 0.25f, 2.7f});
  shapeObject("Engine", body, MeshShape::Box, {1.3f, 0.7f, 2.4f}, kDarkOlive, {0.f, 1.3f, 0.f});
  // Cylinders stand along y, so 90 degrees about x lays the boom along z. It is 6 long around z =
  // -4 and so runs from -7 to -1, which puts the fin at -6.8 on its end.
  shapeObject("TailBoom", body, MeshShape::Cylinder, {0.55f, 6.f, 0.55f}, kOlive, {0.f, 0.6f, -4.f},
              {90.f, 0.f, 0.f});
  shapeObject("Fin", body, MeshShape::Box, {0.12f, 1.8f, 1.f}, kDarkOlive, {0.f, 1.3f, -6.8f},
              {-15.f, 0.f, 0.f});
  shapeObject("Stabiliser", body, MeshShape::Box, {2.f, 0.08f, 0.6f}, kDarkOlive,
              {0.f, 0.6f, -6.f});
  for (float side : {-1.f, 1.f}) {
    shapeObject("Skid", body, MeshShape::Cylinder, {0.12f, 4.6f, 0.12f}, kBlack,
                {side * 1.1f, -1.45f, 0.6f}, {90.f, 0.f, 0.f});
    // The 12 degree tilt takes the sign of the side, so struts splay outwards on both sides: a
    // strut 0.7 long at x = 1 has its foot near 1.07, close to the skid at 1.1.
    for (float z : {-0.6f, 1.8f})
      shapeObject("Strut", body, MeshShape::Box, {0.1f, 0.7f, 0.1f}, kBlack,
                  {side * 1.f, -1.15f, z}, {0.f, 0.f, side * 12.f});
  }
  shapeObject("Mast", body, MeshShape::Cylinder, {0.2f, 0.5f, 0.2f}, kBlack, {0.f, 1.85f, 0.2f});
  // Tilted so its own z, the axis HelicopterWingsRotation spins it about, stands upright.
  GameObject main = engine::createObject("MainRotor", body);
  main.setLocalPosition({0.f, 2.1f, 0.2f});
  main.setLocalEulerAngles({90.f, 0.f, 0.f});
  blades(main, 12.f, 0.35f, {90.f, 0.f, 0.f});
  shapeObject("Hub", main, MeshShape::Sphere, Vec3(0.45f), kBlack);
  // Spun about its own x: its blades sweep an upright disc beside the fin.
  GameObject tail = engine::createObject("TailRotor", body);
  tail.setLocalPosition({0.4f, 1.1f, -6.8f});
  shapeObject("BladeA", tail, MeshShape::Box, {0.05f, 2.f, 0.22f}, kBlack);
  shapeObject("BladeB", tail, MeshShape::Box, {0.05f, 0.22f, 2.f}, kBlack);
  // Turned about z instead of x, because this disc's axis has to lie along x, the axis the tail
  // rotor spins about.
  shapeObject("Disc", tail, MeshShape::Cylinder, {2.f, 0.02f, 2.f}, kBlur, Vec3(0.f),
              {0.f, 0.f, 90.f});
  // The two rotors turn about different local axes, so these handles must not be swapped.
  auto* wings = parent.addComponent<HelicopterWingsRotation>();
  wings->HeliCopterWing1 = main;
  wings->HeliCopterWing2 = tail;
}

}  // namespace game
