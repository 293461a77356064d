/*
 * Describes each weapon as a short list of boxes and cylinders placed by hand, and finds the list
 * by weapon name. One builder per weapon fills in the parts, the muzzle point, the kind of shot
 * and, where the defaults do not fit, the flash size, scope and hold. The table is built on the
 * first lookup and stays unchanged, so the references handed out remain valid. A new weapon needs
 * both a builder and a table entry.
 */
#include "render/weapon_looks.h"

#include <map>
#include <string>

namespace render {

namespace {

using engine::MeshShape;
using engine::Surface;
using engine::Vec3;
using engine::Vec4;

constexpr Vec4 kSteel{0.38f, 0.39f, 0.42f, 1.f};
constexpr Vec4 kBlued{0.2f, 0.22f, 0.26f, 1.f};
constexpr Vec4 kPolymer{0.12f, 0.12f, 0.13f, 1.f};
constexpr Vec4 kWood{0.46f, 0.27f, 0.12f, 1.f};
constexpr Vec4 kOlive{0.3f, 0.32f, 0.2f, 1.f};
constexpr Vec4 kScopeGrey{0.3f, 0.32f, 0.36f, 1.f};  // lighter than polymer: it shows on shade
// A plain cylinder looks the same from both ends, so only the axis matters here, not the direction
// of the turn.
constexpr Vec3 kAlongZ{90.f, 0.f, 0.f};              // turns a cylinder from y onto z

WeaponPart box(Vec3 center, Vec3 size, Vec4 color, Vec3 euler = Vec3(0.f),
               Surface surface = Surface::Metal) {
  return {MeshShape::Box, center, size, euler, color, surface};
}
WeaponPart barrel(Vec3 center, float diameter, float length, Vec4 color = kSteel) {
  // The length goes into y, the cylinder's own axis, and kAlongZ then lays it along the line of
  // fire. Swapping the size's values would give a flat disc instead of a barrel.
  return {MeshShape::Cylinder, center, {diameter, length, diameter}, kAlongZ, color,
          Surface::Metal};
}
WeaponPart wood(Vec3 center, Vec3 size, Vec3 euler = Vec3(0.f)) {
  return box(center, size, kWood, euler, Surface::Wood);
}

WeaponLook pistol() {
  WeaponLook w;
  w.parts = {box({0.f, 0.035f, 0.07f}, {0.032f, 0.035f, 0.19f}, kBlued),
             box({0.f, 0.008f, 0.06f}, {0.028f, 0.02f, 0.16f}, kPolymer),
             box({0.f, -0.045f, 0.f}, {0.03f, 0.11f, 0.045f}, kPolymer, {-12.f, 0.f, 0.f}),
             box({0.f, 0.058f, 0.155f}, {0.006f, 0.01f, 0.008f}, kSteel)};
  // The muzzle shares the height of the top box and sits just past its front: with sizes as full
  // extents, that box ends at 0.07 + 0.19 / 2 = 0.165. Move this point along whenever the front
  // part changes.
  w.muzzle = {0.f, 0.035f, 0.17f};
  w.kind = ShotKind::Pistol;
  w.flashSize = 0.1f;
  return w;
}

WeaponLook uzi() {
  WeaponLook w;
  w.parts = {box({0.f, 0.03f, 0.05f}, {0.05f, 0.06f, 0.24f}, kBlued),
             barrel({0.f, 0.03f, 0.2f}, 0.02f, 0.06f),
             box({0.f, -0.06f, 0.02f}, {0.035f, 0.13f, 0.04f}, kPolymer),
             box({0.f, -0.13f, 0.02f}, {0.028f, 0.06f, 0.03f}, kSteel)};
  w.muzzle = {0.f, 0.03f, 0.24f};
  // Shares its kind, and so its shot sound, with mp5(); both also keep the default flash size.
  w.kind = ShotKind::SubMachineGun;
  return w;
}

WeaponLook revolver() {
  WeaponLook w;
  // The cylinder after the barrel is as long as it is wide, and the steel box around it is
  // narrower but longer, so both stay visible.
  w.parts = {barrel({0.f, 0.04f, 0.13f}, 0.026f, 0.17f, kSteel),
             {MeshShape::Cylinder,
              {0.f, 0.035f, 0.03f},
              {0.05f, 0.05f, 0.05f},
              kAlongZ,
              kBlued,
              Surface::Metal},
             box({0.f, 0.04f, 0.03f}, {0.03f, 0.05f, 0.08f}, kSteel),
             wood({0.f, -0.04f, -0.02f}, {0.03f, 0.1f, 0.045f}, {-18.f, 0.f, 0.f})};
  w.muzzle = {0.f, 0.04f, 0.22f};
  w.kind = ShotKind::Revolver;
  w.flashSize = 0.16f;
  return w;
}

WeaponLook shotgun() {
  WeaponLook w;
  w.parts = {barrel({0.f, 0.04f, 0.28f}, 0.03f, 0.56f, kBlued),
             barrel({0.f, 0.012f, 0.24f}, 0.026f, 0.46f, kSteel),
             wood({0.f, 0.01f, 0.2f}, {0.045f, 0.045f, 0.16f}),
             box({0.f, 0.03f, -0.02f}, {0.05f, 0.06f, 0.16f}, kBlued),
             wood({0.f, -0.02f, -0.2f}, {0.045f, 0.08f, 0.26f}, {-8.f, 0.f, 0.f})};
  // Two tubes lie one above the other; the shot leaves the upper one, at y 0.04, which ends at
  // 0.28 + 0.56 / 2 = 0.56.
  w.muzzle = {0.f, 0.04f, 0.57f};
  w.kind = ShotKind::Shotgun;
  w.flashSize = 0.22f;
  return w;
}

WeaponLook mp5() {
  WeaponLook w;
  w.parts = {box({0.f, 0.035f, 0.06f}, {0.05f, 0.06f, 0.3f}, kPolymer),
             barrel({0.f, 0.035f, 0.25f}, 0.02f, 0.1f),
             box({0.f, -0.05f, 0.12f}, {0.03f, 0.12f, 0.04f}, kSteel, {18.f, 0.f, 0.f}),
             box({0.f, -0.04f, -0.04f}, {0.035f, 0.09f, 0.04f}, kPolymer, {-12.f, 0.f, 0.f}),
             box({0.f, 0.02f, -0.16f}, {0.04f, 0.05f, 0.14f}, kPolymer)};
  // Exactly the barrel's end: 0.25 + 0.1 / 2 = 0.3.
  w.muzzle = {0.f, 0.035f, 0.3f};
  w.kind = ShotKind::SubMachineGun;
  return w;
}

WeaponLook ak47() {
  WeaponLook w;
  w.parts = {box({0.f, 0.035f, 0.04f}, {0.05f, 0.06f, 0.26f}, kBlued),
             wood({0.f, 0.03f, 0.24f}, {0.05f, 0.05f, 0.16f}),
             barrel({0.f, 0.05f, 0.38f}, 0.02f, 0.24f),
             box({0.f, -0.07f, 0.1f}, {0.03f, 0.15f, 0.05f}, kSteel, {24.f, 0.f, 0.f}),
             wood({0.f, -0.04f, -0.05f}, {0.035f, 0.09f, 0.04f}, {-14.f, 0.f, 0.f}),
             wood({0.f, 0.01f, -0.22f}, {0.045f, 0.07f, 0.24f}, {-6.f, 0.f, 0.f})};
  w.muzzle = {0.f, 0.05f, 0.5f};
  // The same kind as m4(), so the two rifles sound alike and differ only in shape and flash size.
  w.kind = ShotKind::Rifle;
  w.flashSize = 0.16f;
  return w;
}

WeaponLook m4() {
  WeaponLook w;
  w.parts = {box({0.f, 0.035f, 0.04f}, {0.05f, 0.065f, 0.26f}, kPolymer),
             box({0.f, 0.035f, 0.24f}, {0.055f, 0.055f, 0.16f}, kOlive, Vec3(0.f)),
             barrel({0.f, 0.04f, 0.4f}, 0.018f, 0.2f),
             box({0.f, 0.085f, 0.04f}, {0.02f, 0.03f, 0.14f}, kPolymer),
             box({0.f, -0.06f, 0.1f}, {0.03f, 0.13f, 0.05f}, kSteel, {8.f, 0.f, 0.f}),
             box({0.f, -0.04f, -0.05f}, {0.035f, 0.09f, 0.04f}, kPolymer, {-14.f, 0.f, 0.f}),
             box({0.f, 0.02f, -0.2f}, {0.045f, 0.06f, 0.2f}, kOlive)};
  w.muzzle = {0.f, 0.04f, 0.5f};
  w.kind = ShotKind::Rifle;
  w.flashSize = 0.15f;
  return w;
}

WeaponLook sniper() {
  WeaponLook w;
  // The scope is the grey cylinder at y 0.1, clear above the barrel at 0.04, with a small box as
  // its mount between them.
  w.parts = {box({0.f, 0.03f, 0.02f}, {0.05f, 0.06f, 0.28f}, kOlive),
             barrel({0.f, 0.04f, 0.42f}, 0.022f, 0.54f, kBlued),
             barrel({0.f, 0.1f, 0.04f}, 0.045f, 0.3f, kScopeGrey),
             box({0.f, 0.07f, 0.04f}, {0.02f, 0.03f, 0.06f}, kPolymer),
             box({0.f, -0.04f, -0.06f}, {0.035f, 0.09f, 0.04f}, kPolymer, {-14.f, 0.f, 0.f}),
             box({0.f, 0.005f, -0.24f}, {0.045f, 0.08f, 0.26f}, kOlive, {-4.f, 0.f, 0.f})};
  w.muzzle = {0.f, 0.04f, 0.7f};
  w.kind = ShotKind::Sniper;
  w.flashSize = 0.2f;
  w.scope = true;
  // Moves the gun 7 cm to the left, 5 cm down and 6 cm forward from the common place in the hand.
  w.hold = {-0.07f, -0.05f, 0.06f};
  return w;
}

}  // namespace

const WeaponLook& weaponLook(std::string_view weaponName) {
  // The transparent comparator std::less<> lets find() take the string_view without building a
  // string.
  static const std::map<std::string, WeaponLook, std::less<>> looks = {
      {"Pistol", pistol()}, {"Uzi", uzi()},   {"Revolver", revolver()}, {"Shotgun", shotgun()},
      {"MP5", mp5()},       {"AK47", ak47()}, {"M4Rifle", m4()},        {"SniperRifle", sniper()}};
  auto it = looks.find(weaponName);
  // Names match exactly, case included. The fallback relies on the "Pistol" entry, since at()
  // throws without it.
  return it != looks.end() ? it->second : looks.at("Pistol");
}

}  // namespace render
